// RingGames.db from the outside: created in a new data folder, stored games
// loaded at start and an automatic start refused for an invalid one, a file
// of another version logged and left alone, a file that cannot be had at all
// stopping the start.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "support/ServerProcess.h"
#include "support/SqliteShell.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

// Both ports are set to 0 in the config that every test here starts from.
const char* kConfig = "HTTPPort=0\nWSPort=0\n";

// Runs the SQL through the sqlite3 shell helper, in the server's folder, against that server's
// RingGames.db and returns the shell's output as text, so results compare as strings such as "0"
// or "7.00".
std::string Sql(const TServerProcess& server, const std::string& sql) {
  return test::Sql(server.Dir(), server.DataFolder() + "RingGames.db", sql);
}

// Builds RingGames.db by hand before the first start, with the same Meta version row '7.00' that a
// new folder gets, so the server treats it as its own; `rows` is appended SQL, so each statement
// in it must end with ';'.
void StoreGames(TServerProcess& server, const std::string& rows) {
  // The data folder must exist before the shell can create the file inside it.
  fs::create_directories(server.DataFolder());
  Sql(server,
      "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
      "INSERT INTO Meta VALUES ('Version', '7.00');"
      "CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT);" +
          rows);
}

// Starts with the game server (AutoStart), waits until the start routine is
// done, stops; false when a step fails.
bool RunOnce(TServerProcess& server, bool gameServer) {
  // Without the game server, "ManualStart" keeps it down; with it, AutoStart=Yes is passed as a
  // --setting together with a site name.
  std::vector<std::string> args;
  if (!gameServer) args.push_back("ManualStart");
  if (gameServer)
    args.insert(args.end(), {"--setting", "AutoStart=Yes", "--setting", "SiteName=Ring"});
  if (!server.Start(args)) return false;
  // The wait result is kept rather than returned at once, so SIGTERM is always sent and the exit
  // is always reaped, even when the server never reported running.
  const bool up = server.WaitRunning();
  server.Signal(SIGTERM);
  return server.WaitExit() == 0 && up;
}

// A first start on an empty folder leaves a file with version "7.00" and a Games table with no
// rows.
TEST(RingGamesFileE2E, ANewDataFolderGetsAnEmptyFile) {
  TServerProcess server(kConfig);
  ASSERT_TRUE(RunOnce(server, false)) << server.Stderr();
  EXPECT_EQ(Sql(server, "SELECT Value FROM Meta WHERE Name = 'Version';"), "7.00");
  EXPECT_EQ(Sql(server, "SELECT count(*) FROM Games;"), "0");
}

// 'Broken' has 12 seats, the count the next test rejects, but AutoStart "No", so it must not block
// the start; both rows are still in the file afterwards.
TEST(RingGamesFileE2E, StoredGamesAreLoadedAndValidGamesLetTheServerStart) {
  TServerProcess server(kConfig);
  StoreGames(server,
             "INSERT INTO Games VALUES ('Blue Room', "
             "'{\"GameID\":\"Blue Room\",\"Description\":\"<b>Café</b> ♠\",\"Seats\":\"6\"}');"
             "INSERT INTO Games VALUES ('Broken', '{\"AutoStart\":\"No\",\"Seats\":\"12\"}');");
  ASSERT_TRUE(RunOnce(server, true)) << server.Stderr();
  const std::string events = server.TodaysLog("EventLog");
  EXPECT_NE(events.find("Game server started"), std::string::npos) << events;
  EXPECT_EQ(server.TodaysLog("ErrorLog").find("ring game"), std::string::npos);
  EXPECT_EQ(Sql(server, "SELECT count(*) FROM Games;"), "2");
}

// The process itself still runs and exits 0, so RunOnce passes; only the game server stays down,
// and the error names the game.
TEST(RingGamesFileE2E, AnInvalidAutomaticGameKeepsTheGameServerDown) {
  TServerProcess server(kConfig);
  StoreGames(server, "INSERT INTO Games VALUES ('Bad Table', '{\"Seats\":\"12\"}');");
  ASSERT_TRUE(RunOnce(server, true)) << server.Stderr();
  EXPECT_NE(server.TodaysLog("ErrorLog")
                .find("Autostart error: Error in ring game Bad Table: Seat count must be from 2 "
                      "to 10"),
            std::string::npos)
      << server.TodaysLog("ErrorLog");
  EXPECT_EQ(server.TodaysLog("EventLog").find("Game server started"), std::string::npos);
}

// The file has only a Meta row saying '6.00' and no Games table; its bytes are copied before the
// run and compared after, to show it was neither upgraded nor rewritten.
TEST(RingGamesFileE2E, AFileOfAnotherVersionIsLoggedAndLeftAlone) {
  TServerProcess server(kConfig);
  fs::create_directories(server.DataFolder());
  Sql(server,
      "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
      "INSERT INTO Meta VALUES ('Version', '6.00');");
  const std::string before = ReadFile(server.DataFolder() + "RingGames.db");
  ASSERT_TRUE(RunOnce(server, false)) << server.Stderr();
  EXPECT_NE(server.TodaysLog("ErrorLog").find("|Unexpected RingGames.db version found: 6.00"),
            std::string::npos)
      << server.TodaysLog("ErrorLog");
  EXPECT_TRUE(ReadFile(server.DataFolder() + "RingGames.db") == before);
}

TEST(RingGamesFileE2E, AFileThatCannotBeOpenedStopsTheStart) {
  TServerProcess server(kConfig);
  // With a directory where the file belongs the open fails: the process launches, but it exits
  // non-zero with the error on stderr.
  fs::create_directories(server.DataFolder() + "RingGames.db");  // a folder in its place
  ASSERT_TRUE(server.Start({"ManualStart"}));
  EXPECT_NE(server.WaitExit(), 0);
  EXPECT_NE(server.Stderr().find("Error opening RingGames.db: "), std::string::npos)
      << server.Stderr();
}

}  // namespace
}  // namespace q7::test
