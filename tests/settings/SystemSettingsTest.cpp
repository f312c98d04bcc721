/*
 * Tests for TSystemSettings: Load builds or reads System.db in a folder, seeds defaults, lets
 * stored rows win over them and writes each later change through to the file. A file that is not
 * in the expected format leaves the defaults in memory and the file untouched. The process-wide
 * settings installed with SetSettings are read by SettingReader, Settings and the log. StoredRows
 * and Exec each open their own connection, so checks see what is on disk rather than what the
 * object holds.
 */
#include "settings/SystemSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "core/EventLog.h"
#include "core/Log.h"
#include "storage/SQLite.h"
#include "settings/SettingChange.h"
#include "settings/SettingTable.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::TTempDir;

// Maps every Settings row by its exact key; std::map keys are case-sensitive, so 'autostart' and
// 'AutoStart' count as two rows.
std::map<std::string, std::string> StoredRows(const std::string& path) {
  std::map<std::string, std::string> rows;
  TSQLiteDB db;
  // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void.
  EXPECT_EQ(db.Open(path, false), kSQLiteOk);
  TSQLiteStatement select;
  EXPECT_EQ(db.Prepare("SELECT Property, Value FROM Settings", select), kSQLiteOk);
  while (select.Step() == kSQLiteRow) rows[select.ColumnText(0)] = select.ColumnText(1);
  return rows;
}

// An ASSERT failure here returns only from this helper; the calling test goes on running.
void Exec(const std::string& path, const std::string& sql) {
  TSQLiteDB db;
  ASSERT_EQ(db.Open(path, true), kSQLiteOk);
  ASSERT_EQ(db.Exec(sql), kSQLiteOk) << db.ErrorMessage();
}

class SystemSettingsTest : public ::testing::Test {
 protected:
  std::string Folder() const { return FDir.Path().string() + "/"; }
  std::string DBPath() const { return FDir.File("System.db"); }

  // Loads a fresh settings object from the folder; what Load returns.
  TResult Load() {
    // The assignment destroys any previous object before Load runs, so nothing carries over
    // between loads.
    FSettings = std::make_unique<TSystemSettings>();
    return FSettings->Load(Folder());
  }

  TTempDir FDir;
  std::unique_ptr<TSystemSettings> FSettings;
};

TEST_F(SystemSettingsTest, NewFolderGetsEveryDefault) {
  ASSERT_EQ(Load().Kind(), rkSuccess);
  auto rows = StoredRows(DBPath());
  size_t settings = 0;
  for (const TSettingDef& def : SettingTable()) {
    if (def.IsCaption()) continue;
    ++settings;
    // Each non-caption row of the table must be stored with its default; together with the size
    // check below, no extra rows may exist.
    ASSERT_TRUE(rows.count(def.Key)) << def.Key;
    EXPECT_EQ(rows[def.Key], def.Default) << def.Key;
  }
  EXPECT_EQ(rows.size(), settings);
  EXPECT_EQ(settings, 267u);
  EXPECT_EQ(FSettings->sValue(vtLogMaxItems), "10000");
  EXPECT_EQ(FSettings->iValue(vtLogMaxItems), 10000);
  EXPECT_TRUE(FSettings->bValue(vtCrashRecovery));
  EXPECT_EQ(FSettings->AllSettings().size(), 267u);
  // The display list also holds caption rows of type vtHeader, so its size differs from
  // AllSettings; its first entry is the "Site Information" caption, followed by SiteName.
  EXPECT_EQ(FSettings->DisplayList().size(), 14u + 266u);
  EXPECT_EQ(FSettings->DisplayList()[0]->Desc(), "Site Information");
  EXPECT_EQ(FSettings->DisplayList()[0]->VarType(), vtHeader);
  EXPECT_EQ(FSettings->DisplayList()[1]->Key(), "SiteName");
}

