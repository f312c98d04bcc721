// Money in a tournament survives a kill -9: a driver registers and
// unregisters players at a live sit-and-go whose runs start as it fills,
// and is killed with SIGKILL at a moment that varies; the real server
// starts on its data folder, pays the registrations and the runs back, and
// every account holds exactly what it held before, tickets included, with
// the house tourney and fee balances back at zero.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>

#include "support/ServerProcess.h"
#include "support/ToolProcess.h"

namespace q7::test {
namespace {

constexpr int kPlayers = 9;

long long LastOps(const std::string& output) {
  long long last = -1;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("ops ", 0) == 0) last = std::stoll(line.substr(4));
  return last;
}

class TourneyCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(TourneyCrashTest, KilledWhileRegisteringAndPlayingLosesNoCent) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  const std::string data = server.DataFolder();
  std::filesystem::create_directories(data);
  const std::string out = server.Dir().File("stream.txt");
  const pid_t pid = StartTool("q7trnystream", {"stream", data, std::to_string(kPlayers)}, out);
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

  const std::string check = server.Dir().File("verify.txt");
  EXPECT_EQ(WaitTool(StartTool("q7trnystream", {"verify", data, std::to_string(kPlayers)}, check)),
            0)
      << ReadFile(check);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, TourneyCrashTest, ::testing::Values(50, 400, 3000));

}  // namespace
}  // namespace q7::test
