// Every database file of the data folder, created by the schema its owner
// keeps: the tables (and indexes) each new file gets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "accounts/AccountsSchema.h"
#include "accounts/PlayerData.h"
#include "language/LanguageDB.h"
#include "protection/Blacklist.h"
#include "ring/RingGames.h"
#include "settings/SystemDB.h"
#include "storage/DatabaseOpen.h"
#include "storage/DatabaseSchema.h"
#include "support/TempDir.h"
#include "tournaments/Tournaments.h"

namespace q7 {
namespace {

// Lists the name of every schema object in the file, tables and indexes alike, leaving out
// SQLite's own objects whose names start with "sqlite_".
std::set<std::string> Objects(TSQLiteDB& db) {
  std::set<std::string> names;
  TSQLiteStatement statement;
  EXPECT_EQ(db.Prepare("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'", statement),
            kSQLiteOk);
  while (statement.Step() == kSQLiteRow) names.insert(statement.ColumnText(0));
  return names;
}

TEST(DatabaseSchemasTest, EachNewFileGetsItsOwnersTables) {
  struct TCase {
    const TDatabaseSchema& Schema;
    std::set<std::string> Objects;
  };
  const TCase cases[] = {
      {SystemSchema(), {"Meta", "Settings"}},
      {LanguageSchema(), {"Meta", "Language"}},
      {RingGamesSchema(), {"Meta", "Games"}},
      {TournamentsSchema(), {"Meta", "Games"}},
      {AccountsSchema(), {"Meta", "Admin", "Players", "House"}},
      {PlayerDataSchema(), {"Meta", "Notes", "Settings", "Transactions", "Date_Player"}},
      {AdminDataSchema(), {"Meta", "Settings"}},
      {EMailListsSchema(), {"Meta", "Emails"}},
      {BlacklistSchema(), {"Meta", "Blacklist"}},
  };
  // All files open in one temporary folder, each under the file name its schema carries, which
  // SCOPED_TRACE adds to any failure.
  test::TTempDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Schema.FileName);
    TSQLiteDB db;
    // The folder path needs its trailing slash; an empty result means the file opened, and a new
    // file gets the schema's tables.
    ASSERT_EQ(OpenDatabaseFile(db, dir.Path().string() + "/", c.Schema), "");
    EXPECT_EQ(Objects(db), c.Objects);
  }
}

// Accounts.db starts with the twelve House rows at 0 and a Players table
// with every field of the account list.
TEST(DatabaseSchemasTest, AccountsFileStartsWithTheHouseRows) {
  test::TTempDir dir;
  TSQLiteDB db;
  ASSERT_EQ(OpenDatabaseFile(db, dir.Path().string() + "/", AccountsSchema()), "");
  TSQLiteStatement house;
  // Value = '0' is 1 or 0 for each row, so the sum counts the zero rows; 12 out of 12 means every
  // House row holds 0.
  ASSERT_EQ(db.Prepare("SELECT count(*), sum(Value = '0') FROM House", house), kSQLiteOk);
  ASSERT_EQ(house.Step(), kSQLiteRow);
  EXPECT_EQ(house.ColumnText(0), "12");
  EXPECT_EQ(house.ColumnText(1), "12");
  TSQLiteStatement columns;
  ASSERT_EQ(db.Prepare("SELECT count(*) FROM pragma_table_info('Players')", columns), kSQLiteOk);
  ASSERT_EQ(columns.Step(), kSQLiteRow);
  EXPECT_EQ(columns.ColumnText(0), "42");
}

}  // namespace
}  // namespace q7
