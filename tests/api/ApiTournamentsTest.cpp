// The Tournaments family's live commands through the front door: pause and
// resume by state, the player list and the status summary in both answer
// shapes, the administrator's chat line and opening a table, with their
// refusals.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "core/Json.h"
#include "operations/TourneyOps.h"
#include "operations/TourneyStatusAccess.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnySettings.h"

namespace q7::test {
namespace {

// Adds stored and live tournament lists to the operations fixture and builds the API again over
// them; every test starts with one tournament, "Sunday", made through the API.
class ApiTournamentsTest : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    FStored = std::make_unique<TTournaments>(FDataFolder);
    // The stored list has to load before the operations are pointed at it.
    ASSERT_TRUE(FStored->Load().Succeeded());
    FLive = std::make_unique<TLiveTournaments>(FContext, nullptr);
    FOps.Tournaments = FStored.get();
    FOps.LiveTournaments = FLive.get();
    // The base fixture's API was built before FOps gained the two lists; it is replaced so that
    // the API's services come from the updated operations.
    TApiServices services;
    services.Ops = FOps;
    services.Settings = FSettings.get();
    services.DataFolder = FDataFolder;
    FApi = std::make_unique<TApi>(std::move(services), &FLockout);
    ASSERT_EQ(Text({{"Command", "TournamentsAdd"}, {"Name", "Sunday"}}), "Result=Ok");
  }
  void TearDown() override {
    // Tests leave Sunday playing or paused; it is set to closed before the live list and then the
    // stored list are released, and only then does the base fixture tear down.
    TTournamentTestAccess::SetStatus(*FindTournament(FOps, "Sunday"), tsClosed);
    FLive.reset();
    FStored.reset();
    ApiFixture::TearDown();
  }
  // Builds the text-shape refusal for one error message.
  static std::string Error(const std::string& text) { return "Result=Error\r\nError=" + text; }

  std::unique_ptr<TTournaments> FStored;
  std::unique_ptr<TLiveTournaments> FLive;
};

TEST_F(ApiTournamentsTest, PauseAndResumeAnswerByState) {
  TTournament& t = *FindTournament(FOps, "Sunday");
  // A newly added tournament is not running; a tournament that is registering gets its own,
  // different refusal.
  EXPECT_EQ(Text({{"Command", "TournamentsPause"}, {"Name", "Sunday"}}),
            Error("Tournament is not running"));
  TTournamentTestAccess::SetStatus(t, tsRegistering);
  EXPECT_EQ(Text({{"Command", "TournamentsPause"}, {"Name", "Sunday"}}),
            Error("Tournament cannot be paused during registration"));
  TTournamentTestAccess::SetStatus(t, tsPlaying);
  // With Now=NO and a lower-case name, the pause is accepted but the tournament keeps playing,
  // with a pause marked for after the hand.
  EXPECT_EQ(Text({{"Command", "TournamentsPause"}, {"Name", "sunday"}, {"Now", "NO"}}),
            "Result=Ok");
  EXPECT_EQ(t.Status(), tsPlaying);
  EXPECT_TRUE(t.PauseAfterHand());
  // Without Now the pause takes effect at once and the status becomes paused.
  EXPECT_EQ(Text({{"Command", "TournamentsPause"}, {"Name", "Sunday"}}), "Result=Ok");
  EXPECT_EQ(t.Status(), tsPaused);
  // A second pause is refused, here in the JSON shape.
  EXPECT_EQ(Text({{"Command", "TournamentsPause"}, {"Name", "Sunday"}, {"JSON", "yes"}}),
            "{\"Result\":\"Error\",\"Error\":\"Tournament is already paused\"}");
  EXPECT_EQ(Text({{"Command", "TournamentsResume"}, {"Name", "Sunday"}}), "Result=Ok");
  EXPECT_EQ(t.Status(), tsPlaying);
  // Resume on a tournament that is playing again is refused.
  EXPECT_EQ(Text({{"Command", "TournamentsResume"}, {"Name", "Sunday"}}),
            Error("Tournment is not paused"));
  EXPECT_EQ(Text({{"Command", "TournamentsResume"}, {"Name", "Monday"}}),
            Error("Tournament not found"));
}