TEST_F(SystemSettingsTest, StoredValuesWinAndChangesAreWrittenThrough) {
  ASSERT_EQ(Load().Kind(), rkSuccess);
  FSettings->Var(vtChopSeconds).SetiValue(45);
  FSettings->Var(vtAutoStart).SetbValue(true);
  // The object is destroyed before the outside edit, so the next Load reads only what is on disk.
  FSettings.reset();
  Exec(DBPath(), "UPDATE Settings SET Value='Big Game' WHERE Property='SiteName'");

  ASSERT_EQ(Load().Kind(), rkSuccess);
  EXPECT_EQ(FSettings->iValue(vtChopSeconds), 45);
  EXPECT_TRUE(FSettings->bValue(vtAutoStart));
  EXPECT_EQ(FSettings->sValue(vtSiteName), "Big Game");
}

TEST_F(SystemSettingsTest, KeyStoredInAnotherCaseIsFoundAndReplacedOnSave) {
  ASSERT_EQ(Load().Kind(), rkSuccess);
  FSettings.reset();
  // Stores the key in lower case with an upper-case value, so both the key lookup and the yes/no
  // parsing must ignore case.
  Exec(DBPath(),
       "DELETE FROM Settings WHERE Property='AutoStart';"
       "INSERT INTO Settings VALUES('autostart', 'YES')");
  ASSERT_EQ(Load().Kind(), rkSuccess);
  EXPECT_TRUE(FSettings->bValue(vtAutoStart));
  FSettings->Var(vtAutoStart).SetbValue(false);
  FSettings.reset();
  auto rows = StoredRows(DBPath());
  // Saving writes the row under the table's own key and drops the row in the other case.
  EXPECT_EQ(rows.count("autostart"), 0u);
  EXPECT_EQ(rows["AutoStart"], "No");
  ASSERT_EQ(Load().Kind(), rkSuccess);
  EXPECT_FALSE(FSettings->bValue(vtAutoStart));
}

TEST_F(SystemSettingsTest, GarbageValuesAndUnknownKeysAreKept) {
  ASSERT_EQ(Load().Kind(), rkSuccess);
  FSettings.reset();
  Exec(DBPath(),
       "UPDATE Settings SET Value='lots' WHERE Property='LogMaxItems';"
       "UPDATE Settings SET Value=NULL WHERE Property='SiteName';"
       "INSERT INTO Settings VALUES('NoSuchSetting', 'x')");
  ASSERT_EQ(Load().Kind(), rkSuccess);
  // A value that does not parse as a number reads as 0, and NULL reads as an empty string; the
  // unknown row is not loaded, but it stays in the file.
  EXPECT_EQ(FSettings->iValue(vtLogMaxItems), 0);
  EXPECT_EQ(FSettings->sValue(vtSiteName), "");
  EXPECT_EQ(FSettings->FindAny("NoSuchSetting"), nullptr);
  EXPECT_EQ(StoredRows(DBPath())["NoSuchSetting"], "x");
}

