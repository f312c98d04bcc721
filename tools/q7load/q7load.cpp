// Opens N player WebSocket connections to a server, sends "Session" on each
// and holds them; reports connections per second, the server's resident
// memory per connection and its CPU while the connections idle (both from
// /proc of the server's pid), and the round-trip time of a request the
// server answers (min/median/p99). Beyond one source address's port range
// the connections come from 127.0.0.2, 127.0.0.3, ... in turn.
//
//   q7load --port N --pid P [--host 127.0.0.1] [--connections 1000]
//          [--hold 10] [--samples 1000] [--per-source 20000] [--tls]
//          [--request '{"Response":"Echo"}']
//
// "--mode login" runs sessions that create accounts and log in instead
// (LoginMode.h); "--mode attack" plays one hostile address and times a
// visitor from another (AttackMode.h); "--mode connections" is the default
// described above.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AttackMode.h"
#include "LoadFigures.h"
#include "LoginMode.h"
#include "platform/ProcessFigures.h"
#include "support/WebSocketClient.h"

namespace {

using namespace std::chrono;
using q7::load::Percentile;
using q7::test::TWebSocketClient;
using q7::test::TWsHandshake;

struct TOptions {
  std::string Host = "127.0.0.1";
  uint16_t Port = 0;
  int Pid = 0;
  int Connections = 1000;
  int HoldSeconds = 10;
  int Samples = 1000;
  int PerSource = 20000;
  bool Tls = false;
  std::string Request = R"({"Response":"Echo","ID":"","PNum":2})";
};

bool ParseOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--tls") {
      options.Tls = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (name == "--host")
      options.Host = value;
    else if (name == "--port")
      options.Port = static_cast<uint16_t>(std::atoi(value.c_str()));
    else if (name == "--pid")
      options.Pid = std::atoi(value.c_str());
    else if (name == "--connections")
      options.Connections = std::atoi(value.c_str());
    else if (name == "--hold")
      options.HoldSeconds = std::atoi(value.c_str());
    else if (name == "--samples")
      options.Samples = std::atoi(value.c_str());
    else if (name == "--per-source")
      options.PerSource = std::max(1, std::atoi(value.c_str()));
    else if (name == "--request")
      options.Request = value;
    else if (name == "--mode" && value == "connections")
      continue;
    else
      return false;
  }
  return options.Port != 0 && options.Connections > 0;
}

// The local address of connection `index`: "" (any) while one address's
// ports suffice, else 127.0.0.1, 127.0.0.2, ... every `perSource`.
std::string SourceAddress(const TOptions& options, int index) {
  if (options.Connections <= options.PerSource) return "";
  return "127.0.0." + std::to_string(1 + index / options.PerSource);
}

bool ModeAsked(int argc, char** argv, const std::string& mode) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--mode" && argv[i + 1] == mode) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (ModeAsked(argc, argv, "login")) return q7::load::RunLoginMode(argc, argv);
  if (ModeAsked(argc, argv, "attack")) return q7::load::RunAttackMode(argc, argv);
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: q7load --port N --pid P [--host H] [--connections N] [--hold S]\n"
                 "              [--samples N] [--per-source N] [--tls] [--request JSON]\n"
                 "       q7load --mode login --port N ... (q7load --mode login for its options)\n"
                 "       q7load --mode attack --attack KIND ... (q7load --mode attack for its "
                 "options)\n");
    return 2;
  }
  uint64_t limit = q7::RaiseFileLimit();
  if (limit < static_cast<uint64_t>(options.Connections) + 64) {
    std::fprintf(stderr, "q7load: the open-files limit %llu is below %d connections\n",
                 static_cast<unsigned long long>(limit), options.Connections);
    return 1;
  }
  q7::TProcessFigures before = q7::ReadProcessFigures(options.Pid);

  // 1. Open and hold.
  TWsHandshake handshake;
  handshake.Host = options.Host + ":" + std::to_string(options.Port);
  handshake.Origin = "http://" + options.Host;
  std::vector<std::unique_ptr<TWebSocketClient>> clients;
  clients.reserve(static_cast<size_t>(options.Connections));
  int failed = 0;
  std::string firstError;
  auto started = steady_clock::now();
  for (int i = 0; i < options.Connections; ++i) {
    auto client = std::make_unique<TWebSocketClient>();
    bool ok = client->Connect(options.Host, options.Port, options.Tls, SourceAddress(options, i)) &&
              client->Handshake(handshake) &&
              client->SendText(R"({"Response":"Session","PNum":1,"Version":"7.30"})");
    if (!ok) {
      if (firstError.empty()) {
        firstError =
            client->Socket().Error().empty() ? client->AnswerHead() : client->Socket().Error();
      }
      ++failed;
      continue;
    }
    clients.push_back(std::move(client));
  }
  double openSeconds = duration<double>(steady_clock::now() - started).count();
  int open = static_cast<int>(clients.size());
  std::printf("connections opened: %d of %d in %.2f s = %.0f connections/s\n", open,
              options.Connections, openSeconds, open / std::max(openSeconds, 1e-9));
  if (failed > 0) std::printf("failed: %d (first: %s)\n", failed, firstError.c_str());
  if (open == 0) return 1;

  // 2. Idle: memory and CPU of the server while nothing happens.
  std::this_thread::sleep_for(seconds(1));
  q7::TProcessFigures held = q7::ReadProcessFigures(options.Pid);
  auto idleStart = steady_clock::now();
  std::this_thread::sleep_for(seconds(options.HoldSeconds));
  q7::TProcessFigures idle = q7::ReadProcessFigures(options.Pid);
  double idleMs = duration<double, std::milli>(steady_clock::now() - idleStart).count();
  double memoryPerConnection =
      (static_cast<double>(held.ResidentKB) - static_cast<double>(before.ResidentKB)) * 1024.0 /
      open;
  std::printf("server resident memory: %llu KB before, %llu KB holding = %.0f bytes/connection\n",
              static_cast<unsigned long long>(before.ResidentKB),
              static_cast<unsigned long long>(held.ResidentKB), memoryPerConnection);
  std::printf("server CPU while idle for %d s: %llu ms = %.2f %% of one core, %d threads\n",
              options.HoldSeconds, static_cast<unsigned long long>(idle.CpuTimeMs - held.CpuTimeMs),
              100.0 * static_cast<double>(idle.CpuTimeMs - held.CpuTimeMs) / idleMs, idle.Threads);

  // 3. Round trips: one request at a time, spread over the connections.
  std::vector<double> times;
  int unanswered = 0;
  for (int i = 0; i < options.Samples; ++i) {
    TWebSocketClient& client = *clients[static_cast<size_t>(i) % clients.size()];
    while (client.Receive(milliseconds(0))) {
      // What the server sent on its own before (opening packets, pings).
    }
    auto sent = steady_clock::now();
    if (!client.SendText(options.Request)) {
      ++unanswered;
      continue;
    }
    bool answered = false;
    while (auto frame = client.Receive(seconds(5))) {
      // A ping may come between request and answer.
      if (frame->Payload.find("\"Ping\"") != std::string::npos) continue;
      answered = true;
      break;
    }
    if (!answered) {
      ++unanswered;
      continue;
    }
    times.push_back(duration<double, std::micro>(steady_clock::now() - sent).count());
  }
  if (!times.empty()) {
    std::printf("round trip over %zu requests: min %.0f us, median %.0f us, p99 %.0f us\n",
                times.size(), Percentile(times, 0), Percentile(times, 0.5),
                Percentile(times, 0.99));
  }
  if (unanswered > 0) std::printf("unanswered requests: %d\n", unanswered);
  return 0;
}