TEST_F(ApiTournamentsTest, PlayingAndStatsInBothShapes) {
  // A tournament that has not started has Number and Count 0 and an empty Time; the JSON shape
  // adds one empty array for each per-player field.
  EXPECT_EQ(Text({{"Command", "TournamentsPlaying"}, {"Name", "Sunday"}}),
            "Result=Ok\r\nNumber=0\r\nTime=\r\nCount=0\r\n");
  EXPECT_EQ(Text({{"Command", "TournamentsPlaying"}, {"Name", "Sunday"}, {"JSON", "yes"}}),
            "{\"Result\":\"Ok\",\"Number\":0,\"Time\":\"\",\"Count\":0,\"Player\":[],"
            "\"Table\":[],\"Seat\":[],\"Chips\":[],\"Rebuys\":[],\"AddOns\":[],\"Rank\":[],"
            "\"NoShow\":[],\"Away\":[]}");
  // Parsed back from JSON, the empty Payout array shows as the text "[]".
  const TPacket stats =
      JSONObjectParse(Text({{"Command", "TournamentsStats"}, {"Name", "Sunday"}, {"JSON", "yes"}}));
  EXPECT_EQ(stats.Value("Time"), "");
  EXPECT_EQ(stats.Value("LevelNumber"), "0");
  EXPECT_EQ(stats.Value("Payouts"), "0");
  EXPECT_EQ(stats.Value("Payout"), "[]");
  // The text shape is checked only at its start and end, which are the parts these values decide.
  const std::string text = Text({{"Command", "TournamentsStats"}, {"Name", "Sunday"}});
  EXPECT_TRUE(text.starts_with("Result=Ok\r\nNumber=0\r\nTime=\r\nLevelNumber=0\r\n")) << text;
  EXPECT_TRUE(text.ends_with("Prizepool=0\r\nPayouts=0\r\n")) << text;
  EXPECT_EQ(Text({{"Command", "TournamentsStats"}, {"Name", "Nowhere"}}),
            Error("Tournament not found"));
  // An empty name finds no tournament, just as an unknown one does.
  EXPECT_EQ(Text({{"Command", "TournamentsPlaying"}, {"Name", ""}}), Error("Tournament not found"));
}

TEST_F(ApiTournamentsTest, MessageAndOpenRefusals) {
  // Each case is a whole parameter list; the loop builds the packet the way Call does, adding the
  // right password itself.
  const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, std::string>>
      cases = {
          {{{"Command", "TournamentsMessage"}, {"Name", "Sunday"}, {"Message", "  "}},
           "Message parameter missing"},
          {{{"Command", "TournamentsMessage"}, {"Name", "Nowhere"}, {"Message", "Hi"}},
           "Tournament not found"},
          {{{"Command", "TournamentsOpen"}, {"Name", "Sunday"}}, "No player specified"},
          {{{"Command", "TournamentsOpen"}, {"Name", "Sunday"}, {"Player", "Ann"}},
           "Player Ann not logged in"},
      };
  // A missing Player is refused before any lookup; a named player who is not logged in is refused
  // by name.
  for (const auto& [params, error] : cases) {
    TPacket p;
    for (const auto& [name, value] : params) p.Add(name, value);
    p.Add("Password", "secret");
    EXPECT_EQ(FApi->ProcessAPI(p, "10.1.1.1", "").Text, Error(error)) << error;
  }
  // "*" addresses every tournament, and "SUNDAY" finds Sunday, because names are matched without
  // case.
  EXPECT_EQ(Text({{"Command", "TournamentsMessage"}, {"Name", "*"}, {"Message", "Hello"}}),
            "Result=Ok");
  EXPECT_EQ(Text({{"Command", "TournamentsMessage"}, {"Name", "SUNDAY"}, {"Message", "Hello"}}),
            "Result=Ok");
}

// A kept player list in the API's two shapes: the lines as they stand, or
// one array per field with texts quoted.
TEST(ApiNumberedLines, TextLinesOrOneArrayPerField) {
  // Holds numbered fields for two players and two unnumbered ones, Time and Count; Add takes
  // numbers as well as texts.
  TPacket kept;
  kept.Add("Time", "0:12").Add("Player1", "Ann").Add("Chips1", 1500).Add("Player2", "Bob");
  kept.Add("Chips2", "Finished").Add("Count", 2);
  const std::vector<TApiList::TField> fields = {{"Player", true}, {"Chips", true}};
  TApiAnswer text(false);
  // In the text shape every line of kept is written in its order, Time and Count included,
  // although they are not among the fields.
  WriteNumberedLines(text, kept, 2, fields);
  EXPECT_EQ(APIOk(text),
            "Result=Ok\r\nTime=0:12\r\nPlayer1=Ann\r\nChips1=1500\r\nPlayer2=Bob\r\n"
            "Chips2=Finished\r\nCount=2\r\n");
  TApiAnswer json(true);
  WriteNumberedLines(json, kept, 2, fields);
  // In JSON only the listed fields appear, each gathered over numbers 1 and 2 into one array; Time
  // and Count are left out, and 1500 comes out as the quoted text "1500".
  EXPECT_EQ(APIOk(json),
            "{\"Result\":\"Ok\",\"Player\":[\"Ann\",\"Bob\"],\"Chips\":[\"1500\",\"Finished\"]}");
}

}  // namespace
}  // namespace q7::test