TEST_F(SystemSettingsTest, FilesThatAreNotOursLeaveTheDefaultsInMemory) {
  struct TCase {
    const char* Name;
    // Every case's Expected text is non-empty, so each Load must return rkWarning.
    std::string Sql;  // run on a new file; empty: garbage bytes
    const char* Expected;
    bool Untouched = true;  // byte for byte
  };
  const TCase cases[] = {
      {"version 6.00",
       "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
       "INSERT INTO Meta VALUES('Version', '6.00');"
       "CREATE TABLE Settings (Property TEXT PRIMARY KEY, Value TEXT);"
       "INSERT INTO Settings VALUES('AutoStart', 'Yes')",
       "Unexpected System.db version found: 6.00"},
      {"no version row",
       "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
       "CREATE TABLE Settings (Property TEXT PRIMARY KEY, Value TEXT)",
       "Unknown System.db format found"},
      {"garbage", "", "Unknown System.db format found"},
      {"no Settings table",
       "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
       "INSERT INTO Meta VALUES('Version', '7.00')",
       "Error reading System.db: SQLite code 1 (no such table: Settings)",
       false},  // a file of ours whose journal mode was set before the read
  };
  for (const TCase& c : cases) {
    TTempDir dir;
    std::string path = dir.File("System.db");
    if (c.Sql.empty()) {
      // 5000 'x' bytes, which are not a SQLite file header.
      test::WriteFile(path, std::string(5000, 'x'));
    } else {
      Exec(path, c.Sql);
    }
    std::string before = test::ReadFile(path);
    TSystemSettings settings;
    const TResult loaded = settings.Load(dir.Path().string() + "/");
    EXPECT_EQ(loaded.Text(), c.Expected) << c.Name;
    EXPECT_EQ(loaded.Kind(), std::string_view(c.Expected).empty() ? rkSuccess : rkWarning) << c.Name;
    EXPECT_FALSE(settings.DB().IsReady()) << c.Name;
    // Even the 6.00 file that stored AutoStart as 'Yes' must leave the default false in memory.
    EXPECT_FALSE(settings.bValue(vtAutoStart)) << c.Name;
    // Changes stay in memory; the file is left as it was.
    settings.Var(vtSiteName).SetsValue("Changed");
    EXPECT_EQ(settings.sValue(vtSiteName), "Changed");
    EXPECT_TRUE(!c.Untouched || test::ReadFile(path) == before) << c.Name;
  }
}

TEST_F(SystemSettingsTest, EmptyFileIsBuiltAsNew) {
  // A zero-byte file counts as absent and is filled with every default.
  test::WriteFile(DBPath(), "");
  ASSERT_EQ(Load().Kind(), rkSuccess);
  EXPECT_EQ(StoredRows(DBPath())["PSPreFlopButton1"], "3bb");
}

TEST_F(SystemSettingsTest, FolderThatCannotHoldTheFileIsFatal) {
  if (geteuid() == 0) {
    // root writes anywhere: use a path below a plain file instead.
    test::WriteFile(FDir.File("plain"), "x");
  } else {
    // Mode 0500 removes write permission from the folder, so System.db cannot be created.
    chmod(FDir.Path().c_str(), 0500);
  }
  TSystemSettings settings;
  std::string folder = geteuid() == 0 ? FDir.File("plain") + "/" : Folder();
  const TResult loaded = settings.Load(folder);
  const TErrorText& error = loaded.Text();
  // Restores write permission so TTempDir can remove the folder; this runs before any expectation
  // can fail.
  chmod(FDir.Path().c_str(), 0700);
  EXPECT_TRUE(loaded.Failed()) << error;
  // rfind from position 0 tests only whether the text starts with this prefix.
  EXPECT_EQ(error.rfind("Error creating database file: ", 0), 0u) << error;
}

TEST_F(SystemSettingsTest, LookUpByKeyIgnoresCaseAndSkipsSettingsNotShown) {
  // These use the process-wide Settings() without any Load. Find skips SiteNewsDate, which FindAny
  // still returns, and an empty key finds nothing.
  EXPECT_EQ(Settings().Find("autostart")->VarType(), vtAutoStart);
  EXPECT_EQ(Settings().Find("SiteNewsDate"), nullptr);
  EXPECT_EQ(Settings().FindAny("sitenewsdate")->VarType(), vtSiteNewsDate);
  EXPECT_EQ(Settings().Find("Nope"), nullptr);
  EXPECT_EQ(Settings().Find(""), nullptr);
}

TEST_F(SystemSettingsTest, ReaderFollowsTheInstalledSettings) {
  // The reader is taken before anything is installed and still follows each later SetSettings,
  // because it looks at the installed object on every call.
  TSettingReader reader = SettingReader();
  EXPECT_EQ(reader("LogMaxItems"), "10000");  // the defaults before any is installed
  EXPECT_EQ(reader("NoSuchKey"), "");
  ASSERT_EQ(Load().Kind(), rkSuccess);
  FSettings->Var(vtLogMaxItems).SetsValue("5");
  SetSettings(FSettings.get());
  EXPECT_EQ(reader("logmaxitems"), "5");
  EXPECT_EQ(SysVar(vtLogMaxItems).iValue(), 5);
  EXPECT_EQ(Settings().iValue(vtLogMaxItems), 5);
  // Uninstalling brings back the defaults, not the values of the object that was installed last.
  SetSettings(nullptr);
  EXPECT_EQ(reader("LogMaxItems"), "10000");
}

