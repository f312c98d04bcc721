// The login mode of the load tool against the real server: every session
// creates its account and logs in, and the server's log shows each; a
// refusal is counted as a failure and its text is reported once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "language/LanguageStrings.h"
#include "support/ServerTest.h"
#include "support/TestBrowser.h"
#include "support/ToolProcess.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSessions = 20;

// Runs q7load with `args`; its exit code, its output in `output`.
int RunLoadTool(const std::vector<std::string>& args, const std::string& outFile,
                std::string& output) {
  const int code = WaitTool(StartTool("q7load", args, outFile));
  std::ostringstream text;
  text << std::ifstream(outFile).rdbuf();
  output = text.str();
  return code;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class LoadLoginTest : public TServerTest {
 protected:
  // Every load session comes from one address: the per-address limits on
  // new accounts and logins are lifted for the run.
  void StartServer(const std::string& setting) {
    Launch({"SiteName=Load", "MaxNewAccountsIP=0", "MaxLoginsIP=0", setting});
  }
  int RunLogins(std::string& output) {
    return RunLoadTool({"--mode", "login", "--port", std::to_string(FWsPort), "--sessions",
                        std::to_string(kSessions), "--concurrency", "4", "--tag", "t", "--pid",
                        std::to_string(FServer->Pid())},
                       FServer->Dir().File("q7load.txt"), output);
  }
};

TEST_F(LoadLoginTest, EverySessionCreatesItsAccountAndLogsIn) {
  StartServer("AllowNewAccounts=Yes");
  std::string output;
  EXPECT_EQ(RunLogins(output), 0) << output;
  EXPECT_NE(output.find("sessions: 20 ok, 0 failed of 20"), std::string::npos) << output;
  EXPECT_NE(output.find("server resident memory: "), std::string::npos) << output;
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    const std::string log = FServer->TodaysLog("EventLog");
    return Count(log, "New account created for ldt") == kSessions &&
           Count(log, " logged into session ") == kSessions &&
           Count(log, " logged out session ") == kSessions;
  })) << FServer->TodaysLog("EventLog");
  EXPECT_NE(FServer->TodaysLog("EventLog").find("ldt19 logged into session"), std::string::npos);
}

TEST_F(LoadLoginTest, RefusalsAreFailuresReportedOnce) {
  StartServer("AllowNewAccounts=No");
  std::string output;
  EXPECT_EQ(RunLogins(output), 1) << output;
  EXPECT_NE(output.find("sessions: 0 ok, 20 failed of 20"), std::string::npos) << output;
  EXPECT_NE(output.find("failed 20: " + LangText("AccountNoNew", 0) + "\n"), std::string::npos)
      << output;
}

}  // namespace
}  // namespace q7::test
