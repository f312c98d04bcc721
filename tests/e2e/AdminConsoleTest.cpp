// The admin console over its real WebSocket: the login with the rotating
// hash, the lockout, eviction of a duplicate login, reconnection, commands
// ignored before the login, the live lists and the download keys.
#include <gtest/gtest.h>

#include "core/Hashes.h"
#include "core/Json.h"
#include "support/ServerTest.h"
#include "support/SqliteShell.h"
#include "support/TestConsole.h"

namespace q7::test {
namespace {

constexpr const char* kPassword = "s3cret pass";

class AdminConsoleTest : public TServerTest {
 protected:
  void LaunchConsole(std::vector<std::string> settings = {}) {
    settings.insert(settings.begin(), std::string("AdminHash=") + kPassword);
    Launch(settings);
  }
};

TEST_F(AdminConsoleTest, TheAdministratorLogsInAndTheHashRotates) {
  LaunchConsole();
  TTestConsole console(FWsPort);
  ASSERT_TRUE(console.Ok());
  console.Send("AdminLoginRequest", {{"UserName", "administrator"}});
  TPacket salt = console.Next("AdminLoginSalt");
  ASSERT_FALSE(salt.Empty());
  EXPECT_EQ(salt.Value("UserName"), "Administrator");
  EXPECT_EQ(salt.Value("SessionID").substr(0, 2), "A-");
  const std::string proof = SHA256Hex(kPassword + salt.Value("Salt"));
  const std::string next = TTestConsole::NextHashFor(kPassword, "0BADCAFE");
  console.SendLogin("Administrator", proof, next);
  TPacket login = console.Next("AdminLogin");
  ASSERT_FALSE(login.Empty()) << console.LastMessage();
  EXPECT_EQ(login.Value("UserName"), "Administrator");

  // The stored hash is now the one the console supplied, in System.db and
  // in the config file; the same proof a second time fails.
  EXPECT_NE(ReadFile(FServer->ConfigPath()).find("AdminHash=" + next), std::string::npos);
  TTestConsole replay(FWsPort);
  replay.Send("AdminLoginRequest", {{"UserName", "Administrator"}});
  EXPECT_EQ(replay.Next("AdminLoginSalt").Value("Salt"), "0BADCAFE");
  replay.SendLogin("Administrator", proof, TTestConsole::NextHashFor(kPassword, "00000001"));
  EXPECT_EQ(replay.NextMessage(), "Password is incorrect");
  // The new salt with the same password works.
  EXPECT_FALSE(replay.LogIn("Administrator", kPassword).Empty()) << replay.LastMessage();
}

TEST_F(AdminConsoleTest, LoginRefusalsNameTheirReason) {
  LaunchConsole({"BadPasswordMax=2"});
  TTestConsole console(FWsPort);
  console.Send("AdminLoginRequest", {{"UserName", "  "}});
  EXPECT_EQ(console.NextMessage(), "No user name specified");
  console.Send("AdminLoginRequest", {{"UserName", "nobody"}});
  EXPECT_EQ(console.NextMessage(), "User name nobody not found");
  console.SendLogin("Administrator", "", "");
  EXPECT_EQ(console.NextMessage(), "Invalid password hash");
  // A next hash that is not of the stored form would lock the account out.
  console.SendLogin("Administrator", "abc", "not-a-hash");
  EXPECT_EQ(console.NextMessage(), "Invalid password hash");

  // Two wrong proofs reach the lockout; then even the right one is refused.
  const std::string next = TTestConsole::NextHashFor(kPassword, "12345678");
  for (int i = 0; i < 2; ++i) {
    console.SendLogin("Administrator", SHA256Hex("wrong"), next);
    EXPECT_EQ(console.NextMessage(), "Password is incorrect");
  }
  TTestConsole again(FWsPort);
  EXPECT_TRUE(again.LogIn("Administrator", kPassword).Empty());
  EXPECT_EQ(again.LastMessage(), "Bad password maximum reached. Try again after 5 minutes.");
  EXPECT_NE(FServer->TodaysLog("EventLog").find("Login denied to Administrator due to bad password max"),
            std::string::npos);
}

TEST_F(AdminConsoleTest, CommandsWaitForTheLoginAndTheirOwnSession) {
  LaunchConsole();
  TTestConsole console(FWsPort);
  console.Send("ServerInfo");
  EXPECT_TRUE(console.Silent("ServerInfo", std::chrono::milliseconds(300)));
  ASSERT_FALSE(console.LogIn("Administrator", kPassword).Empty());
  console.Send("ServerInfo");
  TPacket info = console.Next("ServerInfo");
  EXPECT_EQ(info.Value("Version"), "7.30");
  EXPECT_EQ(info.Value("SessionID"), console.SessionID());
  // Another session's ID: ignored without a word.
  console.Ws().SendText(R"({"Command":"ServerInfo","SessionID":"A-FFFFFFFF"})");
  EXPECT_TRUE(console.Silent("ServerInfo", std::chrono::milliseconds(300)));
  // Unknown commands are logged, not answered.
  console.Send("NoSuchCommand");
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    return FServer->TodaysLog("ErrorLog").find("unknown command: NoSuchCommand") != std::string::npos;
  }));
}