// A failed write is logged while the writing thread holds the setting's
// write lock; the log reads settings for that line and must not wait on it.
TEST_F(SystemSettingsTest, WriteErrorIsLoggedWithoutDeadlock) {
  ASSERT_EQ(Load().Kind(), rkSuccess);
  SetSettings(FSettings.get());
  TTempDir logs;
  {
    TLogData log(logs.Path(), SettingReader());
    SetLog(&log);
    {
      TSQLiteDB db;
      ASSERT_EQ(db.Open(DBPath(), false), kSQLiteOk);
      // The trigger aborts any INSERT into Settings with SQLite's constraint code 19, which the
      // logged error then carries.
      ASSERT_EQ(db.Exec("CREATE TRIGGER NoWrites BEFORE INSERT ON Settings "
                        "BEGIN SELECT RAISE(ABORT, 'read-only'); END"),
                kSQLiteOk);
    }
    FSettings->Var(vtLogErrorDupes).SetsValue("30");
    EXPECT_EQ(FSettings->sValue(vtLogErrorDupes), "30");  // kept in memory
    EXPECT_NE(log.GetAllErrors().find("System.db step error, code 19"), std::string::npos)
        << log.GetAllErrors();
    // Uninstalls the log before it leaves scope, and the settings after the log is gone.
    SetLog(nullptr);
  }
  SetSettings(nullptr);
}

// Readers (typed, through the reader, through the log) while changes are
// written through: every read sees a whole value, nothing deadlocks.
TEST_F(SystemSettingsTest, ReadsAndChangesFromManyThreads) {
  ASSERT_EQ(Load().Kind(), rkSuccess);
  SetSettings(FSettings.get());
  TTempDir logs;
  TLogData log(logs.Path(), SettingReader());
  SetLog(&log);
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> threads;
  for (int r = 0; r < 2; ++r) {
    // Threads 0 and 1 read. A value that is neither the starting one nor one a writer sets counts
    // as torn.
    threads.emplace_back([&] {
      TSettingReader reader = SettingReader();
      while (!stop) {
        std::string name = reader("SiteName");
        if (name != "" && name != "Alpha Poker" && name != "Beta Poker") ++torn;
        int32_t seconds = Settings().iValue(vtChopSeconds);
        if (seconds != 30 && seconds != 11 && seconds != 22) ++torn;
        // Each logged line makes the log read settings such as LogErrorDupes while the writers
        // change them.
        AddError("reader line");  // the log reads LogErrorDupes and friends
      }
    });
  }
  for (int w = 0; w < 2; ++w) {
    // Threads 2 and 3 write opposite values, so the final value is whichever writer wrote last.
    threads.emplace_back([&, w] {
      for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(ChangeSetting(Settings(), vtSiteName, w ? "Alpha Poker" : "Beta Poker", csAdmin),
                  "");
        EXPECT_EQ(ChangeSetting(Settings(), vtChopSeconds, w ? "11" : "22", csAdmin), "");
        EXPECT_EQ(ChangeSetting(Settings(), vtLogErrorDupes, w ? "5" : "6", csAdmin), "");
      }
    });
  }
  // Writers are joined first and readers stopped after, so the reads overlap every change.
  threads[2].join();
  threads[3].join();
  stop = true;
  threads[0].join();
  threads[1].join();
  SetLog(nullptr);
  SetSettings(nullptr);
  EXPECT_EQ(torn, 0);
  // The file holds the last value each setting got in memory.
  std::string last = FSettings->sValue(vtSiteName);
  FSettings.reset();
  EXPECT_EQ(StoredRows(DBPath())["SiteName"], last);
}

}  // namespace
}  // namespace q7
