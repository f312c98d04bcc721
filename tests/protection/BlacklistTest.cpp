/*
 * Tests the blacklist: first the match rule of a single entry, then a TBlacklist held in memory
 * and saved in the SQLite file Blacklist.db inside a temporary directory. Fresh builds a list
 * whose IDs come from a counter reset to zero, so each new list numbers its entries from 00000001,
 * as a restarted process would. Sql and Rows open the file directly, to plant rows, triggers and
 * bad versions and to read back what was saved. A log is installed for each test so save errors
 * can be found in it.
 */
#include "protection/Blacklist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/EventLog.h"
#include "core/Log.h"
#include "storage/SQLite.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::TTempDir;

// IDs as a freshly started process hands them out: 00000001 first.
std::function<std::string()> Counter(int& next) {
  // The lambda holds next by reference, so the counter must outlive the returned function; the
  // fixture keeps it in FNext.
  return [&next] {
    char text[9];
    // Eight upper-case hex digits: the 15th ID is 0000000F.
    std::snprintf(text, sizeof text, "%08X", ++next);
    return std::string(text);
  };
}

// Every entry gets the same Date, so saved rows can be compared as fixed text.
TBlacklistFields Entry(std::string player, std::string ip, std::string pc, std::string match,
                       std::string note = "") {
  return {"2026-12-12 20:00", std::move(player), std::move(ip),
          std::move(pc),      std::move(match),  std::move(note)};
}

struct TMatchCase {
  const char* Name;
  TBlacklistFields Entry;
  const char* Player;
  const char* IP;
  const char* PC;
  bool Matches;
};

// All needs every given criterion to hold and Any needs at least one; only the exact words All and
// Any count. Player names compare without regard to case, PCs exactly, and * stands for one
// address group, so an IPv4 pattern never matches an IPv6 client. All with no criteria matches
// everyone, and Any with none matches no one.
TEST(BlacklistEntryTest, MatchesByItsCriteria) {
  const auto range = Entry("", "10.1.*.*", "", "All");
  const auto bobAll = Entry("Bob", "", "ABC", "All");
  const auto bobAny = Entry("Bob", "", "ABC", "Any");
  const TMatchCase cases[] = {
      {"pattern, connection", range, "", "10.1.200.7", "pc", true},
      {"pattern, login", range, "Carol", "10.1.0.1", "pc", true},
      {"pattern, other network", range, "", "10.2.1.1", "pc", false},
      {"pattern, IPv6 client", range, "", "0:0:0:0:0:0:0:1", "pc", false},
      {"all: Bob from ABC", bobAll, "Bob", "1.2.3.4", "ABC", true},
      {"all: name in any case", bobAll, "bOB", "1.2.3.4", "ABC", true},
      {"all: Bob elsewhere", bobAll, "Bob", "1.2.3.4", "XYZ", false},
      {"all: another player from ABC", bobAll, "Alice", "1.2.3.4", "ABC", false},
      {"all: connection from ABC", bobAll, "", "1.2.3.4", "ABC", false},
      {"all: PC compared exactly", bobAll, "Bob", "1.2.3.4", "abc", false},
      {"any: Bob elsewhere", bobAny, "Bob", "1.2.3.4", "XYZ", true},
      {"any: another player from ABC", bobAny, "Alice", "1.2.3.4", "ABC", true},
      {"any: connection from ABC", bobAny, "", "1.2.3.4", "ABC", true},
      {"any: connection elsewhere", bobAny, "", "1.2.3.4", "XYZ", false},
      {"lower-case all", Entry("Bob", "", "", "all"), "Bob", "1.2.3.4", "ABC", false},
      {"lower-case any", Entry("Bob", "", "", "any"), "Bob", "1.2.3.4", "ABC", false},
      {"no match word", Entry("Bob", "", "", ""), "Bob", "1.2.3.4", "ABC", false},
      {"all without criteria", Entry("", "", "", "All"), "", "1.2.3.4", "", true},
      {"any without criteria", Entry("", "", "", "Any"), "Bob", "1.2.3.4", "ABC", false},
      {"exact address", Entry("", "192.168.0.5", "", "All"), "", "192.168.0.5", "", true},
      {"exact address, another", Entry("", "192.168.0.5", "", "All"), "", "192.168.0.50", "",
       false},
      {"IPv6 group", Entry("", "fe80:*:*:*:*:*:*:1", "", "All"), "", "fe80:0:0:0:0:0:0:1", "",
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlacklistEntryMatches(c.Entry, c.Player, c.IP, c.PC), c.Matches) << c.Name;
  }
}

class BlacklistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installs the log for the whole process; TearDown removes it before destroying it, so nothing
    // is left pointing at a freed log.
    FLog = std::make_unique<TLogData>(FDir.File("Logs"), DefaultLogSetting);
    SetLog(FLog.get());
  }
  void TearDown() override {
    SetLog(nullptr);
    FLog.reset();
  }

  // Resetting FNext makes the new list's IDs start again at 00000001.
  std::unique_ptr<TBlacklist> Fresh() {
    FNext = 0;
    return std::make_unique<TBlacklist>(FDir.Path().string(), Counter(FNext));
  }
  // Runs SQL on the file directly; "" or the SQLite message.
  std::string Sql(const std::string& sql) {
    TSQLiteDB db;
    if (db.Open(FDir.File("Blacklist.db"), true) != kSQLiteOk) return db.ErrorMessage();
    // Exec runs several statements at once, as the tests' multi-statement strings need.
    return db.Exec(sql) == kSQLiteOk ? "" : db.ErrorMessage();
  }
  // The rows of the file in file order, fields joined by "|".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    TSQLiteDB db;
    TSQLiteStatement rows;
    // A file that cannot be opened or has no Blacklist table reads as no rows.
    if (db.Open(FDir.File("Blacklist.db"), false) != kSQLiteOk ||
        db.Prepare("SELECT Date, Player, IP, PC, Match, Note FROM Blacklist", rows) != kSQLiteOk)
      return out;
    while (rows.Step() == kSQLiteRow) {
      std::string line;
      for (int i = 0; i < 6; ++i) line += (i ? "|" : "") + rows.ColumnText(i);
      out.push_back(line);
    }
    return out;
  }

  TTempDir FDir;
  std::unique_ptr<TLogData> FLog;
  int FNext = 0;
};

TEST_F(BlacklistTest, MissingFileIsCreatedEmpty) {
  auto list = Fresh();
  // Loading without a file returns no error and creates an empty table, which the insert below
  // proves.
  ASSERT_EQ(list->Load(), "");
  EXPECT_EQ(list->List().Count(), 0);
  EXPECT_FALSE(list->Match("Bob", "1.2.3.4", "ABC"));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Sql("INSERT INTO Blacklist (Date) VALUES ('x')"), "");  // the table is there
}

