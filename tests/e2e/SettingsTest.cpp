// System settings from the outside: System.db as the sqlite3 command line
// sees it, the config file's manager settings, --setting, and bad files.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>

#include "support/ServerProcess.h"
#include "support/SqliteShell.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

// The same minimal config is used by the fixture and by every per-case server below.
const char* kConfig = "HTTPPort=0\nWSPort=0\n";

// One TServerProcess per test, reused across several RunOnce calls, so the data folder and
// System.db carry over from one start to the next.
class SettingsE2E : public ::testing::Test {
 protected:
  std::string DB() const { return FServer.DataFolder() + "System.db"; }
  std::string Sql(const std::string& sql) { return test::Sql(FServer.Dir(), DB(), sql); }
  std::string Value(const std::string& key) {
    // The key is pasted into the SQL text unescaped; every key used here is a fixed name without
    // quotes.
    return Sql("SELECT Value FROM Settings WHERE Property = '" + key + "';");
  }

  // Starts, waits until it runs, stops with SIGTERM; false when any step fails.
  bool RunOnce(const std::vector<std::string>& args = {}) {
    if (!FServer.Start(args)) return false;
    // Stdout holds the output of every start of FServer, so this waits for the runs-th "is
    // running" line and not for one left by an earlier start: for example, the third RunOnce waits
    // until the count reaches 3.
    size_t runs = ++FRuns;
    bool up =
        TServerProcess::WaitFor([&] { return Count(FServer.Stdout(), "is running") == runs; });
    // SIGTERM is sent even when the wait timed out, so a failed start still leaves no process
    // running.
    FServer.Signal(SIGTERM);
    return FServer.WaitExit() == 0 && up;
  }

  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search restarts one character after each hit, so overlapping matches count: "aa" in
    // "aaa" gives 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  TServerProcess FServer{kConfig};
  size_t FRuns = 0;
};

TEST_F(SettingsE2E, NewDataFolderHoldsEveryDefault) {
  // A new folder gets every setting written out: 267 rows, with HTTPPort taken from the config
  // file. ManualStart means no autostart error is logged.
  ASSERT_TRUE(RunOnce({"ManualStart"})) << FServer.Stderr();
  EXPECT_EQ(Sql("SELECT Value FROM Meta WHERE Name = 'Version';"), "7.00");
  EXPECT_EQ(Sql("SELECT count(*) FROM Settings;"), "267");
  EXPECT_EQ(Value("LogMaxItems"), "10000");
  EXPECT_EQ(Value("FontFamily"), "Arial, sans-serif");
  EXPECT_EQ(Value("PSPreFlopButton2"), "4bb");
  EXPECT_EQ(Value("SeatOpacity"), "0.50");
  EXPECT_EQ(Value("APIPath"), "api");
  EXPECT_EQ(Value("SiteNewsDate"), "");
  EXPECT_EQ(Value("LocalIP"), "All");  // a manager setting at its default
  EXPECT_EQ(Value("HTTPPort"), "0");   // from the config file
  EXPECT_EQ(Sql("SELECT length(Value) FROM Settings WHERE Property = 'ChatEmoticons';"), "99");
  EXPECT_EQ(FServer.TodaysLog("ErrorLog").find("Autostart"), std::string::npos);
}

// Three starts on the same folder. The first creates the file, the values are edited while the
// server is stopped, the second start under ManualStart must still keep the game server down, and
// the third start with no arguments follows AutoStart=Yes.
TEST_F(SettingsE2E, ValueEditedWhileStoppedIsUsedAtTheNextStart) {
  ASSERT_TRUE(RunOnce({"ManualStart"}));
  EXPECT_EQ(FServer.TodaysLog("EventLog").find("Game server started"), std::string::npos);
  Sql("UPDATE Settings SET Value = 'Yes' WHERE Property = 'AutoStart';"
      "UPDATE Settings SET Value = 'E2E Poker' WHERE Property = 'SiteName';");
  // ManualStart keeps the game server down whatever AutoStart says.
  ASSERT_TRUE(RunOnce({"ManualStart"}));
  // TodaysLog holds both runs, so this absence covers both the first and second starts.
  EXPECT_EQ(FServer.TodaysLog("EventLog").find("Game server started"), std::string::npos);
  ASSERT_TRUE(RunOnce());
  std::string events = FServer.TodaysLog("EventLog");
  EXPECT_NE(events.find("|System|Game server started"), std::string::npos) << events;
  EXPECT_NE(events.find("|System|Game server stopped"), std::string::npos) << events;
  EXPECT_EQ(Value("SiteName"), "E2E Poker");
}

