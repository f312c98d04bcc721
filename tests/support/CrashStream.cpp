/*
 * Runs a stream tool as a child process on a server's data folder, polls its output file until the
 * last "ops N" line reaches a target, then kills it with SIGKILL mid-run. It then starts and stops
 * the server so that the server recovers the folder. VerifyStream later runs the tool's verify
 * mode on the same folder and returns its exit code and report.
 */
#include "support/CrashStream.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>

#include "support/TempDir.h"
#include "support/ToolProcess.h"

namespace q7::test {
namespace {

// The count from the last line that starts with "ops ", or -1 when there is none: "ops 7" then
// "ops 1200" gives 1200.
long long LastOps(const std::string& output) {
  long long last = -1;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("ops ", 0) == 0) last = std::stoll(line.substr(4));
  return last;
}

}  // namespace

void StreamKillAndRecover(TServerProcess& server, const std::string& tool, int players,
                          long long ops) {
  const std::string data = server.DataFolder();
  std::filesystem::create_directories(data);
  const std::string out = server.Dir().File("stream.txt");
  const pid_t pid = StartTool(tool, {"stream", data, std::to_string(players)}, out);
  ASSERT_GT(pid, 0);
  const bool streamed = TServerProcess::WaitFor(
      [&] { return LastOps(ReadFile(out)) >= ops; }, std::chrono::seconds(60));
  // Kills the tool even when the wait timed out, so none is left running, and checks `streamed`
  // only afterwards, with the output attached.
  kill(pid, SIGKILL);
  // A tool killed by SIGKILL is expected to report 128 plus the signal number.
  EXPECT_EQ(WaitTool(pid), 128 + SIGKILL);
  ASSERT_TRUE(streamed) << ReadFile(out);

  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0) << server.Stderr();
}

int VerifyStream(TServerProcess& server, const std::string& tool, int players,
                 std::string& report) {
  const std::string check = server.Dir().File("verify.txt");
  const int code =
      WaitTool(StartTool(tool, {"verify", server.DataFolder(), std::to_string(players)}, check));
  report = ReadFile(check);
  return code;
}

}  // namespace q7::test