TEST_F(BlacklistTest, SaveAndReloadKeepEveryFieldWithNewIDsInFileOrder) {
  auto list = Fresh();
  ASSERT_EQ(list->Load(), "");
  TErrorText error;
  ASSERT_TRUE(list->Add(Entry("Zed", "", "", "All", "first"), error));
  EXPECT_EQ(error, "");
  ASSERT_TRUE(list->Add(Entry("", "10.1.*.*", "", "All", "second"), error));
  ASSERT_TRUE(list->Add(Entry("Bob", "", "ABC", "Any", "third \"quoted\", 'x' | é"), error));
  // Removing 00000001 drops the first entry added, so two rows remain.
  ASSERT_TRUE(list->Remove("00000001", error));
  EXPECT_EQ(error, "");
  // Quotes, bars and non-ASCII text in a note are saved unchanged.
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"2026-12-12 20:00||10.1.*.*||All|second",
                                      "2026-12-12 20:00|Bob||ABC|Any|third \"quoted\", 'x' | é"}));

  // A restart numbers the entries from 00000001 again, in file order.
  auto reloaded = Fresh();
  ASSERT_EQ(reloaded->Load(), "");
  // After the reload the two remaining rows become 00000001 and 00000002, in the order they stand
  // in the file.
  EXPECT_EQ(reloaded->List().GetKeys(), (std::vector<std::string>{"00000001", "00000002"}));
  auto first = reloaded->Get("00000001");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->IP(), "10.1.*.*");
  EXPECT_EQ(first->Note(), "second");
  TBlacklistFields second = reloaded->Get("00000002")->Fields();
  EXPECT_EQ(second.Player, "Bob");
  EXPECT_EQ(second.PC, "ABC");
  EXPECT_EQ(second.Match, "Any");
  EXPECT_EQ(second.Date, "2026-12-12 20:00");
  // The range entry blocks any player on that network, and the Any entry blocks a bare connection
  // from PC ABC.
  EXPECT_TRUE(reloaded->Match("Alice", "10.1.3.4", "pc"));
  EXPECT_TRUE(reloaded->Match("", "1.2.3.4", "ABC"));
  EXPECT_FALSE(reloaded->Match("Alice", "1.2.3.4", "pc"));
}

TEST_F(BlacklistTest, RowsAreTakenAsTheyStand) {
  ASSERT_EQ(Fresh()->Load(), "");
  // Values follow the column order Date, Player, IP, PC, Match, Note, with NULLs in several
  // columns.
  ASSERT_EQ(Sql("INSERT INTO Blacklist VALUES ('', 'Bob', NULL, '', 'whatever', NULL);"
                "INSERT INTO Blacklist VALUES (NULL, NULL, NULL, NULL, 'Any', NULL);"),
            "");
  auto list = Fresh();
  ASSERT_EQ(list->Load(), "");
  ASSERT_EQ(list->List().Count(), 2);
  EXPECT_EQ(list->Get("00000001")->Match(), "whatever");
  // The odd Match word blocks no one; the all-NULL Any row has no criteria, so it matches nothing
  // either.
  EXPECT_FALSE(list->Match("Bob", "1.2.3.4", ""));
}

TEST_F(BlacklistTest, EditsTakeEffectAtOnceAndAreAnnouncedThenSaved) {
  auto list = Fresh();
  ASSERT_EQ(list->Load(), "");
  std::vector<std::string> notices;
  list->SetAnnounce([&](const std::string& id, const std::string& action) {
    // The callback reads the file as it runs, so the row count shows whether the save has happened
    // yet.
    notices.push_back(action + " " + id + " rows=" + std::to_string(Rows().size()));
  });
  TErrorText error;
  auto added = list->Add(Entry("Bob", "", "", "All"), error);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->ID(), "00000001");
  EXPECT_TRUE(list->Match("bob", "1.2.3.4", ""));

  // An edit to "all" in lower case blocks nobody.
  TBlacklistChanges changes;
  // Only Match and Note are set, so Player keeps its value, as the returned entry shows.
  changes.Match = "all";
  changes.Note = "typed by hand";
  EXPECT_TRUE(list->Edit("00000001", changes, error));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(list->Match("Bob", "1.2.3.4", ""));
  EXPECT_EQ(added->Player(), "Bob");  // untouched
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2026-12-12 20:00|Bob|||all|typed by hand"}));

  // An ID that is not in the list makes Edit and Remove return false.
  EXPECT_FALSE(list->Edit("0000000F", changes, error));
  EXPECT_FALSE(list->Remove("0000000F", error));
  EXPECT_TRUE(list->Remove("00000001", error));
  EXPECT_FALSE(list->Get("00000001"));
  EXPECT_TRUE(Rows().empty());
  // Each notice comes before its save.
  EXPECT_EQ(notices, (std::vector<std::string>{"Add 00000001 rows=0", "Ref 00000001 rows=1",
                                               "Del 00000001 rows=1"}));
}

