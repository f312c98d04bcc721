#pragma once
// The login mode of q7load: many sessions against the real server, each on
// its own WebSocket, each creating an account and logging into it; reports
// logins per second and the latencies (see LoginSession.h for one session).
//
//   q7load --mode login --port N [--sessions 500] [--concurrency 16]
//          [--pid P] [--host 127.0.0.1] [--tls] [--site-password PW]
//          [--timeout-ms 10000]
namespace q7::load {

// Parses the arguments (beside "--mode login"), runs and prints the report.
// Exit code: 0 when every session logged in, 1 when any failed, 2 on bad
// arguments.
int RunLoginMode(int argc, char** argv);

}  // namespace q7::load
