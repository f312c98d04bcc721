// Accounts.db survives a crash: a driver streams balance changes through the
// accounts writer and is killed with SIGKILL; every change it saw committed
// is in the file, the file is sound, the real server starts on it and stops
// cleanly, and the file still matches afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "support/ServerProcess.h"
#include "support/SqliteShell.h"
#include "support/ToolProcess.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAccounts = 40;

// The highest N of the "committed N" lines, -1 when none.
long long LastCommitted(const std::string& output) {
  long long last = -1;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("committed ", 0) == 0) last = std::stoll(line.substr(10));
  }
  return last;
}

long long Verified(const std::string& output) {
  return output.rfind("verified ", 0) == 0 ? std::stoll(output.substr(9)) : -1;
}

class AccountsCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(AccountsCrashTest, KilledWhileWritingLosesNothingCommitted) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  const std::string data = server.DataFolder();
  fs::create_directories(data);
  const std::string out = server.Dir().File("stream.txt");

  pid_t pid = StartTool("q7acctstream", {"stream", data, std::to_string(kAccounts)}, out);
  ASSERT_GT(pid, 0);
  // Let changes commit up to an op number (the parameter varies the moment of the kill).
  const int wanted = GetParam();
  const bool streamed = TServerProcess::WaitFor(
      [&] { return LastCommitted(ReadFile(out)) >= wanted; }, std::chrono::seconds(60));
  kill(pid, SIGKILL);
  EXPECT_EQ(WaitTool(pid), 128 + SIGKILL);
  ASSERT_TRUE(streamed) << ReadFile(out);
  const long long committed = LastCommitted(ReadFile(out));

  const std::string check = server.Dir().File("verify.txt");
  EXPECT_EQ(WaitTool(StartTool("q7acctstream", {"verify", data, std::to_string(kAccounts)}, check)),
            0)
      << ReadFile(check);
  const long long onDisk = Verified(ReadFile(check));
  EXPECT_GE(onDisk, committed) << "a committed change is missing";

  // The real server loads the file and stops cleanly on it.
  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0) << server.Stderr();
  EXPECT_EQ(server.TodaysLog("ErrorLog").find("Accounts.db"), std::string::npos)
      << server.TodaysLog("ErrorLog");

  EXPECT_EQ(WaitTool(StartTool("q7acctstream", {"verify", data, std::to_string(kAccounts)}, check)),
            0)
      << ReadFile(check);
  EXPECT_EQ(Verified(ReadFile(check)), onDisk);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, AccountsCrashTest, ::testing::Values(1000, 30000, 80000));

TEST(PlayerDataStart, MadeAtTheFirstStartAndAnOlderVersionStopsTheNext) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  server.Signal(SIGTERM);
  ASSERT_EQ(server.WaitExit(), 0) << server.Stderr();
  const std::string file = server.DataFolder() + "PlayerData.db";
  EXPECT_EQ(Sql(server.Dir(), file, "SELECT Value FROM Meta WHERE Name = 'Version';"), "7.00");
  EXPECT_EQ(
      Sql(server.Dir(), file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
      "Meta\nNotes\nSettings\nTransactions");

  Sql(server.Dir(), file, "UPDATE Meta SET Value = '6.00' WHERE Name = 'Version';");
  ASSERT_TRUE(server.Start({"ManualStart"}));
  EXPECT_EQ(server.WaitExit(), 1);
  EXPECT_NE(server.Stderr().find(
                "Error opening PlayerData.db: Unexpected PlayerData.db version found: 6.00"),
            std::string::npos)
      << server.Stderr();
}

TEST(AccountsStart, AFileOfAnotherVersionStopsTheStart) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  fs::create_directories(server.DataFolder());
  WriteFile(server.DataFolder() + "Accounts.db", "not a database at all, just text");
  ASSERT_TRUE(server.Start({"ManualStart"}));
  EXPECT_EQ(server.WaitExit(), 1);
  EXPECT_NE(server.Stderr().find("Error opening Accounts.db: Unknown Accounts.db format found"),
            std::string::npos)
      << server.Stderr();
  // The file is left as it was.
  EXPECT_EQ(ReadFile(server.DataFolder() + "Accounts.db"), "not a database at all, just text");
}

}  // namespace
}  // namespace q7::test
