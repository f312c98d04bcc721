#pragma once
// Money driven into a data folder by a stream tool (q7ringstream,
// q7trnystream: "stream DATA PLAYERS", printing "ops N" as it goes), cut
// off by SIGKILL, then the real server's crash recovery on that folder.
#include <string>

#include "support/ServerProcess.h"

namespace q7::test {

// Runs `tool` on the server's data folder until it has done at least `ops`
// operations and kills it with SIGKILL; then starts the server with
// ManualStart, which recovers the folder, and stops it. A failure fails the
// calling test (check HasFatalFailure() after it).
void StreamKillAndRecover(TServerProcess& server, const std::string& tool, int players,
                          long long ops);

// The tool's "verify DATA PLAYERS": its exit code, its report in `report`.
int VerifyStream(TServerProcess& server, const std::string& tool, int players,
                 std::string& report);

}  // namespace q7::test
