// PlayerData.db: notes (scrambled on disk, removed when emptied), client
// settings, the transaction history with its switch and its expiry, the
// labels row, and the version check.
#include <gtest/gtest.h>

#include <filesystem>

#include "AccountsFixture.h"
#include "accounts/NoteScramble.h"
#include "accounts/PlayerData.h"
#include "platform/Clock.h"
#include "storage/SQLite.h"

namespace q7::test {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh temporary folder, a manual clock installed as the global clock, and a
// `TPlayerData` opened on that folder; TearDown stops it and then removes the clock.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Folder());
    SetClock(&FClock);
    // An empty string from OpenDB means the file opened, as the version test's error text shows;
    // the ASSERT ends the test at once if it did not.
    ASSERT_EQ(FData.OpenDB(Folder()), "");
  }
  void TearDown() override {
    // Stop drains the write queue (see WritesSurviveAReopen), so nothing queued is left when the
    // test's objects go away.
    FData.Stop();
    SetClock(nullptr);
  }
  // The trailing slash matters because OpenDB and Query append file names such as "PlayerData.db"
  // directly.
  std::string Folder() const { return FDir.File("data") + "/"; }
  // The file's rows for `sql`, read beside the open owner.
  std::vector<std::vector<std::string>> Query(const std::string& sql) {
    // Writes are queued, so Flush comes first; without it this second connection could read the
    // file before the last writes reach it.
    FData.Flush();
    TSQLiteDB db;
    std::vector<std::vector<std::string>> rows;
    EXPECT_EQ(db.Open(Folder() + "PlayerData.db", false), kSQLiteOk);
    TSQLiteStatement s;
    EXPECT_EQ(db.Prepare(sql, s), kSQLiteOk) << db.ErrorMessage();
    while (s.Step() == kSQLiteRow) {
      auto& row = rows.emplace_back();
      // Every column is read as text, so numbers come back as strings.
      for (int i = 0; i < s.ColumnCount(); ++i) row.push_back(s.ColumnText(i));
    }
    return rows;
  }

  // Declaration order is used: FDir is built before FCapture, which takes it, and FData is built
  // last and so destroyed first, before the folder goes.
  TTempDir FDir;
  TLogCapture FCapture{FDir};
  TManualClock FClock;
  TPlayerData FData{5ms};
};

// Every case must decrypt back to itself, including the empty note and multi-byte text. For notes
// of three or more characters, the first three characters must not appear in the stored form.
TEST(NoteScramble, RoundTripsAndHidesTheText) {
  const std::string cases[] = {"", "x", "fish on the river", "Ελληνικά, кириллица, 中文 🂡",
                               std::string(300, 'n')};
  for (const std::string& note : cases) {
    const std::string stored = NoteEncrypt(note);
    EXPECT_EQ(NoteDecrypt(stored), note);
    if (note.size() > 2) {
      EXPECT_EQ(stored.find(note.substr(0, 3)), std::string::npos) << stored;
    }
  }
  // Lines of 76 characters, each ended by CR LF, the last one too when full.
  const std::string long57 = NoteEncrypt(std::string(57, 'a'));  // exactly 76 characters
  EXPECT_EQ(long57.size(), 78u);
  EXPECT_TRUE(long57.ends_with("\r\n"));
  const std::string longer = NoteEncrypt(std::string(300, 'a'));
  // 300 bytes give 400 characters in lines of 76, so the breaks sit at 76, 154, 232 and so on,
  // each 78 apart.
  for (size_t at = 76; at < longer.size(); at += 78) EXPECT_EQ(longer.substr(at, 2), "\r\n");
  // Text that cannot be decoded gives an empty note, not an error.
  EXPECT_EQ(NoteDecrypt("not base64!"), "");
}

// Carol's note has no text but chat "No", so it still has something to keep; only Bob's later save
// is emptied.
TEST_F(PlayerDataTest, NotesAreStoredScrambledAndAnEmptyOneIsRemoved) {
  FData.SaveNote("Alice", "Bob", "3", "Yes", "bluffs every river", true);
  FData.SaveNote("Alice", "Carol", "0", "No", "", true);
  FData.Flush();
  // The result is parallel JSON arrays: index i of Subject, Color, Chat and Note all belong to the
  // same subject.
  TNotesJSON notes = FData.GetNotes("Alice");
  EXPECT_EQ(notes.Count, 2);
  EXPECT_EQ(notes.Subject, R"(["Bob","Carol"])");
  EXPECT_EQ(notes.Color, R"(["3","0"])");
  EXPECT_EQ(notes.Chat, R"(["Yes","No"])");
  EXPECT_EQ(notes.Note, R"(["bluffs every river",""])");
  // The column equals a fresh NoteEncrypt of the same text, so the scramble gives the same output
  // for the same input.
  EXPECT_EQ(Query("SELECT Note FROM Notes WHERE Subject = 'Bob'")[0][0],
            NoteEncrypt("bluffs every river"));
  // Colour 0, chat on and no text: nothing left to keep.
  FData.SaveNote("Alice", "Bob", "0", "Yes", "", true);
  FData.Flush();
  EXPECT_EQ(FData.GetNotes("Alice").Subject, R"(["Carol"])");
  // A player with no notes gets a count of 0, not an error.
  EXPECT_EQ(FData.GetNotes("Nobody").Count, 0);
}

