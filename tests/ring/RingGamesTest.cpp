#include "ring/RingGames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Json.h"
#include "ring/RingSettings.h"
#include "storage/SQLite.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::TTempDir;

// One statement on the folder's RingGames.db; the first column of the first
// row, or "error".
std::string Sql(const TTempDir& dir, const std::string& sql) {
  TSQLiteDB db;
  if (db.Open(dir.File("RingGames.db"), true) != kSQLiteOk) return "error";
  TSQLiteStatement statement;
  if (db.Prepare(sql, statement) != kSQLiteOk) return "error";
  int rc = statement.Step();
  if (rc == kSQLiteRow) return statement.ColumnText(0);
  return rc == kSQLiteDone ? "" : "error";
}

TErrorText Load(TRingGames& games) {
  const TResult loaded = games.Load();
  EXPECT_FALSE(loaded.Failed()) << loaded.Text();
  return loaded.Text();
}

TEST(RingGamesTest, ANewFolderGetsAnEmptyFileOfOurVersion) {
  TTempDir dir;
  TRingGames games(dir.Path().string());
  EXPECT_EQ(Load(games), "");
  EXPECT_EQ(games.Count(), 0);
  EXPECT_EQ(Sql(dir, "SELECT Value FROM Meta WHERE Name = 'Version'"), "7.00");
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "0");
}

TEST(RingGamesTest, SavedSettingsComeBackAtTheNextLoad) {
  TTempDir dir;
  {
    TRingGames games(dir.Path().string());
    ASSERT_EQ(Load(games), "");
    TRingSettings s;
    s.GameID.Value = "Salle Émeraude ♠";
    s.Creator.Value = "admin";
    s.Description.Value =
        "<h2 class=\"x\">Bienvenue</h2>\r\n<a href='/rules'>Règles</a> \\ \"quoted\" 日本語 🂡\t";
    s.GameType.Value = "Mixed";
    s.MixedList.Value = "Limit Hold'em, Pot Limit Omaha";
    s.PrivateGame.Value = "Yes";
    s.Password.Value = "p|w=1";
    s.Seats.Value = "6";
    s.SmallestChip.Value = "0.25";
    s.RakePercent.Value = "5,4,3";
    s.RakeCap.Value = "2.5,2.5";
    s.Note.Value = "note\nline 2";
    ASSERT_TRUE(games.SaveToDB(s));
    s.GameID.Value = "Second";
    ASSERT_TRUE(games.SaveToDB(s));
  }
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "2");

  TRingGames games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  ASSERT_EQ(games.Count(), 2);
  std::optional<TRingGameConfig> game = games.Find("salle émeraude ♠");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->GameID, "Salle Émeraude ♠");
  EXPECT_EQ(
      game->Description,
      "<h2 class=\"x\">Bienvenue</h2>\r\n<a href='/rules'>Règles</a> \\ \"quoted\" 日本語 🂡\t");
  EXPECT_EQ(game->Password, "p|w=1");
  EXPECT_TRUE(game->PrivateGame);
  EXPECT_EQ(game->Seats, 6);
  EXPECT_EQ(game->SmallestChip, Amount::FromRaw(2500));
  EXPECT_EQ(game->RakePercent[8], Amount::FromUnits(3));
  EXPECT_EQ(game->Note, "note\nline 2");

  TRingSettings back;
  back.LoadFrom(*game);
  EXPECT_EQ(back.RakePercent.Value, "5,4,3");
  EXPECT_EQ(back.RakeCap.Value, "2.50");
  EXPECT_EQ(back.MixedList.Value, "Limit Hold'em, Pot Limit Omaha");
  EXPECT_EQ(back.Validate(true), "");

  // The stored record: JSON strings under the property names, in list order.
  const TPacket record =
      JSONObjectParse(Sql(dir, "SELECT Settings FROM Games WHERE GameID = 'Second'"));
  ASSERT_EQ(record.Count(), 49u);
  EXPECT_EQ(record.NameAt(0), "GameID");
  EXPECT_EQ(record.ValueAt(0), "Second");
  EXPECT_EQ(record.Value("Private"), "Yes");
  EXPECT_EQ(record.Value("RakeCap"), "2.5,2.5");  // the text as it was typed
}

TEST(RingGamesTest, TheListIsSortedAndAFindIgnoresCase) {
  TTempDir dir;
  TRingGames games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  TRingSettings s;
  for (const char* name : {"charlie", "Alpha", "bravo"}) {
    s.GameID.Value = name;
    ASSERT_TRUE(games.SaveToDB(s));
  }
  ASSERT_EQ(Load(games), "");
  std::vector<std::string> names;
  for (const TRingGameConfig& game : games.Games()) names.push_back(game.GameID);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "bravo", "charlie"}));
  EXPECT_TRUE(games.Find("BRAVO"));
  EXPECT_FALSE(games.Find("delta"));
}

