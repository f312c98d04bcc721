#pragma once
// Runs the real quillon7 for end-to-end tests: a temporary config file and
// data folder, its output captured, signals and the exit code at hand.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace q7::test {

class TServerProcess {
 public:
  // Config file `Dir/quillon7.conf` (written from `configText`; port 0, any
  // free port, for HTTP and WS when it is empty), data folder `Dir/data`.
  explicit TServerProcess(const std::string& configText = "");
  ~TServerProcess();  // kills a server still running

  // Starts the server with --config and --data plus `extraArgs` (a first
  // argument "ManualStart" goes before them). False when it cannot be spawned.
  bool Start(const std::vector<std::string>& extraArgs = {});
  // Runs the binary with exactly these arguments and waits for its exit code;
  // `input` goes to its standard input.
  int RunToExit(const std::vector<std::string>& args, const std::string& input = "");

  void Signal(int sig);
  // Exit code after waiting at most `timeout`; -1 on time-out, 128 + n when
  // killed by signal n.
  int WaitExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Waits until the server says it is running (the start routine is done).
  bool WaitRunning(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
  // The port the running server bound for "HTTP", "WS", "HTTPS" or "WSS", as
  // it reported it (0 when that server is not up). After WaitRunning.
  uint16_t ListeningPort(const std::string& server) const;
  // Polls `condition` every 20 ms until it holds or `timeout` passes.
  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));

  std::string Stdout() const;
  std::string Stderr() const;
  const TTempDir& Dir() const { return FDir; }
  std::string ConfigPath() const { return FDir.File("quillon7.conf"); }
  std::string DataFolder() const { return FDir.File("data") + "/"; }
  pid_t Pid() const { return FPid; }
  // Text of today's log file of a kind ("EventLog", "ErrorLog"...).
  std::string TodaysLog(const std::string& kind) const;

 private:
  pid_t Spawn(const std::vector<std::string>& args, const std::string& input);

  TTempDir FDir;
  pid_t FPid = -1;
};

}  // namespace q7::test
