// Player sessions through real WebSockets against the real server: the
// opening exchange, a login that rotates the stored hash, the lockout after
// wrong passwords, and requests that are malformed in every way.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "accounts/AccountsManager.h"
#include "accounts/PasswordHash.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "language/LanguageStrings.h"
#include "support/ServerTest.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

// Writes Accounts.db with one account whose password is `password`.
void WriteAccount(const std::string& folder, const std::string& name, const std::string& password,
                  const std::string& salt) {
  fs::create_directories(folder);
  TAccountsManager manager;
  ASSERT_EQ(manager.LoadAccounts(folder, false), "");
  TErrorText error;
  auto account = manager.CreateAccount(name, error);
  ASSERT_TRUE(account) << error;
  account->SetPasswordHash(PasswordHashWithSalt(password, salt));
  account->SaveAccount();
  account.Reset();
  manager.Flush();
  manager.Stop();
}

// One browser: a WebSocket with its session ID and packet numbers.
class TBrowser : public TTestBrowser {
 public:
  using TTestBrowser::TTestBrowser;
  TPacket Login(const std::string& password, const std::string& salt, const std::string& nextSalt) {
    TPacket p;
    p.Add("Response", "Login").Add("Player", "Alice");
    p.Add("Hash", SHA256Hex(password + salt));
    p.Add("NextHash", PasswordHashWithSalt(password, nextSalt));
    Send(p);
    return Next("Login");
  }
  std::string Salt() {
    TPacket p;
    p.Add("Response", "LoginRequest").Add("Player", "alice");
    Send(p);
    return Next("LoginSalt").Value("Salt");
  }
};

class SessionTest : public TServerTest {
 protected:
  void StartServer(const std::vector<std::string>& settings = {}) {
    WriteAccount(MakeServer().DataFolder(), "Alice", "pw", "0A1B2C3D");
    std::vector<std::string> all{"SiteName=Test Room"};
    all.insert(all.end(), settings.begin(), settings.end());
    Launch(all);
  }
};

TEST_F(SessionTest, OpeningExchangeAndLoginRotateTheHash) {
  StartServer();
  TBrowser first(FWsPort);
  ASSERT_TRUE(first.Ok());
  TPacket session = first.Open();
  EXPECT_EQ(session.Value("ID"), "00000001");
  EXPECT_EQ(session.Value("Site"), "Test Room");
  EXPECT_EQ(session.Value("ReconKey").size(), 20u);
  EXPECT_EQ(first.Salt(), "0A1B2C3D");
  TPacket login = first.Login("pw", "0A1B2C3D", "11112222");
  EXPECT_EQ(login.Value("Status"), "Ok") << login.Value("Text");
  EXPECT_EQ(login.Value("Player"), "Alice");

  // A second browser sees the new salt, cannot replay the old proof, and
  // its login with the new one ends the first session.
  TBrowser second(FWsPort);
  ASSERT_TRUE(second.Ok());
  EXPECT_EQ(second.Open().Value("ID"), "00000002");
  EXPECT_EQ(second.Salt(), "11112222");
  EXPECT_EQ(second.Login("pw", "0A1B2C3D", "33334444").Value("Status"), "Error");
  // (that wrong proof costs a second on this session; a third browser goes on)
  TBrowser third(FWsPort);
  ASSERT_TRUE(third.Ok());
  third.Open();
  EXPECT_EQ(third.Login("pw", "11112222", "33334444").Value("Status"), "Ok");
  EXPECT_TRUE(first.Ws().WaitClosed());
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("EventLog").find("Alice logged into session 00000003") !=
           std::string::npos;
  })) << FServer->TodaysLog("EventLog");
}

TEST_F(SessionTest, LockoutAfterWrongPasswords) {
  StartServer({"BadPasswordMax=3"});
  for (int i = 0; i < 3; ++i) {
    TBrowser browser(FWsPort);
    ASSERT_TRUE(browser.Ok());
    browser.Open();
    EXPECT_EQ(browser.Login("wrong", "0A1B2C3D", "11112222").Value("Status"), "Error");
  }
  TBrowser browser(FWsPort);
  ASSERT_TRUE(browser.Ok());
  browser.Open();
  TPacket refused = browser.Login("pw", "0A1B2C3D", "11112222");
  EXPECT_EQ(refused.Value("Status"), "Error");
  EXPECT_EQ(refused.Value("Text"), LangText("MessageMaxLoginAttempts", 0));
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("EventLog").find("Login denied to Alice due to bad password max") !=
           std::string::npos;
  })) << FServer->TodaysLog("EventLog");
}

TEST_F(SessionTest, MalformedRequestsAreIgnored) {
  StartServer();
  TBrowser browser(FWsPort);
  ASSERT_TRUE(browser.Ok());
  browser.Open();
  TWebSocketClient& ws = browser.Ws();
  ws.SendText("not json at all");
  ws.SendText("{\"Response\":");
  ws.SendText(R"({"Response":["Login"],"ID":{"a":1},"PNum":"x"})");
  ws.SendText(R"({"Response":"Login","ID":"00000001","PNum":99,"Player":")" +
              std::string(60000, 'A') + "\"}");
  ws.SendText(R"({"Response":"Session","Language":"9","Version":7.3,"PNum":1})");
  // The session still answers, with its packet numbers going on.
  ws.SendText(R"({"Response":"LoginRequest","Player":"Alice","ID":"00000001","PNum":100})");
  EXPECT_EQ(browser.Next("LoginSalt").Value("Salt"), "0A1B2C3D");
  // A second connection with a non-UTF-8 frame is closed; the server goes on.
  TBrowser other(FWsPort);
  ASSERT_TRUE(other.Ok());
  other.Ws().SendText("{\"Response\":\"Session\",\"PC\":\"\xff\xfe\"}");
  EXPECT_TRUE(other.Ws().WaitClosed());
  TBrowser after(FWsPort);
  ASSERT_TRUE(after.Ok());
  EXPECT_EQ(after.Open().Value("Site"), "Test Room");
}

}  // namespace
}  // namespace q7::test
