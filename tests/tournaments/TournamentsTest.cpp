/*
 * Tests the store of tournament definitions in Tournaments.db. It covers creating a new file,
 * loading and saving games, the defaults for missing settings, validation of automatic starts,
 * expired start times, and refusing files of another version or format. Each test works in a fresh
 * temporary folder. It uses the sqlite3 shell through Sql to inspect or plant rows behind the
 * store's back, then calls Load again to see the result.
 */
#include "tournaments/Tournaments.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Json.h"
#include "support/SqliteShell.h"
#include "support/TempDir.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

using test::TTempDir;

// SQL through the sqlite3 command line on the folder's Tournaments.db.
std::string Sql(const TTempDir& dir, const std::string& sql) {
  // A semicolon is appended to end the statement for the shell. The shell's output text is
  // returned and compared as a string.
  return test::Sql(dir, dir.File("Tournaments.db"), sql + ";");
}

// This fails the test only on a failed load and still returns the text, so messages from loads
// that are refused but not failed can be compared.
TErrorText Load(TTournaments& games) {
  const TResult loaded = games.Load();
  EXPECT_FALSE(loaded.Failed()) << loaded.Text();
  return loaded.Text();
}

TEST(TournamentsTest, ANewFolderGetsAnEmptyFileOfOurVersion) {
  TTempDir dir;
  TTournaments games(dir.Path().string());
  EXPECT_EQ(Load(games), "");
  EXPECT_EQ(games.Count(), 0);
  EXPECT_EQ(Sql(dir, "SELECT Value FROM Meta WHERE Name = 'Version';"), "7.00");
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "0");
}

TEST(TournamentsTest, SavedSettingsComeBackAtTheNextLoad) {
  TTempDir dir;
  const std::string description =
      "<h2 class=\"x\">Sonntag</h2>\r\n<a href='/rules'>Règles</a> \\ \"quoted\" 日本語 🂡\t";
  {
    TTournaments games(dir.Path().string());
    ASSERT_EQ(Load(games), "");
    TTrnySettings s;
    s.GameID.Value = "Großes Turnier ♣";
    s.Description.Value = description;
    s.GameType.Value = "Mixed";
    s.MixedList.Value = "Limit Hold'em, Limit Razz";
    s.Seats.Value = "8";
    s.MaxEntrants.Value = "16";
    s.Password.Value = "p|w=1";
    s.BuyIn.Value = "12.50";
    s.StartTime.Value = "2030-06-01 18:30";
    s.Payout.Value = "2-4, 100.00";
    s.PayoutTickets.Value = "Gold1,Silver2";
    s.Note.Value = "note\nline 2";
    ASSERT_TRUE(games.SaveToDB(s));
    // A new GameID adds a second row instead of renaming the first.
    s.GameID.Value = "Second";
    ASSERT_TRUE(games.SaveToDB(s));
  }
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "2");

  TTournaments games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  ASSERT_EQ(games.Count(), 2);
  // The lookup matches here although the case differs from the stored name.
  std::optional<TTournamentConfig> game = games.Find("großes turnier ♣");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->GameID, "Großes Turnier ♣");
  EXPECT_EQ(game->Description, description);
  EXPECT_EQ(game->MixedList, "Limit Hold'em, Limit Razz");
  EXPECT_EQ(game->Password, "p|w=1");
  EXPECT_EQ(game->Seats, 8);
  // Raw amounts carry four decimal places, so 12.50 is 125000.
  EXPECT_EQ(game->BuyIn, Amount::FromRaw(125000));
  EXPECT_EQ(game->StartTime, "2030-06-01 18:30");
  EXPECT_EQ(game->Payout, "2-4, 100.00");
  EXPECT_EQ(game->Note, "note\nline 2");

  TTrnySettings back;
  back.LoadFrom(*game);
  EXPECT_EQ(back.Validate(true), "");

  // The stored record: JSON strings under the storage names, in list order.
  const TPacket record =
      JSONObjectParse(Sql(dir, "SELECT Settings FROM Games WHERE GameID = 'Second'"));
  // All 75 settings are stored as JSON strings, from GameID first to Note last, including defaults
  // such as DisconBank 60.
  ASSERT_EQ(record.Count(), 75u);
  EXPECT_EQ(record.NameAt(0), "GameID");
  EXPECT_EQ(record.ValueAt(0), "Second");
  EXPECT_EQ(record.NameAt(74), "Note");
  EXPECT_EQ(record.Value("BuyIn"), "12.50");
  EXPECT_EQ(record.Value("DisconBank"), "60");
}

