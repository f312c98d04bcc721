/*
 * Tests for the two file owners. TDatabaseFile keeps one connection open between Open and Close,
 * hands it out under Hold, and can Vacuum it and lock it for copying. TPerOperationFile opens its
 * file for each Use, Update or Vacuum call and reports opening errors as each call's result. Count
 * returns "error" when the prepare or the step fails, so a failure shows up as a mismatched count.
 */
#include "storage/DatabaseFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "storage/PerOperationFile.h"
#include "storage/StandInSchemas.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::TTempDir;

std::string Count(TSQLiteDB& db, const std::string& table) {
  TSQLiteStatement statement;
  if (db.Prepare("SELECT count(*) FROM " + table, statement) != kSQLiteOk) return "error";
  return statement.Step() == kSQLiteRow ? statement.ColumnText(0) : "error";
}

TEST(DatabaseFileTest, KeptOpenFileIsReadyOnlyAfterASuccessfulOpen) {
  TTempDir dir;
  TDatabaseFile file(AdminDataSchema());
  EXPECT_FALSE(file.IsReady());
  // Before Open, and again after Close, Vacuum returns the file name followed by "not open".
  EXPECT_EQ(file.Vacuum(), "AdminData.db not open");

  ASSERT_EQ(file.Open(dir.Path().string()), "");
  EXPECT_TRUE(file.IsReady());
  EXPECT_EQ(file.Path(), dir.File("AdminData.db"));
  {
    // The hold guards direct use of the connection; the block ends it before Vacuum runs.
    auto hold = file.Hold();
    EXPECT_EQ(file.DB().Exec("INSERT INTO Settings VALUES ('admin', '{}')"), kSQLiteOk);
  }
  EXPECT_EQ(file.Vacuum(), "");
  file.Close();
  EXPECT_FALSE(file.IsReady());
  EXPECT_EQ(file.Vacuum(), "AdminData.db not open");

  // Reopening the same folder finds the row inserted before Close.
  ASSERT_EQ(file.Open(dir.Path().string()), "");  // reopened, the row is still there
  auto hold = file.Hold();
  EXPECT_EQ(Count(file.DB(), "Settings"), "1");
}

TEST(DatabaseFileTest, WrongVersionLeavesTheFileNotReady) {
  TTempDir dir;
  {
    TSQLiteDB db;
    // Builds a file whose Meta table names version 6.00 before the owner opens it.
    ASSERT_EQ(db.Open(dir.File("Language.db"), true), kSQLiteOk);
    ASSERT_EQ(db.Exec("CREATE TABLE Meta (Name TEXT, Value TEXT);"
                      "INSERT INTO Meta VALUES ('Version', '6.00')"),
              kSQLiteOk);
  }
  TDatabaseFile file(test::StandInSchema("Language.db"));
  EXPECT_EQ(file.Open(dir.Path().string()), "Unexpected Language.db version found: 6.00");
  EXPECT_FALSE(file.IsReady());
  EXPECT_EQ(file.Vacuum(), "Language.db not open");
}

TEST(DatabaseFileTest, VacuumFailureGivesTheSQLiteCode) {
  TTempDir dir;
  TDatabaseFile file(test::StandInSchema("System.db"));
  ASSERT_EQ(file.Open(dir.Path().string()), "");
  auto hold = file.Hold();
  // Opening a transaction makes VACUUM fail, which shows that the SQLite code and message reach
  // the text; the rollback then ends the transaction.
  ASSERT_EQ(file.DB().Begin(), kSQLiteOk);  // VACUUM cannot run inside a transaction
  EXPECT_EQ(file.Vacuum(),
            "System.db vacuum error, SQLite code 1 (cannot VACUUM from within a transaction)");
  file.DB().Rollback();
}

// A download copies the file alone while holding its lock: everything
// committed must be in it then, not only in the write-ahead log.
TEST(DatabaseFileTest, LockedFileAloneHoldsEveryCommit) {
  TTempDir dir, copy;
  TDatabaseFile file(AdminDataSchema());
  ASSERT_EQ(file.Open(dir.Path().string()), "");
  {
    auto hold = file.Hold();
    ASSERT_EQ(file.DB().Exec("INSERT INTO Settings VALUES ('a', '1'), ('b', '2')"), kSQLiteOk);
  }
  // Only the main file is copied while the lock is held; a new connection on the copy must still
  // count both rows, so the commits cannot be only in the -wal file.
  file.LockDatabase(true);
  std::filesystem::copy_file(dir.Path() / "AdminData.db", copy.Path() / "AdminData.db");
  file.LockDatabase(false);

  TSQLiteDB db;
  ASSERT_EQ(db.Open(copy.File("AdminData.db"), false), kSQLiteOk);
  EXPECT_EQ(Count(db, "Settings"), "2");
}

TEST(PerOperationFileTest, UpdateCommitsOrRollsBackAsAWhole) {
  TTempDir dir;
  TPerOperationFile file(EMailListsSchema(), dir.Path().string());
  auto insert = [](TSQLiteDB& db, const char* name) {
    return db.Exec(std::string("INSERT INTO Emails VALUES ('") + name + "', 'a@b.c')") == kSQLiteOk;
  };
  // Update runs the callback in one transaction and commits only when it returns true.
  EXPECT_EQ(file.Update([&](TSQLiteDB& db) { return insert(db, "one") && insert(db, "two"); }), "");
  // The second insert repeats a key: nothing of this update may stay.
  EXPECT_EQ(file.Update([&](TSQLiteDB& db) {
    return db.Exec("DELETE FROM Emails") == kSQLiteOk && insert(db, "three") && insert(db, "three");
  }),
            "Error updating EMailLists.db");
  std::string rows;
  // Use returns the callback's own error text, empty here.
  EXPECT_EQ(file.Use([&](TSQLiteDB& db) {
    rows = Count(db, "Emails");
    return TErrorText();
  }),
            "");
  EXPECT_EQ(rows, "2");
  EXPECT_EQ(file.Vacuum(), "");
  // Between operations the file is at rest: no log or journal beside it.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "EMailLists.db-wal"));
}

TEST(PerOperationFileTest, OpenErrorsReachTheCaller) {
  TTempDir dir;
  test::WriteFile(dir.Path() / "RingGames.db", "garbage");
  TPerOperationFile file(test::StandInSchema("RingGames.db"), dir.Path().string());
  bool ran = false;
  // The file cannot be opened, so the callback never runs; Update and Vacuum report the same text.
  EXPECT_EQ(file.Use([&](TSQLiteDB&) {
    ran = true;
    return TErrorText();
  }),
            "Unknown RingGames.db format found");
  EXPECT_FALSE(ran);
  EXPECT_EQ(file.Update([](TSQLiteDB&) { return true; }), "Unknown RingGames.db format found");
  EXPECT_EQ(file.Vacuum(), "Unknown RingGames.db format found");
}

}  // namespace
}  // namespace q7