TEST_F(AdminConsoleTest, ASecondLoginEvictsTheFirstAndReconnectKeepsTheSession) {
  LaunchConsole();
  TTestConsole first(FWsPort);
  ASSERT_FALSE(first.LogIn("Administrator", kPassword).Empty());
  TTestConsole second(FWsPort);
  ASSERT_FALSE(second.LogIn("Administrator", kPassword).Empty());
  TPacket logout = first.Next("AdminLogout");
  EXPECT_EQ(logout.Value("Message"),
            "Your session has been terminated. Another user with this ID (Administrator) has logged "
            "in from another location.");
  first.Send("ServerInfo");
  EXPECT_TRUE(first.Silent("ServerInfo", std::chrono::milliseconds(300)));

  // The second console's socket drops; a new one proves the stored hash.
  TTestConsole third(FWsPort);
  third.Send("AdminReconnect", {{"UserName", "Administrator"}, {"Hash", "00000000-" + std::string(64, '0')}});
  EXPECT_TRUE(third.Silent("AdminReconnect", std::chrono::milliseconds(300)));
  third.Send("AdminReconnect", {{"UserName", "Administrator"}, {"Hash", second.StoredHash()}});
  TPacket back = third.Next("AdminReconnect");
  ASSERT_FALSE(back.Empty());
  EXPECT_EQ(back.Value("UserName"), "Administrator");
  EXPECT_FALSE(second.Next("AdminLogout").Empty());
}

TEST_F(AdminConsoleTest, ASecondConsoleFollowsTheLogsAndConnectionsLive) {
  LaunchConsole();
  TTestConsole watcher(FWsPort);
  ASSERT_FALSE(watcher.LogIn("Administrator", kPassword).Empty());
  watcher.Send("EventLogInit");
  TPacket events = watcher.Next("EventLogInit");
  ASSERT_FALSE(events.Empty());
  EXPECT_GT(events.Integer("Count"), 0);
  watcher.Send("AdminConnectionsInit");
  TPacket connections = watcher.Next("AdminConnectionsInit");
  EXPECT_EQ(connections.Integer("Count"), 1);

  // Another console connects: the watcher sees its event line and its row.
  TTestConsole other(FWsPort);
  ASSERT_TRUE(other.Ok());
  bool sawEvent = false;
  for (int i = 0; i < 20 && !sawEvent; ++i) {
    TPacket line = watcher.Next("EventLogAdd");
    sawEvent = line.Value("Log").find("Admin connection A-") != std::string::npos;
  }
  EXPECT_TRUE(sawEvent);
  TPacket row = watcher.Next("AdminConnectionsUpdate");
  ASSERT_FALSE(row.Empty());
  EXPECT_EQ(row.Value("Action"), "Add");
  EXPECT_EQ(JSONArrayParse(row.Value("Values")).size(), 7u);
}

TEST_F(AdminConsoleTest, ADownloadKeyThatNoSessionHoldsAnswers404) {
  LaunchConsole();
  const THttpReply reply = HttpExchange(
      "127.0.0.1", FServer->ListeningPort("HTTP"),
      "GET /AdminDownload?Key=0123456789ABCDEF0123 HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
  ASSERT_TRUE(reply.Ok);
  EXPECT_EQ(reply.Status, 404);
}

}  // namespace
}  // namespace q7::test
