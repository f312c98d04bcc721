/*
 * Exercises the SQLite file behind the language strings. Opening a folder creates Language.db with
 * one row per catalogue text, or brings an existing file up to date, restoring rows that are
 * missing and keeping rows for keys the catalogue lacks. Stored columns Lang1 to Lang5 override
 * the defaults, and keys are matched without regard to case. A file of another version or format
 * is reported as a warning and left byte for byte untouched, while edits then live only in memory.
 * Query reads the file over a separate connection and flattens the result into one string for
 * comparison, and each test gets its own temporary folder.
 */
#include "language/LanguageDB.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "language/LanguageStrings.h"
#include "storage/SQLite.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::TTempDir;

// Greek, Cyrillic, Chinese, emoji, a combining mark and a line break.
const char* const kUnicode[] = {
    "Ο παίκτης %1% κερδίζει",
    "Игрок %1% выигрывает",
    "玩家 %1% 赢得 %2%",
    "🂡 Royal 🃏 flush 🎉",
    "e\xCC\x81t\xC3\xA9 <br> \"q\" & <tag>",
    " two\r\nlines ",
};

// Cells are joined by | and each row ends in ;, so two rows of two columns read as "a|b;c|d;".
// Open and prepare failures come back as text, so that they show up in the compared value.
std::string Query(const std::string& path, const std::string& sql) {
  TSQLiteDB db;
  if (db.Open(path, false) != kSQLiteOk) return "open error";
  TSQLiteStatement statement;
  if (db.Prepare(sql, statement) != kSQLiteOk) return "prepare error";
  std::string out;
  while (statement.Step() == kSQLiteRow) {
    for (int i = 0; i < statement.ColumnCount(); ++i)
      out += (i ? "|" : "") + statement.ColumnText(i);
    out += ";";
  }
  return out;
}

class LanguageDBTest : public ::testing::Test {
 protected:
  std::string Path() const { return FDir.File("Language.db"); }

  // A fresh set of strings opened on the folder.
  std::unique_ptr<TLanguageStrings> Open() {
    auto strings = std::make_unique<TLanguageStrings>();
    EXPECT_EQ(strings->Open(FDir.Path().string()).Kind(), rkSuccess);
    return strings;
  }

  TTempDir FDir;
};

TEST_F(LanguageDBTest, ANewFileGetsOneRowPerTextWithEmptyColumns) {
  auto strings = Open();
  EXPECT_TRUE(strings->DB().IsReady());
  // One row per text, 1037 in all; group headings get no rows.
  EXPECT_EQ(Query(Path(), "SELECT count(*) FROM Language"), "1037;");
  // The key followed by five empty language columns prints as the key and five bars.
  EXPECT_EQ(Query(Path(), "SELECT * FROM Language WHERE Property = 'AccountDupeName'"),
            "AccountDupeName|||||;");
  EXPECT_EQ(Query(Path(), "SELECT Value FROM Meta WHERE Name = 'Version'"), "7.00;");
}

TEST_F(LanguageDBTest, StoredTextsComeBackAndUnknownRowsStay) {
  { auto strings = Open(); }
  {
    // The file was created by the earlier open and closed again, so this second connection edits
    // the stored file directly.
    TSQLiteDB db;
    ASSERT_EQ(db.Open(Path(), false), kSQLiteOk);
    // In one batch this changes a column, adds a key the catalogue lacks, drops a known row and
    // renames a row to another case; each change is checked after reopening.
    ASSERT_EQ(db.Exec("UPDATE Language SET Lang3 = 'Passen' WHERE Property = 'TableButtonFold';"
                      "INSERT INTO Language VALUES ('RetiredKey', 'a', 'b', 'c', 'd', 'e');"
                      "DELETE FROM Language WHERE Property = 'DealerPot';"
                      // stored by hand under another case
                      "UPDATE Language SET Property = 'gameyes', Lang1 = 'Ja' "
                      "WHERE Property = 'GameYes'"),
              kSQLiteOk);
  }
  auto strings = Open();
  EXPECT_EQ(strings->Text("TableButtonFold", 3), "Passen");
  // Column 2 was never set, so the default text comes back.
  EXPECT_EQ(strings->Text("TableButtonFold", 2), "Fold");
  // The row stored as gameyes is still found for GameYes.
  EXPECT_EQ(strings->Text("GameYes", 1), "Ja");
  EXPECT_EQ(Query(Path(), "SELECT Lang1 FROM Language WHERE Property = 'RetiredKey'"), "a;");
  // The missing key got its row back.
  EXPECT_EQ(Query(Path(), "SELECT * FROM Language WHERE Property = 'DealerPot'"),
            "DealerPot|||||;");

  // Saving under the catalogue's spelling replaces the hand-made row.
  strings->Find("GameYes")->SetValue(2, "Oui");
  // SetValue only changes memory; SaveSettings writes the entry's row.
  strings->DB().SaveSettings(*strings->Find("GameYes"));
  // LIKE compares ASCII letters without regard to case, so a single result row shows the lowercase
  // row was replaced rather than joined by a second one.
  EXPECT_EQ(Query(Path(), "SELECT * FROM Language WHERE Property LIKE 'gameyes'"),
            "GameYes|Ja|Oui|||;");
}

