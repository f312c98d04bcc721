// Chips at a ring table survive a kill -9: a driver seats players, buys
// in, rebuys and leaves at a live table and is killed with SIGKILL at a
// moment that varies; the real server starts on its data folder, pays the
// chips back, and every account holds exactly what it held before it sat
// down, with the house ring balance back at zero and no error logged.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>
#include <string_view>

#include "support/ServerProcess.h"
#include "support/ToolProcess.h"

namespace q7::test {
namespace {

constexpr int kPlayers = 12;
// A log file starts with one, even when no line follows.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

long long LastOps(const std::string& output) {
  long long last = -1;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("ops ", 0) == 0) last = std::stoll(line.substr(4));
  return last;
}

class RingCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(RingCrashTest, KilledWhileSeatingLosesNoChip) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  const std::string data = server.DataFolder();
  std::filesystem::create_directories(data);
  const std::string out = server.Dir().File("stream.txt");
  const pid_t pid = StartTool("q7ringstream", {"stream", data, std::to_string(kPlayers)}, out);
  ASSERT_GT(pid, 0);
  const bool streamed = TServerProcess::WaitFor(
      [&] { return LastOps(ReadFile(out)) >= GetParam(); }, std::chrono::seconds(60));
  kill(pid, SIGKILL);
  EXPECT_EQ(WaitTool(pid), 128 + SIGKILL);
  ASSERT_TRUE(streamed) << ReadFile(out);

  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0) << server.Stderr();
  // The house held the chips only until recovery paid them back: nothing
  // is reported as left on the tables.
  std::string errors = server.TodaysLog("ErrorLog");
  if (errors.rfind(kUtf8Bom, 0) == 0) errors.erase(0, kUtf8Bom.size());
  EXPECT_EQ(errors, "");

  const std::string check = server.Dir().File("verify.txt");
  EXPECT_EQ(WaitTool(StartTool("q7ringstream", {"verify", data, std::to_string(kPlayers)}, check)),
            0)
      << ReadFile(check);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, RingCrashTest, ::testing::Values(200, 1400, 5000, 12000));

}  // namespace
}  // namespace q7::test
