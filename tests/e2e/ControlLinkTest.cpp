// The control link of the real quillon7, read by quillon7ctl as an operator
// would; and the traffic line the timer writes from the listeners' counts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/ClientSocket.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include "support/ToolProcess.h"

namespace q7::test {
namespace {

// Port 0 lets each server pick free ports.
constexpr const char* kConfig = "HTTPPort=0\nWSPort=0\n";

// Runs quillon7ctl to its end: its exit code and its output.
int RunCtl(const TServerProcess& server, const std::vector<std::string>& args,
           std::string& output) {
  // The tool's output goes to a file in the server's test directory and is read back once the tool
  // has exited.
  const std::string file = server.Dir().File("ctl.out");
  const int code = WaitTool(StartTool("quillon7ctl", args, file));
  output = ReadFile(file);
  return code;
}

TEST(ControlLink, StatusAndDebugReportOfARunningServer) {
  TServerProcess server(kConfig);
  ASSERT_TRUE(server.Start({"--setting", "AutoStart=Yes", "--setting", "SiteName=Control"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  // The control link is a socket file in the data folder; its mode must allow only the owner.
  const std::string socket = server.DataFolder() + "Quillon7Pipe";
  struct stat info;
  ASSERT_EQ(::lstat(socket.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  std::string output;
  ASSERT_EQ(RunCtl(server, {"--data", server.DataFolder(), "status"}, output), 0) << output;
  // The pattern is anchored over the whole output. A server that just started shows 0 days and 0
  // hours, with nonzero memory and threads, and CPU to one decimal place.
  EXPECT_TRUE(std::regex_search(output, std::regex("^Running: Yes\nUp time: 0 days  0 hrs  \\d+ "
                                                   "mins?\nMemory: [1-9]\\d* kb\nThreads: "
                                                   "[1-9]\\d*\nCPU: \\d+\\.\\d%\n$")))
      << output;

  // Found through the config file's DataFolder, as the server found it.
  ASSERT_EQ(RunCtl(server, {"--config", server.ConfigPath(), "debug"}, output), 0) << output;
  // rfind at position 0 tests only whether the output starts with the text.
  EXPECT_EQ(output.rfind("Quillon 7 7.30 ", 0), 0u) << output;
  for (const char* thread : {"QL_Timer", "QL_GUI", "QL_AdminTimer", "QL_Pipe", "QL_Log"})
    EXPECT_NE(output.find(thread), std::string::npos) << thread << "\n" << output;
  EXPECT_NE(output.find("HTTP Listening #1"), std::string::npos) << output;

  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0) << server.Stderr();
  // Once the server has stopped, the socket file is gone and quillon7ctl exits 1.
  EXPECT_FALSE(std::filesystem::exists(socket));
  EXPECT_EQ(RunCtl(server, {"--data", server.DataFolder(), "status"}, output), 1);
  EXPECT_NE(output.find("cannot reach the server"), std::string::npos) << output;
}

TEST(ControlLink, AStoppedGameServerShowsNoUpTime) {
  TServerProcess server(kConfig);
  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  std::string output;
  ASSERT_EQ(RunCtl(server, {"--data", server.DataFolder(), "status"}, output), 0) << output;
  EXPECT_EQ(output.rfind("Running: No\nUp time: -\n", 0), 0u) << output;
  // "restart" is not a command here: the tool prints its usage and exits 2.
  EXPECT_EQ(RunCtl(server, {"--data", server.DataFolder(), "restart"}, output), 2);
  EXPECT_NE(output.find("Usage: quillon7ctl"), std::string::npos) << output;
}

TEST(ControlLink, TheTrafficLineCountsTheListenersBytes) {
  TServerProcess server(kConfig);
  ASSERT_TRUE(server.Start({"--setting", "AutoStart=Yes", "--setting", "SiteName=Traffic",
                            "--setting", "TrafficInterval=1"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  const THttpReply reply =
      HttpExchange("127.0.0.1", server.ListeningPort("HTTP"),
                   "GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
  ASSERT_TRUE(reply.Ok);
  // The single GET makes both the bytes-in and bytes-out counts nonzero; the log is polled until
  // such a line appears.
  const std::regex counted("Traffic - Seconds: 1, Bytes in: [1-9]\\d*, Bytes out: [1-9]\\d*, "
                           "Total: \\d+, Threads: \\d+, CPU: \\d+\\.\\d%, Memory: \\d+ kb");
  EXPECT_TRUE(TServerProcess::WaitFor(
      [&] { return std::regex_search(server.TodaysLog("EventLog"), counted); }))
      << server.TodaysLog("EventLog");
}

}  // namespace
}  // namespace q7::test
