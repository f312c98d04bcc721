// Language.db from the outside: created with a row per text, a file of
// another format logged and lived with, a file that cannot be had at all
// stopping the start.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>

#include "support/ServerProcess.h"
#include "support/SqliteShell.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

// Port 0 lets each server pick free ports.
const char* kConfig = "HTTPPort=0\nWSPort=0\n";

// Starts with ManualStart, waits until it runs, stops; false when a step fails.
bool RunOnce(TServerProcess& server) {
  if (!server.Start({"ManualStart"})) return false;
  const bool up = server.WaitRunning();
  // SIGTERM is sent even when WaitRunning failed, so the process never outlives the test. The
  // result needs both a clean exit and a server that ran.
  server.Signal(SIGTERM);
  return server.WaitExit() == 0 && up;
}

TEST(LanguageFileE2E, ANewDataFolderGetsEveryTextAndKeepsEdits) {
  TServerProcess server(kConfig);
  ASSERT_TRUE(RunOnce(server)) << server.Stderr();
  const std::string db = server.DataFolder() + "Language.db";
  // A new data folder gets version 7.00 and 1037 rows; DealerPot's five language columns start
  // empty.
  EXPECT_EQ(Sql(server.Dir(), db, "SELECT Value FROM Meta WHERE Name = 'Version';"), "7.00");
  EXPECT_EQ(Sql(server.Dir(), db, "SELECT count(*) FROM Language;"), "1037");
  EXPECT_EQ(Sql(server.Dir(), db, "SELECT * FROM Language WHERE Property = 'DealerPot';"),
            "DealerPot|||||");
  // A non-ASCII edit and a row with an unknown key are made, then the file is copied into a second
  // server's data folder.
  Sql(server.Dir(), db,
      "UPDATE Language SET Lang2 = 'Τράπεζα 🎲' WHERE Property = 'DealerPot';"
      "INSERT INTO Language VALUES ('OldKey', 'x', '', '', '', '');");
  TServerProcess again(kConfig);
  fs::create_directories(again.DataFolder());
  fs::copy_file(db, again.DataFolder() + "Language.db");
  ASSERT_TRUE(RunOnce(again)) << again.Stderr();
  const std::string copy = again.DataFolder() + "Language.db";
  // The second start keeps both the edit and the unknown row, and logs nothing about the file.
  EXPECT_EQ(Sql(again.Dir(), copy, "SELECT Lang2 FROM Language WHERE Property = 'DealerPot';"),
            "Τράπεζα 🎲");
  EXPECT_EQ(Sql(again.Dir(), copy, "SELECT Lang1 FROM Language WHERE Property = 'OldKey';"), "x");
  EXPECT_EQ(again.TodaysLog("ErrorLog").find("Language.db"), std::string::npos);
}

TEST(LanguageFileE2E, AFileOfAnotherVersionIsLoggedAndLeftAlone) {
  TServerProcess server(kConfig);
  fs::create_directories(server.DataFolder());
  const std::string db = server.DataFolder() + "Language.db";
  // The file has only a Meta table, marked version 6.00.
  Sql(server.Dir(), db,
      "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
      "INSERT INTO Meta VALUES ('Version', '6.00');");
  const std::string before = ReadFile(db);
  ASSERT_TRUE(RunOnce(server)) << server.Stderr();
  EXPECT_NE(server.TodaysLog("ErrorLog").find("|Unexpected Language.db version found: 6.00"),
            std::string::npos)
      << server.TodaysLog("ErrorLog");
  // The server still runs and logs the version, but the file's bytes are unchanged.
  EXPECT_TRUE(ReadFile(db) == before);
}

TEST(LanguageFileE2E, AFileThatCannotBeOpenedStopsTheStart) {
  TServerProcess server(kConfig);
  // A folder at the file's path makes opening fail, so the process exits nonzero and reports to
  // both standard error and the error log.
  fs::create_directories(server.DataFolder() + "Language.db");  // a folder in its place
  ASSERT_TRUE(server.Start({"ManualStart"}));
  EXPECT_NE(server.WaitExit(), 0);
  EXPECT_NE(server.Stderr().find("Error opening Language.db: "), std::string::npos)
      << server.Stderr();
  EXPECT_NE(server.TodaysLog("ErrorLog").find("|Error opening Language.db: "), std::string::npos);
}

}  // namespace
}  // namespace q7::test
