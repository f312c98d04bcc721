// The blacklist from the outside: entries stored in Blacklist.db before the
// start refuse a browser at connection and a player at login over real
// WebSockets; a file of another version stops the start.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>

#include "core/Hashes.h"
#include "core/Packet.h"
#include "language/LanguageStrings.h"
#include "support/ServerProcess.h"
#include "support/SqliteShell.h"
#include "support/TestBrowser.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

// Writes Blacklist.db before the server starts: a Meta table holding the version, the Blacklist
// table, and the given rows.
void StoreBlacklist(const TServerProcess& server, const std::string& version,
                    const std::string& rows) {
  fs::create_directories(server.DataFolder());
  const std::string out =
      Sql(server.Dir(), server.DataFolder() + "Blacklist.db",
          "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
          "INSERT INTO Meta VALUES ('Version', '" +
              version +
              "');"
              "CREATE TABLE Blacklist (Date TEXT, Player TEXT, IP TEXT, PC TEXT, Match TEXT, "
              "Note TEXT);" +
              rows);
  // The sqlite shell prints nothing on success, so any output is an error.
  ASSERT_EQ(out, "");
}

// Sends a login whose Hash is the SHA-256 of "pw", and returns the next Login answer.
TPacket LoginAs(TTestBrowser& browser, const std::string& player) {
  TPacket p;
  p.Add("Response", "Login").Add("Player", player).Add("Hash", SHA256Hex("pw"));
  p.Add("NextHash", "0A1B2C3D-" + std::string(64, 'A'));
  browser.Send(p);
  return browser.Next("Login");
}

TEST(BlacklistE2E, BlacklistedBrowserAndPlayerAreRefused) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  // Two entries: one matching the PC "evil-pc", and one matching the player Mallory.
  StoreBlacklist(server, "7.00",
                 "INSERT INTO Blacklist VALUES ('2026-12-01 10:00', '', '', 'evil-pc', 'All', "
                 "'cheater');"
                 "INSERT INTO Blacklist VALUES ('2026-12-01 10:00', 'Mallory', '', '', 'All', "
                 "'');");
  ASSERT_TRUE(server.Start({"--setting", "AutoStart=Yes", "--setting", "SiteName=Test Room"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  // Connections use the port the server reports for its WS listener.
  const uint16_t wsPort = server.ListeningPort("WS");

  TTestBrowser banned(wsPort);
  ASSERT_TRUE(banned.Ok());
  TPacket hello;
  hello.Add("Response", "Session").Add("Language", "0").Add("SitePassword", "");
  hello.Add("PC", "evil-pc").Add("Version", "7.30");
  // A session hello from the blacklisted PC is answered with the banned text and Disconnect=Yes,
  // and then the socket closes.
  banned.Send(hello);
  TPacket farewell = banned.Next("Message");
  EXPECT_EQ(farewell.Value("Text"), LangText("AccountBanned", 0));
  EXPECT_EQ(farewell.Value("Disconnect"), "Yes");
  EXPECT_TRUE(banned.Ws().WaitClosed());

  // A browser that sends no blacklisted PC opens a session normally.
  TTestBrowser browser(wsPort);
  ASSERT_TRUE(browser.Ok());
  EXPECT_NE(browser.Open().Value("ID"), "");
  // Lower-case "mallory" is still refused, so the player match ignores case.
  TPacket refused = LoginAs(browser, "mallory");
  EXPECT_EQ(refused.Value("Status"), "Error");
  EXPECT_EQ(refused.Value("Text"), LangText("AccountBanned", 0));
  // Anybody else gets past the blacklist (to the account look-up).
  EXPECT_EQ(LoginAs(browser, "Nobody").Value("Text"),
            LangFormat("MessageUnknownPlayer", 0, {"Nobody"}));

  // The log is polled for both denials because lines reach it in batches.
  EXPECT_TRUE(TServerProcess::WaitFor([&] {
    const std::string events = server.TodaysLog("EventLog");
    return events.find("Connection denied to IP 127.0.0.1, PC evil-pc due to blacklisting") !=
               std::string::npos &&
           events.find("Login denied to mallory due to blacklisting") != std::string::npos;
  })) << server.TodaysLog("EventLog");
  // SIGTERM gives a clean stop with exit code 0.
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0) << server.Stderr();
  // The file is read, never rewritten, by checks.
  EXPECT_EQ(Sql(server.Dir(), server.DataFolder() + "Blacklist.db",
                "SELECT Player, PC, Note FROM Blacklist;"),
            "|evil-pc|cheater\nMallory||");
}

TEST(BlacklistE2E, AFileOfAnotherVersionStopsTheStart) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  // Version 6.00 with no rows: the start must fail with a non-zero exit and name the version it
  // found.
  StoreBlacklist(server, "6.00", "");
  ASSERT_TRUE(server.Start({"ManualStart"}));
  EXPECT_NE(server.WaitExit(), 0);
  EXPECT_NE(server.Stderr().find(
                "Error opening Blacklist.db: Unexpected Blacklist.db version found: 6.00"),
            std::string::npos)
      << server.Stderr();
}

// A data folder without Blacklist.db gets one at startup, holding version 7.00 and no entries.
TEST(BlacklistE2E, ANewDataFolderGetsAnEmptyFile) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  ASSERT_TRUE(server.Start({"ManualStart"}));
  ASSERT_TRUE(server.WaitRunning()) << server.Stderr();
  server.Signal(SIGTERM);
  EXPECT_EQ(server.WaitExit(), 0);
  const std::string db = server.DataFolder() + "Blacklist.db";
  // The file is read only after the server has exited.
  EXPECT_EQ(Sql(server.Dir(), db, "SELECT Value FROM Meta WHERE Name = 'Version';"), "7.00");
  EXPECT_EQ(Sql(server.Dir(), db, "SELECT count(*) FROM Blacklist;"), "0");
}

}  // namespace
}  // namespace q7::test