TEST_F(LanguageDBTest, UnicodeTextsSurviveByteForByte) {
  {
    auto strings = Open();
    // The same entry is pushed for every write, so the saved list holds duplicates.
    std::vector<const TLangVar*> changed;
    int column = 1;
    for (const char* text : kUnicode) {
      TLangVar* entry = strings->Find("DealerWins");
      entry->SetValue(column, text);
      changed.push_back(entry);
      // Cycles through columns 1 to 5. The six texts go to columns 1, 2, 3, 4, 5 and then 1 again,
      // so the sixth text overwrites the first.
      column = column % 5 + 1;
    }
    strings->Find("HHSite")->SetValue(5, kUnicode[0]);
    changed.push_back(strings->Find("HHSite"));
    // An empty error text means success.
    EXPECT_EQ(strings->DB().SaveSettingsList(changed), "");
  }
  auto strings = Open();
  EXPECT_EQ(strings->Text("DealerWins", 1), kUnicode[5]);  // the last write to column 1
  EXPECT_EQ(strings->Find("DealerWins")->Value(2, true), kUnicode[1]);
  EXPECT_EQ(strings->Find("DealerWins")->Value(3, true), kUnicode[2]);
  EXPECT_EQ(strings->Find("DealerWins")->Value(4, true), kUnicode[3]);
  EXPECT_EQ(strings->Find("DealerWins")->Value(5, true), kUnicode[4]);
  EXPECT_EQ(strings->Find("HHSite")->Value(5, true), kUnicode[0]);
}

TEST_F(LanguageDBTest, AWrongVersionKeepsTheDefaultsAndTheFileUntouched) {
  struct TCase {
    const char* Setup;
    const char* Error;
  };
  // One case has a Meta table with another version, and the other has neither expected table.
  const TCase cases[] = {
      {"CREATE TABLE Meta (Name TEXT, Value TEXT); INSERT INTO Meta VALUES ('Version', '6.00');"
       "CREATE TABLE Language (Property TEXT, Lang1 TEXT, Lang2 TEXT, Lang3 TEXT, Lang4 TEXT, "
       "Lang5 TEXT); INSERT INTO Language VALUES ('GameYes', 'Ja', '', '', '', '')",
       "Unexpected Language.db version found: 6.00"},
      {"CREATE TABLE Other (A TEXT)", "Unknown Language.db format found"},
  };
  for (const TCase& c : cases) {
    TTempDir dir;
    const std::string path = dir.File("Language.db");
    {
      TSQLiteDB db;
      ASSERT_EQ(db.Open(path, true), kSQLiteOk);
      ASSERT_EQ(db.Exec(c.Setup), kSQLiteOk);
    }
    // A byte snapshot, taken so that the end of the test can prove nothing was written.
    const std::string before = test::ReadFile(path);
    TLanguageStrings strings;
    const TResult opened = strings.Open(dir.Path().string());
    EXPECT_EQ(opened.Text(), c.Error);
    // The version mismatch is a warning, not a failure.
    EXPECT_TRUE(opened.IsWarning());
    EXPECT_FALSE(strings.DB().IsReady());
    // The built-in default stays in use.
    EXPECT_EQ(strings.Text("GameYes", 1), "Yes");
    strings.Find("GameYes")->SetValue(1, "Si");
    // Saving is still called but must not touch the file; the single save and the list save both
    // pass.
    strings.DB().SaveSettings(*strings.Find("GameYes"));
    const TLangVar* list[] = {strings.Find("GameYes")};
    EXPECT_EQ(strings.DB().SaveSettingsList(list), "");
    EXPECT_EQ(strings.Text("GameYes", 1), "Si");  // kept in memory for the run
    // Vacuum returns an error text instead of acting when no file is open.
    EXPECT_EQ(strings.DB().Vacuum(), "Langauge.db not open");
    EXPECT_EQ(test::ReadFile(path), before);
  }
}

TEST_F(LanguageDBTest, AFolderThatCannotHoldTheFileIsFatal) {
  // The path lies two levels under folders that do not exist. Either the create step or the open
  // step may report it, so both prefixes are accepted.
  const std::string folder = FDir.File("missing/deeper");
  TLanguageStrings strings;
  const TResult opened = strings.Open(folder);
  const TErrorText& error = opened.Text();
  EXPECT_TRUE(error.starts_with("Error creating database file: ") ||
              error.starts_with("Error opening database file: "))
      << error;
  // Unlike a version mismatch, this counts as a failure.
  EXPECT_TRUE(opened.Failed());
}

TEST_F(LanguageDBTest, VacuumAndDownloadLockWorkOnAnOpenFile) {
  auto strings = Open();
  EXPECT_EQ(strings->DB().Vacuum(), "");
  // While the lock is held, a separate connection can still read every row from the file.
  strings->DB().LockDatabase(true);
  // The write-ahead log is folded in: the file alone has every row.
  EXPECT_EQ(Query(Path(), "SELECT count(*) FROM Language"), "1037;");
  strings->DB().LockDatabase(false);
  strings->DB().Close();
  // After Close, Vacuum reports the file as not open.
  EXPECT_EQ(strings->DB().Vacuum(), "Langauge.db not open");
}

}  // namespace
}  // namespace q7