// The labels row is stored like a note under kLabelsSubject. GetNotesAPI leaves it out of Count
// and Subject and returns its JSON array as Labels, with entry 0 the empty placeholder.
TEST_F(PlayerDataTest, LabelsRowGivesTheLabelsWithTheEmptyPlaceholderFirst) {
  FData.SaveNote(
      "Alice", TPlayerData::kLabelsSubject, "0", "No",
      R"(["","Fish","Shark","Nit","Maniac","Rock","Calling station","Reg","Friend","Tilt","Bot"])",
      false);
  FData.SaveNote("Alice", "Bob", "2", "Yes", "x", false);
  FData.Flush();
  TNotesList list = FData.GetNotesAPI("Alice");
  EXPECT_EQ(list.Count, 1);
  EXPECT_EQ(list.Subject, std::vector<std::string>{"Bob"});
  ASSERT_EQ(list.Labels.size(), 11u);
  EXPECT_EQ(list.Labels[0], "");
  EXPECT_EQ(list.Labels[1], "Fish");
  EXPECT_EQ(list.Labels[10], "Bot");
}

// A player without settings reads "{}". A second save replaces the whole object rather than
// merging, so "Sound" is gone.
TEST_F(PlayerDataTest, SettingsAreOneObjectPerPlayer) {
  EXPECT_EQ(FData.GetSettings("Alice"), "{}");
  FData.SaveSettings("Alice", R"({"Deck":"2","Sound":"No"})");
  FData.SaveSettings("Alice", R"({"Deck":"3"})");
  FData.Flush();
  EXPECT_EQ(FData.GetSettings("Alice"), R"({"Deck":"3"})");
  FData.DeleteSettings("Alice");
  FData.Flush();
  EXPECT_EQ(FData.GetSettings("Alice"), "{}");
}

TEST_F(PlayerDataTest, TransactionsFollowTheirSwitchAndExpire) {
  TSettingOverride days(vtDBTransDays, "30");
  FData.AddTransaction("Ünal", "Primary", "-10.00", "90.00", "Ring game buy-in");
  FClock.Advance(1s);
  // This entry is one second newer than the first, which the expiry checks below depend on.
  FData.AddTransaction("bob", "Ticket", "+Sunday", "", "Admin");
  {
    TSettingOverride off(vtDBTransLog, "No");
    // It is added while the log switch is off, so the count below is 2, not 3.
    FData.AddTransaction("bob", "Primary", "5.00", "5.00", "not recorded");
  }
  FData.Flush();
  const std::string from = "2000-01-01 00:00:00", to = "2999-12-31 23:59:59";
  // The wide from/to range takes in any stored time, and an empty player name means every player.
  TTransactionsJSON all = FData.GetTransactions(from, to, "", false);
  EXPECT_EQ(all.Count, 2);
  EXPECT_EQ(all.Currency, R"(["Primary","Ticket"])");
  EXPECT_EQ(all.Change, R"(["-10.00","+Sunday"])");
  // Any letter case of the name finds the player, in any script.
  TTransactionsJSON one = FData.GetTransactions(from, to, " üNAL ", false);
  EXPECT_EQ(one.Count, 1);
  EXPECT_EQ(one.Player, R"(["Ünal"])");
  EXPECT_EQ(one.Balance, R"(["90.00"])");

  // 30 days later the first is one second past the limit, the second just within.
  FClock.Advance(24h * 30);
  FData.ExpireTransactions();
  FData.Flush();
  EXPECT_EQ(FData.GetTransactions(from, to, "", false).Player, R"(["bob"])");
  {
    // A setting of 0 turns expiry off: a further year passes and the remaining entry stays.
    TSettingOverride keep(vtDBTransDays, "0");
    FClock.Advance(24h * 365);
    FData.ExpireTransactions();
    FData.Flush();
    EXPECT_EQ(FData.GetTransactions(from, to, "", false).Count, 1);
  }
  {
    // The largest setting keeps everything (its cut-off is far before any
    // date the clock's time points can hold).
    TSettingOverride keep(vtDBTransDays, "1000000");
    FData.ExpireTransactions();
    FData.Flush();
    EXPECT_EQ(FData.GetTransactions(from, to, "", false).Count, 1);
  }
  // Deleting by player removes bob's remaining entry, leaving none.
  FData.DeleteTransactions("bob");
  FData.Flush();
  EXPECT_EQ(FData.GetTransactions(from, to, "", false).Count, 0);
}

// A second owner opened on the same folder sees the value only if Stop wrote the queued save to
// the file.
TEST_F(PlayerDataTest, WritesSurviveAReopen) {
  FData.SaveSettings("Alice", R"({"Deck":"4"})");
  FData.Stop();  // drains the queue
  TPlayerData again(5ms);
  ASSERT_EQ(again.OpenDB(Folder()), "");
  EXPECT_EQ(again.GetSettings("Alice"), R"({"Deck":"4"})");
}

TEST_F(PlayerDataTest, WrongVersionLeavesTheFileUnready) {
  // The owner is stopped before the file's Meta row is edited through a separate connection.
  FData.Stop();
  {
    TSQLiteDB db;
    ASSERT_EQ(db.Open(Folder() + "PlayerData.db", false), kSQLiteOk);
    ASSERT_EQ(db.Exec("UPDATE Meta SET Value = '6.00' WHERE Name = 'Version'"), kSQLiteOk);
  }
  TPlayerData old(5ms);
  // OpenDB reports the version it found, and the owner stays unready.
  EXPECT_EQ(old.OpenDB(Folder()), "Unexpected PlayerData.db version found: 6.00");
  EXPECT_FALSE(old.Ready());
  // While unready, saves are ignored, reads give empty defaults ("{}" and "[]"), and Vacuum
  // answers with a refusal text.
  old.SaveSettings("Alice", "{}");  // nothing happens
  EXPECT_EQ(old.GetSettings("Alice"), "{}");
  EXPECT_EQ(old.GetNotes("Alice").Subject, "[]");
  EXPECT_EQ(old.Vacuum(), "PlayerData.db not open");
}

}  // namespace
}  // namespace q7::test
