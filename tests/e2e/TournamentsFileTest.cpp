// Tournaments.db from the outside: created in a new data folder, an invalid
// automatic tournament keeping the game server down, a start time already
// past only warned about, a file that cannot be had at all stopping the
// start.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "support/ServerProcess.h"
#include "support/SqliteShell.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

std::string TrnySql(const TServerProcess& server, const std::string& sql) {
  return Sql(server.Dir(), server.DataFolder() + "Tournaments.db", sql);
}

// A data folder holding one stored tournament with these settings.
void StoreTournament(TServerProcess& server, const std::string& settingsJson) {
  fs::create_directories(server.DataFolder());
  TrnySql(server,
          "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
          "INSERT INTO Meta VALUES ('Version', '7.00');"
          "CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT);"
          "INSERT INTO Games VALUES ('Sunday', '" +
              settingsJson + "');");
}

// Starts with the game server, waits until the start routine is done and
// stops; false when a step fails.
bool StartWithGameServer(TServerProcess& server) {
  if (!server.Start({"--setting", "AutoStart=Yes", "--setting", "SiteName=Trny"})) return false;
  const bool up = server.WaitRunning();
  server.Signal(SIGTERM);
  return server.WaitExit() == 0 && up;
}

TEST(TournamentsFileE2E, ANewDataFolderGetsAnEmptyFileAndTheServerStarts) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  ASSERT_TRUE(StartWithGameServer(server)) << server.Stderr();
  EXPECT_EQ(TrnySql(server, "SELECT Value FROM Meta WHERE Name = 'Version';"), "7.00");
  EXPECT_NE(server.TodaysLog("EventLog").find("Game server started"), std::string::npos);
}

TEST(TournamentsFileE2E, AnInvalidAutomaticTournamentKeepsTheGameServerDown) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  StoreTournament(server, "{\"Seats\":\"9\",\"MaxEntrants\":\"20\"}");
  ASSERT_TRUE(StartWithGameServer(server)) << server.Stderr();
  EXPECT_NE(server.TodaysLog("ErrorLog")
                .find("Autostart error: Error in tournament Sunday: Max entrants must be a "
                      "multiple of the seats per table setting"),
            std::string::npos)
      << server.TodaysLog("ErrorLog");
  EXPECT_EQ(server.TodaysLog("EventLog").find("Game server started"), std::string::npos);
}

TEST(TournamentsFileE2E, AStartTimeAlreadyPastIsOnlyAWarning) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  StoreTournament(server, "{\"StartTime\":\"2001-01-01 12:00\"}");
  ASSERT_TRUE(StartWithGameServer(server)) << server.Stderr();
  EXPECT_NE(server.TodaysLog("EventLog").find("Game server started"), std::string::npos);
  EXPECT_NE(server.TodaysLog("ErrorLog")
                .find("Autostart warning: you have an expired Start Time set in one or more "
                      "tournaments."),
            std::string::npos)
      << server.TodaysLog("ErrorLog");
}

TEST(TournamentsFileE2E, AFileThatCannotBeOpenedStopsTheStart) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  fs::create_directories(server.DataFolder() + "Tournaments.db");  // a folder in its place
  ASSERT_TRUE(server.Start({"ManualStart"}));
  EXPECT_NE(server.WaitExit(), 0);
  EXPECT_NE(server.Stderr().find("Error opening Tournaments.db: "), std::string::npos)
      << server.Stderr();
}

}  // namespace
}  // namespace q7::test
