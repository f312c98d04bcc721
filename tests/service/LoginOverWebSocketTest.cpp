// Logins through the real listeners, the real session layer and the real
// lockout, in-process on a clock the test moves: three wrong passwords lock
// the address out until five minutes have passed, a dropped socket is
// resumed with the seed proof and keeps the login, and a session left
// disconnected expires, after which its key resumes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "core/Hashes.h"
#include "core/Json.h"
#include "net/Listeners.h"
#include "player/SessionFixture.h"
#include "protection/InvalidLogins.h"
#include "support/ServerProcess.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

using namespace std::chrono_literals;

class LoginOverWebSocketTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    Set(vtBadPasswordMax, "3");
    AddAccount("Alice", "pw", "0A1B2C3D");
    TSessionConfig sessions;
    sessions.Guard.IsBlocked = [this](const std::string& ip) { return FLockout.IsBlocked(ip); };
    sessions.Guard.AddFailure = [this](const std::string& ip) { FLockout.AddIP(ip); };
    FLive = std::make_shared<TPlayerSessions>(FContext, std::move(sessions));
    FState.SetRunning(true);
    TListenerConfig config;
    config.Settings = [](std::string_view key) -> std::string {
      if (key == "HTTPPort" || key == "WSPort") return "0";  // any free port
      return SettingReader()(key);
    };
    config.RunState = &FState;
    config.Players = FLive;
    config.Timings.ClosePause = 10ms;
    config.Timings.PingInterval = 0ms;
    config.Timings.SweepInterval = 0ms;
    ASSERT_EQ(FListeners.Start(std::move(config)), "");
  }
  void TearDown() override {
    FListeners.Stop();
    FLive->Clear();
    FLive.reset();
    SessionFixture::TearDown();
  }

  std::unique_ptr<TTestBrowser> Browser() {
    auto browser = std::make_unique<TTestBrowser>(FListeners.Port(skWS));
    EXPECT_TRUE(browser->Ok());
    return browser;
  }
  static TPacket LoginAs(TTestBrowser& browser, const std::string& password,
                         const std::string& salt, const std::string& nextSalt) {
    TPacket p;
    p.Add("Response", "Login").Add("Player", "Alice").Add("Hash", Proof(password, salt));
    p.Add("NextHash", PasswordHashWithSalt(password, nextSalt));
    browser.Send(p);
    return browser.Next("Login");
  }
  // A "Reconnect" for session `id` on a fresh socket, as a browser sends it.
  std::unique_ptr<TTestBrowser> Resume(const std::string& id, int64_t pnum,
                                       const std::string& proof) {
    auto browser = Browser();
    browser->Ws().SendText(R"({"Response":"Reconnect","ID":)" + JSONQuote(id) + R"(,"PNum":)" +
                           std::to_string(pnum) + R"(,"Player":"Alice","ReconKey":)" +
                           JSONQuote(FReconKey) + R"(,"PWHash":)" + JSONQuote(proof) + "}");
    return browser;
  }
  bool Connected(const std::string& id) {
    auto session = FLive->List().GetKeyObject(id);
    return session && session->IsConnected();
  }

  TInvalidLogins FLockout{[] { return 3; }};
  TServerRun FState;
  std::shared_ptr<TPlayerSessions> FLive;
  TListeners FListeners;
  std::string FReconKey;
};

TEST_F(LoginOverWebSocketTest, LockoutHoldsForFiveMinutes) {
  for (int i = 0; i < 3; ++i) {
    auto browser = Browser();
    browser->Open();
    EXPECT_EQ(LoginAs(*browser, "wrong", "0A1B2C3D", "11112222").Value("Text"),
              LangText("AccountBadPW", 0));
    FClock.Advance(1s);  // each wrong password costs the address a second
  }
  auto browser = Browser();
  browser->Open();
  EXPECT_EQ(LoginAs(*browser, "pw", "0A1B2C3D", "11112222").Value("Text"),
            LangText("MessageMaxLoginAttempts", 0));
  FClock.Advance(4min + 56s);
  EXPECT_EQ(LoginAs(*browser, "pw", "0A1B2C3D", "11112222").Value("Text"),
            LangText("MessageMaxLoginAttempts", 0));
  FClock.Advance(1s);
  EXPECT_EQ(LoginAs(*browser, "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
}

// The held answer goes out on the connection's own timer: the right
// password half a second after a wrong one logs in once the second is over.
TEST_F(LoginOverWebSocketTest, RightPasswordJustAfterAWrongOneLogsInAfterThePause) {
  auto browser = Browser();
  browser->Open();
  EXPECT_EQ(LoginAs(*browser, "wrong", "0A1B2C3D", "11112222").Value("Text"),
            LangText("AccountBadPW", 0));
  FClock.Advance(500ms);
  const auto sent = std::chrono::steady_clock::now();
  EXPECT_EQ(LoginAs(*browser, "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  EXPECT_GE(std::chrono::steady_clock::now() - sent, 400ms) << "answered after the pause";
}

TEST_F(LoginOverWebSocketTest, DroppedSocketResumesUntilTheSessionExpires) {
  auto browser = Browser();
  FReconKey = browser->Open().Value("ReconKey");
  const std::string id = browser->ID();
  ASSERT_EQ(LoginAs(*browser, "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  const std::string proof = SHA256Hex(PasswordHashWithSalt("pw", "11112222") + id);
  browser.reset();
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return !Connected(id); }));

  // A wrong proof is turned away and the session stays; the right one takes it over.
  auto forged = Resume(id, 10, SHA256Hex("guess" + id));
  EXPECT_EQ(forged->Next("Message").Value("Disconnect"), "Yes");
  EXPECT_TRUE(forged->Ws().WaitClosed());
  auto resumed = Resume(id, 11, proof);
  EXPECT_FALSE(resumed->Next("RefreshTables").Empty());
  EXPECT_TRUE(Connected(id));
  EXPECT_EQ(FLive->FindPlayerSession("Alice")->ID(), id);
  EXPECT_NE(Events().find("Alice reconnects session " + id), std::string::npos);

  // Dropped again and left alone for the disconnect limit: gone for good.
  resumed.reset();
  ASSERT_TRUE(TServerProcess::WaitFor([&] { return !Connected(id); }));
  FClock.Advance(std::chrono::minutes(Settings().iValue(vtMaxDisconMinutes)));
  EXPECT_EQ(FLive->KillInactiveSessions(), 1);
  EXPECT_FALSE(FLive->List().IsObject(id));
  EXPECT_FALSE(FAccounts->GetAccount("Alice")->GetLoggedIn());
  auto late = Resume(id, 12, proof);
  EXPECT_EQ(late->Next("Message").Value("Disconnect"), "Yes");
  EXPECT_TRUE(late->Ws().WaitClosed());
}

}  // namespace
}  // namespace q7::test
