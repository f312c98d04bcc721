// The real quillon7 from the outside: folders, logs, signals, bad input.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>

#include <filesystem>

#include "support/ServerProcess.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

// The three config lines given here are checked again after exit, where they must still open the
// config file unchanged.
TEST(Spine, StartsPreparesFoldersLogsAndStopsCleanlyOnSigterm) {
  TServerProcess server("# test\nHTTPPort=0\nWSPort=0\n");
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  // DataFolder() is joined to each name with no separator, so it must already end in one. The
  // DataFolder= check below relies on that same text.
  for (const char* sub : {"Audio", "CrashProtect", "Export", "Graphics", "HandHistory", "Logs",
                          "SSL", "TourneyResults", "WebRoot"}) {
    EXPECT_TRUE(fs::is_directory(server.DataFolder() + sub)) << sub;
  }
  // Stopping must be orderly: SIGTERM has to end the process with exit code 0. The captured stderr
  // is printed when it does not.
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0) << server.Stderr();

  std::string events = server.TodaysLog("EventLog");
  // ASSERT stops the test on a shorter log, so the three-byte prefix check never compares a
  // truncated substring.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(events.find("|System|Quillon 7 version 7.30 started"), std::string::npos) << events;
  // The stop line is searched with its trailing CRLF, so the event log must end its lines that
  // way.
  EXPECT_NE(events.find("|System|Quillon 7 stopped\r\n"), std::string::npos) << events;

  // The config file got ProgramPath and the data folder in use (given by
  // --data) and kept the operator's lines.
  std::string config = ReadFile(server.ConfigPath());
  // rfind(text, 0) == 0 is a starts-with test. The operator's lines stay first and byte-for-byte,
  // and any added settings follow them.
  EXPECT_EQ(config.rfind("# test\nHTTPPort=0\nWSPort=0\n", 0), 0u) << config;
  EXPECT_NE(config.find("ProgramPath=/"), std::string::npos) << config;
  // The surrounding newlines keep a longer path with the same prefix from matching.
  EXPECT_NE(config.find("\nDataFolder=" + server.DataFolder() + "\n"), std::string::npos) << config;
}

TEST(Spine, SigintStopsToo) {
  TServerProcess server;
  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning());
  // SIGINT must give the same orderly stop and exit code as SIGTERM.
  server.Signal(SIGINT);
  EXPECT_EQ(server.WaitExit(), 0);
}

TEST(Spine, GarbageConfigLinesAreReportedAndTheServerRuns) {
  TServerProcess server("HTTPPort=0\nthis line is garbage\nWSPort=0\n");
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(server.WaitRunning());
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0);
  // Lines are counted from 1: the garbage is the second line of the config. The report must reach
  // both stderr and today's ErrorLog, and the server still runs and exits 0.
  std::string expected = "line 2: not a Name=Value line: this line is garbage";
  EXPECT_NE(server.Stderr().find(expected), std::string::npos) << server.Stderr();
  EXPECT_NE(server.TodaysLog("ErrorLog").find(expected), std::string::npos);
}

TEST(Spine, DataFolderThatCannotBeCreatedExitsNonZeroWithReason) {
  TServerProcess server;
  // A regular file stands where a parent directory would be needed, so no folder can be made under
  // it.
  WriteFile(server.Dir().File("afile"), "x");
  // RunToExit passes its own arguments, so --config and --data are given explicitly. Exit code 1
  // and the reason on stderr are both required.
  int code = server.RunToExit(
      {"--config", server.ConfigPath(), "--data", server.Dir().File("afile") + "/data"});
  EXPECT_EQ(code, 1);
  EXPECT_NE(server.Stderr().find("quillon7: Cannot create the data folder"), std::string::npos)
      << server.Stderr();
}

TEST(Spine, UnknownArgumentExitsNonZero) {
  TServerProcess server;
  EXPECT_EQ(server.RunToExit({"--nonsense"}), 1);
  EXPECT_NE(server.Stderr().find("Unknown argument: --nonsense"), std::string::npos);
}

TEST(Spine, SetAdminPasswordStoresSaltedHashAndExits) {
  TServerProcess server("HTTPPort=8080\n");
  // The password is fed on standard input. The process must exit 0 by itself, with no signal.
  ASSERT_EQ(server.RunToExit({"--set-admin-password", "--config", server.ConfigPath()}, "secret\n"),
            0)
      << server.Stderr();
  std::string config = ReadFile(server.ConfigPath());
  auto at = config.find("AdminHash=");
  ASSERT_NE(at, std::string::npos) << config;
  // Skips the 10 characters of "AdminHash=" and takes the rest of that line. For example, with the
  // key at 14 and the newline at 97, the length is 97 - 14 - 10 = 73 = 8 + 1 + 64.
  std::string value = config.substr(at + 10, config.find('\n', at) - at - 10);
  ASSERT_EQ(value.size(), 8u + 1 + 64) << value;
  EXPECT_EQ(value[8], '-');
  // Only uppercase hex digits and the dash are accepted; lowercase digits fail.
  EXPECT_EQ(value.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << value;
  // The HTTPPort line the file started with must remain its first line.
  EXPECT_EQ(config.rfind("HTTPPort=8080\n", 0), 0u);
}

}  // namespace
}  // namespace q7::test