// At each start, manager settings in the config file overwrite what is stored: HTTPPort returns to
// 0 and AdminPath takes the value from the rewritten file.
TEST_F(SettingsE2E, ManagerSettingsInTheConfigFileWin) {
  ASSERT_TRUE(RunOnce({"ManualStart"}));
  Sql("UPDATE Settings SET Value = '1234' WHERE Property = 'HTTPPort';"
      "UPDATE Settings SET Value = 'secret' WHERE Property = 'AdminPath';"
      "UPDATE Settings SET Value = 'Yes' WHERE Property = 'SSL';"
      "UPDATE Settings SET Value = 'Hand edited' WHERE Property = 'SiteName';");
  // The config is replaced, not appended to: kConfig plus AdminPath, with no SSL line.
  WriteFile(FServer.ConfigPath(), std::string(kConfig) + "AdminPath=console\n");
  ASSERT_TRUE(RunOnce({"ManualStart"}));
  EXPECT_EQ(Value("HTTPPort"), "0");
  EXPECT_EQ(Value("AdminPath"), "console");
  EXPECT_EQ(Value("SSL"), "No");                // absent from the file: its default
  EXPECT_EQ(Value("SiteName"), "Hand edited");  // not a manager setting
}

// ChopSeconds and LogMaxItems are both invalid, and only the ChopSeconds error is checked. The
// process still runs and exits 0; the bad values and the unknown row stay in the file untouched.
TEST_F(SettingsE2E, InvalidStoredSettingKeepsTheGameServerDown) {
  ASSERT_TRUE(RunOnce({"ManualStart"}));
  Sql("UPDATE Settings SET Value = 'Yes' WHERE Property = 'AutoStart';"
      "UPDATE Settings SET Value = 'Poker' WHERE Property = 'SiteName';"
      "UPDATE Settings SET Value = 'soon' WHERE Property = 'ChopSeconds';"
      "UPDATE Settings SET Value = 'many' WHERE Property = 'LogMaxItems';"
      "INSERT INTO Settings VALUES ('NoSuchSetting', 'x');");
  ASSERT_TRUE(RunOnce()) << FServer.Stderr();
  std::string errors = FServer.TodaysLog("ErrorLog");
  EXPECT_NE(errors.find("|Autostart error: Value for Player chop seconds must be from 10 to 60"),
            std::string::npos)
      << errors;
  EXPECT_EQ(FServer.TodaysLog("EventLog").find("Game server started"), std::string::npos);
  EXPECT_EQ(Value("NoSuchSetting"), "x");  // unknown rows are left alone
  EXPECT_EQ(Value("ChopSeconds"), "soon");

  // Languages out of order are reported first.
  Sql("UPDATE Settings SET Value = 'Yes' WHERE Property = 'Language2';");
  // ChopSeconds is still invalid here, so finding the language message shows that the language
  // check is reported before it.
  ASSERT_TRUE(RunOnce());
  EXPECT_NE(
      FServer.TodaysLog("ErrorLog")
          .find(
              "|Autostart error: You cannot enable Language 2 unless Language 1 is also enabled."),
      std::string::npos);
}