TEST(TournamentsTest, MissingNamesTakeTheirDefaultsAndTheRowKeyIsTheName) {
  TTempDir dir;
  TTournaments games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  // The row key Old Event wins over the GameID inside the JSON. The unknown name Retired is
  // ignored, and the unreadable TurnClock falls back to 30.
  Sql(dir,
      "INSERT INTO Games VALUES ('Old Event', "
      "'{\"GameID\":\"Another\",\"Seats\":\"6\",\"Retired\":\"x\",\"TurnClock\":\"abc\"}')");
  // A record that is not JSON still loads, with default settings.
  Sql(dir, "INSERT INTO Games VALUES ('Broken', 'not json at all')");
  // This key differs only in case, so it counts as a duplicate. Old Event keeps the first row's
  // settings (six seats).
  Sql(dir, "INSERT INTO Games VALUES ('OLD EVENT', '{}')");
  ASSERT_EQ(Load(games), "");
  ASSERT_EQ(games.Count(), 2);
  const TTournamentConfig old = *games.Find("Old Event");
  EXPECT_EQ(old.GameID, "Old Event");
  EXPECT_EQ(old.Seats, 6);
  EXPECT_EQ(old.TurnClock, 30);  // unreadable: the default
  EXPECT_EQ(old.StartingChips, 1500);
  EXPECT_EQ(old.Blinds, kTrnyDefaultBlinds);
  EXPECT_TRUE(old.AutoStart);
  EXPECT_EQ(games.Find("Broken")->MaxEntrants, 9);
  std::vector<std::string> names;
  for (const TTournamentConfig& g : games.Games()) names.push_back(g.GameID);
  // Games come back in name order.
  EXPECT_EQ(names, (std::vector<std::string>{"Broken", "Old Event"}));
}

TEST(TournamentsTest, InvalidStoredTournamentsLoadAndStopOnlyAnAutomaticStart) {
  TTempDir dir;
  TTournaments games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  Sql(dir, "INSERT INTO Games VALUES ('Fine', '{}')");
  // Manual is not started automatically, so ValidateAutoStart does not check its settings.
  Sql(dir, "INSERT INTO Games VALUES ('Manual', '{\"AutoStart\":\"No\",\"Seats\":\"12\"}')");
  ASSERT_EQ(Load(games), "");
  EXPECT_EQ(games.ValidateAutoStart(), "");
  // Zed starts automatically by default, and 20 entrants does not fit the default seat count.
  Sql(dir, "INSERT INTO Games VALUES ('Zed', '{\"MaxEntrants\":\"20\"}')");
  ASSERT_EQ(Load(games), "");
  EXPECT_EQ(games.Count(), 3);
  // Only the first error is reported, prefixed with the tournament's name.
  EXPECT_EQ(games.ValidateAutoStart(),
            "Error in tournament Zed: Max entrants must be a multiple of the seats per table "
            "setting");
}

TEST(TournamentsTest, AnAutomaticStartTimeInThePastIsFound) {
  TTempDir dir;
  TTournaments games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  // This is 15 seconds past 18:30.
  const TDateTime now{2030, 6, 1, 18, 30, 15};
  Sql(dir, "INSERT INTO Games VALUES ('None', '{}')");
  Sql(dir, "INSERT INTO Games VALUES ('Now', '{\"StartTime\":\"2030-06-01 18:30\"}')");
  Sql(dir,
      "INSERT INTO Games VALUES ('Manual', "
      "'{\"AutoStart\":\"No\",\"StartTime\":\"2020-01-01 00:00\"}')");
  ASSERT_EQ(Load(games), "");
  // A start in the current minute is not expired, no start time is not expired, and a manual game
  // is skipped however old its time.
  EXPECT_FALSE(games.HasExpiredStartTime(now));
  Sql(dir, "INSERT INTO Games VALUES ('Past', '{\"StartTime\":\"2030-06-01 18:29\"}')");
  ASSERT_EQ(Load(games), "");
  // 18:29 is before 18:30:15, so Past counts as expired.
  EXPECT_TRUE(games.HasExpiredStartTime(now));
}