TEST_F(BlacklistTest, OtherVersionsAndFormatsAreRefused) {
  struct TCase {
    const char* Name;
    const char* Sql;
    const char* Error;
  } cases[] = {
      {"version 6.00",
       "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
       "INSERT INTO Meta VALUES ('Version', '6.00');"
       "CREATE TABLE Blacklist (Date TEXT, Player TEXT, IP TEXT, PC TEXT, Match TEXT, Note TEXT);"
       "INSERT INTO Blacklist VALUES ('', 'Bob', '', '', 'All', '');",
       "Unexpected Blacklist.db version found: 6.00"},
      {"no version row",
       "CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
       "CREATE TABLE Blacklist (Date TEXT);",
       "Unknown Blacklist.db format found"},
      {"no Meta table", "CREATE TABLE Other (A TEXT);", "Unknown Blacklist.db format found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from a file that holds only its own planted SQL.
    std::filesystem::remove(FDir.File("Blacklist.db"));
    ASSERT_EQ(Sql(c.Sql), "");
    auto list = Fresh();
    EXPECT_EQ(list->Load(), c.Error);
    // A refused load leaves the list empty.
    EXPECT_EQ(list->List().Count(), 0);
  }
  // Not a database at all.
  test::WriteFile(FDir.File("Blacklist.db"), std::string(4096, 'x'));
  EXPECT_EQ(Fresh()->Load(), "Unknown Blacklist.db format found");
}

TEST_F(BlacklistTest, MissingTableIsALoadError) {
  ASSERT_EQ(Sql("CREATE TABLE Meta (Name TEXT PRIMARY KEY, Value TEXT);"
                "INSERT INTO Meta VALUES ('Version', '7.00');"),
            "");
  auto list = Fresh();
  const TErrorText error = list->Load();
  // rfind from position 0 checks that the error starts with this text.
  EXPECT_EQ(error.rfind("Error reading Blacklist.db, SQLite code 1 (no such table", 0), 0u)
      << error;
}

TEST_F(BlacklistTest, FailedSaveKeepsTheFileAndTheList) {
  auto list = Fresh();
  ASSERT_EQ(list->Load(), "");
  TErrorText error;
  list->Add(Entry("Bob", "", "", "All", "kept"), error);
  ASSERT_EQ(error, "");
  // The file refuses one row: the whole rewrite is rolled back.
  ASSERT_EQ(Sql("CREATE TRIGGER refuse BEFORE INSERT ON Blacklist WHEN NEW.Note = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'row refused'); END;"),
            "");
  // Add still returns the entry and reports the error text.
  auto refused = list->Add(Entry("Eve", "", "", "All", "refused"), error);
  EXPECT_EQ(error, "Error updating Blacklist.db");
  ASSERT_TRUE(refused);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2026-12-12 20:00|Bob|||All|kept"}));
  EXPECT_TRUE(list->Match("Eve", "1.2.3.4", ""));  // memory keeps the change
  EXPECT_NE(FLog->GetAllErrors().find("Blacklist.db update error, SQLite code"), std::string::npos)
      << FLog->GetAllErrors();

  // A file that can no longer be opened as ours.
  ASSERT_EQ(Sql("DROP TRIGGER refuse; UPDATE Meta SET Value = '6.00';"), "");
  // With the version set to 6.00, Save fails and logs the version error.
  EXPECT_EQ(list->Save(), "Error updating Blacklist.db");
  EXPECT_NE(FLog->GetAllErrors().find("Unexpected Blacklist.db version found: 6.00"),
            std::string::npos);
  ASSERT_EQ(Sql("UPDATE Meta SET Value = '7.00';"), "");
  // Once the version is 7.00 again, Save writes both entries, including the one refused earlier.
  EXPECT_EQ(list->Save(), "");
  EXPECT_EQ(Rows().size(), 2u);
}

}  // namespace
}  // namespace q7