TEST(RingGamesTest, MissingNamesTakeTheirDefaultsAndTheRowKeyIsTheName) {
  TTempDir dir;
  TRingGames games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  Sql(dir,
      "INSERT INTO Games VALUES ('Old Table', "
      "'{\"GameID\":\"Another Name\",\"Seats\":\"6\",\"Retired\":\"x\",\"TurnClock\":\"abc\"}')");
  Sql(dir, "INSERT INTO Games VALUES ('Broken', 'not json at all')");
  ASSERT_EQ(Load(games), "");
  ASSERT_EQ(games.Count(), 2);
  const TRingGameConfig old = *games.Find("Old Table");
  EXPECT_EQ(old.GameID, "Old Table");
  EXPECT_EQ(old.Seats, 6);
  EXPECT_EQ(old.TurnClock, 30);      // unreadable: the default
  EXPECT_EQ(old.SitoutMinutes, 10);  // absent: the default
  EXPECT_EQ(old.BuyInMax, Amount::FromUnits(2000));
  EXPECT_TRUE(old.AutoStart);
  const TRingGameConfig broken = *games.Find("Broken");
  EXPECT_EQ(broken.Seats, 9);
  EXPECT_EQ(broken.GameType, "No Limit Hold'em");
}

TEST(RingGamesTest, NamesThatDifferOnlyInCaseLoadOnce) {
  TTempDir dir;
  TRingGames games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  Sql(dir, "INSERT INTO Games VALUES ('Table', '{\"Seats\":\"6\"}')");
  Sql(dir, "INSERT INTO Games VALUES ('TABLE', '{\"Seats\":\"7\"}')");
  ASSERT_EQ(Load(games), "");
  EXPECT_EQ(games.Count(), 1);
}

TEST(RingGamesTest, InvalidStoredGamesLoadAndStopOnlyAnAutomaticStart) {
  TTempDir dir;
  TRingGames games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  Sql(dir, "INSERT INTO Games VALUES ('Fine', '{}')");
  Sql(dir, "INSERT INTO Games VALUES ('Manual', '{\"AutoStart\":\"No\",\"Seats\":\"12\"}')");
  ASSERT_EQ(Load(games), "");
  EXPECT_EQ(games.Count(), 2);
  EXPECT_EQ(games.ValidateAutoStart(), "");

  Sql(dir, "INSERT INTO Games VALUES ('Zed', '{\"Seats\":\"12\"}')");
  ASSERT_EQ(Load(games), "");
  EXPECT_EQ(games.Count(), 3);
  EXPECT_EQ(games.ValidateAutoStart(), "Error in ring game Zed: Seat count must be from 2 to 10");
}

TEST(RingGamesTest, SaveReplacesAndDeleteRemoves) {
  TTempDir dir;
  TRingGames games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  TRingSettings s;
  s.GameID.Value = "T";
  ASSERT_TRUE(games.SaveToDB(s));
  s.Seats.Value = "4";
  ASSERT_TRUE(games.SaveToDB(s));
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "1");
  EXPECT_NE(Sql(dir, "SELECT Settings FROM Games").find("\"Seats\":\"4\""), std::string::npos);
  EXPECT_TRUE(games.DeleteGame("T", "admin"));
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "0");
  EXPECT_EQ(games.Vacuum(), "");
}

TEST(RingGamesTest, AFileThatIsNotOursIsLeftAlone) {
  struct TCase {
    const char* Setup;  // SQL, or nullptr for bytes that are not a database
    const char* Message;
  };
  const TCase cases[] = {
      {"CREATE TABLE Meta (Name TEXT, Value TEXT); INSERT INTO Meta VALUES ('Version', '6.00');"
       "CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT);"
       "INSERT INTO Games VALUES ('Old', '{}')",
       "Unexpected RingGames.db version found: 6.00"},
      {"CREATE TABLE Meta (Name TEXT, Value TEXT); CREATE TABLE Games (GameID TEXT, Settings TEXT);"
       "INSERT INTO Games VALUES ('Old', '{}')",
       "Unknown RingGames.db format found"},
      {"CREATE TABLE Other (x TEXT)", "Unknown RingGames.db format found"},
      {nullptr, "Unknown RingGames.db format found"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    TTempDir dir;
    if (c.Setup) {
      TSQLiteDB db;
      ASSERT_EQ(db.Open(dir.File("RingGames.db"), true), kSQLiteOk);
      ASSERT_EQ(db.Exec(c.Setup), kSQLiteOk);
    } else {
      test::WriteFile(dir.File("RingGames.db"), "These are not the bytes of a database file.");
    }
    const std::string before = test::ReadFile(dir.File("RingGames.db"));
    TRingGames games(dir.Path().string());
    EXPECT_EQ(Load(games), c.Message);
    EXPECT_EQ(games.Count(), 0);
    TRingSettings s;
    s.GameID.Value = "New";
    EXPECT_FALSE(games.SaveToDB(s));
    EXPECT_FALSE(games.DeleteGame("Old", "admin"));
    EXPECT_EQ(test::ReadFile(dir.File("RingGames.db")), before);
  }
}

TEST(RingGamesTest, AFileThatCannotBeOpenedIsFatal) {
  TTempDir dir;
  std::filesystem::create_directory(dir.File("RingGames.db"));  // a folder in its place
  TRingGames games(dir.Path().string());
  const TResult loaded = games.Load();
  EXPECT_EQ(loaded.Text().rfind("Error opening database file: " + dir.File("RingGames.db"), 0), 0u);
  EXPECT_TRUE(loaded.Failed());
}

}  // namespace
}  // namespace q7