TEST(TournamentsTest, SaveReplacesAndDeleteRemoves) {
  TTempDir dir;
  TTournaments games(dir.Path().string());
  ASSERT_EQ(Load(games), "");
  TTrnySettings s;
  s.GameID.Value = "T";
  ASSERT_TRUE(games.SaveToDB(s));
  s.Seats.Value = "4";
  // Saving the same GameID again replaces its row, as the count of 1 shows.
  ASSERT_TRUE(games.SaveToDB(s));
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "1");
  EXPECT_NE(Sql(dir, "SELECT Settings FROM Games").find("\"Seats\":\"4\""), std::string::npos);
  EXPECT_TRUE(games.DeleteGame("T", "admin"));
  EXPECT_EQ(Sql(dir, "SELECT count(*) FROM Games"), "0");
  // Vacuum returns empty text when it succeeds.
  EXPECT_EQ(games.Vacuum(), "");
}

TEST(TournamentsTest, AFileThatIsNotOursIsLeftAlone) {
  struct TCase {
    const char* Setup;  // SQL, or nullptr for bytes that are not a database
    const char* Message;
  };
  // A version 6.00 file, a file without a version row, and bytes that are not a database are each
  // refused with a message.
  const TCase cases[] = {
      {"CREATE TABLE Meta (Name TEXT, Value TEXT); INSERT INTO Meta VALUES ('Version', '6.00');"
       "CREATE TABLE Games (GameID TEXT PRIMARY KEY, Settings TEXT);"
       "INSERT INTO Games VALUES ('Old', '{}')",
       "Unexpected Tournaments.db version found: 6.00"},
      {"CREATE TABLE Meta (Name TEXT, Value TEXT); CREATE TABLE Games (GameID TEXT, Settings TEXT);"
       "INSERT INTO Games VALUES ('Old', '{}')",
       "Unknown Tournaments.db format found"},
      {nullptr, "Unknown Tournaments.db format found"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    TTempDir dir;
    if (c.Setup) {
      ASSERT_EQ(Sql(dir, c.Setup), "");
    } else {
      test::WriteFile(dir.File("Tournaments.db"), "These are not the bytes of a database file.");
    }
    // The file's bytes are kept, so the test can check that load, save and delete leave a foreign
    // file unchanged.
    const std::string before = test::ReadFile(dir.File("Tournaments.db"));
    TTournaments games(dir.Path().string());
    EXPECT_EQ(Load(games), c.Message);
    EXPECT_EQ(games.Count(), 0);
    TTrnySettings s;
    s.GameID.Value = "New";
    // After a refused load, saving and deleting both report failure.
    EXPECT_FALSE(games.SaveToDB(s));
    EXPECT_FALSE(games.DeleteGame("Old", "admin"));
    EXPECT_EQ(test::ReadFile(dir.File("Tournaments.db")), before);
  }
}

TEST(TournamentsTest, AFileThatCannotBeOpenedIsFatal) {
  TTempDir dir;
  // A directory at the database path makes opening fail.
  std::filesystem::create_directory(dir.File("Tournaments.db"));
  TTournaments games(dir.Path().string());
  const TResult loaded = games.Load();
  // rfind at position 0 checks that the text begins with the message and the path.
  EXPECT_EQ(loaded.Text().rfind("Error opening database file: " + dir.File("Tournaments.db"), 0),
            0u);
  EXPECT_TRUE(loaded.Failed());
}

}  // namespace
}  // namespace q7
