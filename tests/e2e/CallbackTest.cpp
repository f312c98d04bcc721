// Event callbacks from the real server: a player who registers and logs in
// over a WebSocket is posted to the operator's site as "NewAccount" and
// "Login" records, and the stopping server posts the "Logout" before it
// exits; the callback log holds the same records with their line numbers.
#include <gtest/gtest.h>
#include <signal.h>

#include "accounts/PasswordHash.h"
#include "core/DateTime.h"
#include "core/Hashes.h"
#include "core/Packet.h"
#include "integration/HttpSink.h"
#include "support/ServerTest.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

class CallbackTest : public TServerTest {};

TEST_F(CallbackTest, RegistrationLoginAndLogoutArePosted) {
  THttpSink sink;
  ASSERT_NE(sink.Port(), 0);
  Launch({"SiteName=Test Room", "CallbackEnable=Yes", "CallbackURL=" + sink.URL(),
          "CallbackPassword=site key", "CallbackFileSave=Yes", "CallbackNewAccount=Yes",
          "CallbackLogin=Yes", "CallbackLogout=Yes"});
  TTestBrowser browser(FWsPort);
  ASSERT_TRUE(browser.Ok()) << FServer->Stderr() << FServer->TodaysLog("ErrorLog");
  browser.Open();
  TPacket account;
  account.Add("Response", "NewAccount").Add("Player", "Carol").Add("RealName", "Carol C");
  account.Add("Hash", PasswordHashWithSalt("pw", "0A1B2C3D")).Add("Location", "Here");
  account.Add("Email", "carol@example.org").Add("Avatar", "1").Add("Gender", "Female");
  browser.Send(account);
  const std::string created = sink.Request(0).Body;
  EXPECT_TRUE(created.starts_with("Event=NewAccount&Player=Carol&Source=Client&Time=")) << created;
  EXPECT_TRUE(created.ends_with("&Index=0&Password=site+key")) << created;

  TPacket login;
  login.Add("Response", "Login").Add("Player", "Carol");
  login.Add("Hash", SHA256Hex("pw0A1B2C3D"));
  login.Add("NextHash", PasswordHashWithSalt("pw", "11112222"));
  browser.Send(login);
  ASSERT_EQ(browser.Next("Login").Value("Status"), "Ok");
  const std::string loggedIn = sink.Request(1).Body;
  EXPECT_TRUE(loggedIn.starts_with("Event=Login&Player=Carol&SessionID=" + browser.ID() + "&Time="))
      << loggedIn;
  EXPECT_TRUE(loggedIn.ends_with("&Index=1&Password=site+key")) << loggedIn;

  // The stopping server logs the player out and posts that before it ends.
  FServer->Signal(SIGTERM);
  EXPECT_EQ(FServer->WaitExit(), 0) << FServer->Stderr();
  ASSERT_EQ(sink.Count(), 3u) << FServer->TodaysLog("ErrorLog");
  EXPECT_TRUE(sink.Request(2).Body.starts_with("Event=Logout&Player=Carol&Time="))
      << sink.Request(2).Body;
  const std::string file = FServer->TodaysLog("Callback");
  EXPECT_NE(file.find("{\"Event\":\"Login\",\"Player\":\"Carol\",\"SessionID\":\"" + browser.ID() +
                      "\",\"Time\":"),
            std::string::npos)
      << file;
  EXPECT_EQ(file.find("site key"), std::string::npos);
  FServer.reset();
}

}  // namespace
}  // namespace q7::test