// Each case gets its own fresh server and folder. A file that is not a valid System.db is logged,
// the server runs on defaults plus the --setting values, and the file's bytes are unchanged
// afterwards.
TEST_F(SettingsE2E, SystemDBThatIsNotOursNeverStopsTheStart) {
  struct TCase {
    const char* Name;
    std::string Sql;  // empty: garbage bytes
    const char* Logged;
  };
  const TCase cases[] = {
      {"version 6.00",
       "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
       "INSERT INTO Meta VALUES ('Version', '6.00');"
       "CREATE TABLE Settings (Property TEXT PRIMARY KEY, Value TEXT);",
       "Unexpected System.db version found: 6.00"},
      {"no Meta row",
       "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
       "CREATE TABLE Settings (Property TEXT PRIMARY KEY, Value TEXT);",
       "Unknown System.db format found"},
      {"garbage", "", "Unknown System.db format found"},
  };
  for (const TCase& c : cases) {
    TServerProcess server(kConfig);
    fs::create_directories(server.DataFolder());
    std::string db = server.DataFolder() + "System.db";
    if (c.Sql.empty()) {
      // Bytes that do not form a database, with no SQL needed.
      WriteFile(db, std::string(3000, '\x7f'));
    } else {
      test::Sql(server.Dir(), db, c.Sql);
    }
    std::string before = ReadFile(db);
    ASSERT_TRUE(server.Start({"--setting", "SiteName=Still running", "--setting", "AutoStart=Yes"}))
        << c.Name;
    ASSERT_TRUE(server.WaitRunning()) << c.Name << server.Stderr();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.WaitExit(), 0) << c.Name;
    EXPECT_NE(server.TodaysLog("ErrorLog").find(c.Logged), std::string::npos) << c.Name;
    // The server ran on defaults and the command line's values...
    EXPECT_NE(server.TodaysLog("EventLog").find("Game server started"), std::string::npos)
        << c.Name;
    // ...and left the file as it found it.
    EXPECT_TRUE(ReadFile(db) == before) << c.Name;
  }
}

// RunToExit passes --config and --data explicitly. A directory at the file's path makes the open
// fail, and the process exits with code 1.
TEST_F(SettingsE2E, SystemDBThatCannotBeOpenedStopsTheStart) {
  fs::create_directories(DB());  // a folder where the file belongs
  int code = FServer.RunToExit({"--config", FServer.ConfigPath(), "--data", FServer.DataFolder()});
  EXPECT_EQ(code, 1);
  std::string expected = "quillon7: Error opening System.db: Error opening database file: " + DB();
  EXPECT_NE(FServer.Stderr().find(expected), std::string::npos) << FServer.Stderr();
  // substr(10) drops the 10-character "quillon7: " prefix (8 letters plus ": "), since the log
  // line carries the message without it.
  EXPECT_NE(FServer.TodaysLog("ErrorLog").find(expected.substr(10)), std::string::npos);
}

// A zero-length System.db is built like a new one, getting all 267 rows.
TEST_F(SettingsE2E, EmptySystemDBIsBuiltAsNew) {
  fs::create_directories(FServer.DataFolder());
  WriteFile(DB(), "");
  ASSERT_TRUE(RunOnce({"ManualStart"})) << FServer.Stderr();
  EXPECT_EQ(Sql("SELECT count(*) FROM Settings;"), "267");
}

// An accepted --setting both starts the game server and is stored in System.db. Each refused value
// gets a fresh server that exits with code 1 before running.
TEST_F(SettingsE2E, CommandLineSettingsAreValidatedAndStored) {
  ASSERT_TRUE(
      RunOnce({"--setting", "AutoStart=Yes", "--setting", "SiteName=From the command line"}))
      << FServer.Stderr();
  EXPECT_NE(FServer.TodaysLog("EventLog").find("Game server started"), std::string::npos);
  EXPECT_EQ(Value("SiteName"), "From the command line");

  struct TCase {
    const char* Pair;
    const char* Message;
  };
  const TCase refused[] = {
      {"ChopSeconds=9",
       "quillon7: --setting ChopSeconds: Value for Player chop seconds must be "
       "from 10 to 60"},
      {"NoSuchSetting=1", "quillon7: --setting NoSuchSetting: System setting not found"},
      {"SiteNewsShow=yes",
       "quillon7: --setting SiteNewsShow: Site News Show must be set to New, "
       "Yes, or No"},
  };
  for (const TCase& c : refused) {
    TServerProcess server(kConfig);
    int code = server.RunToExit(
        {"--config", server.ConfigPath(), "--data", server.DataFolder(), "--setting", c.Pair});
    EXPECT_EQ(code, 1) << c.Pair;
    EXPECT_NE(server.Stderr().find(c.Message), std::string::npos) << server.Stderr();
    // `c.Message + 10` is pointer arithmetic that skips the same 10-character "quillon7: " prefix
    // for the log check.
    EXPECT_NE(server.TodaysLog("ErrorLog").find(c.Message + 10), std::string::npos) << c.Pair;
  }
}

}  // namespace
}  // namespace q7::test
