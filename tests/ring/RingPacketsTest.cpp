/*
 * Checks the free functions that turn a ring table's config, seats and hand state into what
 * clients and consoles receive. These are the table view, the lobby row, the player, waiting,
 * balance and info lists, per-seat statistics, the information pane, short game names and stake
 * banners. Texts come through TTextReaders, which look up settings in a map and language strings
 * in TLanguageStrings. The fixture fills a six-seat table mid-hand, and each test changes the
 * config or seats before rebuilding a packet. Output is compared as JSON or as single values.
 */
#include "ring/RingPackets.h"

#include <gtest/gtest.h>

#include <map>

#include "core/Json.h"
#include "language/LanguageStrings.h"

namespace q7::test {
namespace {

using namespace std::chrono;

// A six-seat No Limit Hold'em table mid-hand: seat 1 Ann (cards not shown),
// seat 2 empty, seat 3 reserved for Bob, seat 4 "Cé<b>" sitting out for
// 75 minutes, seat 5 Dan who has shown his cards, seat 6 empty.
class RingPacketsTest : public ::testing::Test {
 protected:
  // FConfig and FSeats are declared before FInput, so they exist when it is built from them. Tests
  // change FConfig and FSeats later and see the change in the packets.
  RingPacketsTest() : FInput{FConfig, FSeats} {
    FConfig.GameID = "Alpha \"1\"";
    FConfig.Description = "Friday game";
    FConfig.GameType = "No Limit Hold'em";
    FConfig.Seats = 6;
    FConfig.SmallBlind = Amount::FromUnits(5);
    FConfig.BigBlind = Amount::FromUnits(10);
    FConfig.BuyInMin = Amount::FromUnits(200);
    FConfig.BuyInMax = Amount::FromUnits(1000);
    FConfig.RunItTwice = true;
    FConfig.PrimaryCurrency = true;
    FInput.CurrentGame = FConfig.GameType;
    FInput.Dealer = 5;
    FInput.Turn = 1;
    // A fixed Now keeps the away times stable: a sit-out start 75 minutes earlier always shows as
    // 1:15.
    FInput.Now = system_clock::time_point(hours(500000));
    auto& ann = FSeats[0];
    ann.Status = ssPlaying;
    ann.Player = "Ann";
    ann.Avatar = 3;
    ann.AvatarCrc = "00C0FFEE";
    ann.Title = "Pro";
    // 9875000 raw shows as 987.50, so 10000 raw make one unit; the ante of 5000 raw later shows as
    // 0.50.
    ann.Chips = Amount::FromRaw(9875000);
    ann.Bet = Amount::FromUnits(10);
    ann.TimeBank = 60;
    ann.Action = paBB;
    // Seven card slots per seat, with 0 for none.
    ann.Cards = {14, 27, 0, 0, 0, 0, 0};
    ann.RunTwice = true;
    ann.Net = Amount::FromUnits(-12);
    auto& bob = FSeats[2];
    bob.Status = ssReserved;
    bob.Player = "Bob";
    bob.Action = paReserved;
    bob.SitoutStart = FInput.Now - minutes(1);
    auto& ce = FSeats[3];
    ce.Status = ssSitOut;
    ce.Player = "Cé<b>";
    ce.Location = "Zürich \\ \"CH\"";
    ce.Chips = Amount::FromUnits(50);
    ce.Action = paSit;
    ce.SitoutStart = FInput.Now - minutes(75);
    auto& dan = FSeats[4];
    dan.Status = ssPlaying;
    dan.Player = "Dan";
    dan.Chips = Amount::FromUnits(400);
    dan.Bet = Amount::FromUnits(5);
    dan.Cards = {40, 41, 0, 0, 0, 0, 0};
    dan.Show = true;
    FInput.Pots[0] = Amount::FromUnits(30);
    FInput.Board = {2, 15, 28, 0, 0};
    FInput.Waiting = {"Eve", "Fay"};
    // An unknown setting reads as "", the same as an unset one.
    FTexts.Setting = [this](std::string_view key) {
      auto it = FSettings.find(std::string(key));
      return it == FSettings.end() ? std::string() : it->second;
    };
    FTexts.LangText = [this](std::string_view key, int language) {
      return FStrings.Text(key, language);
    };
  }

  static std::string Json(const TPacket& packet) { return JSONObject(packet); }

  TRingGameConfig FConfig;
  TTableSeats FSeats;
  TRingPacketInput FInput;
  std::map<std::string, std::string> FSettings = {
      {"RunTwiceIcon", "Yes"}, {"ClientNetChips", "Yes"}, {"FormatPrimary", "$%1%"}};
  TLanguageStrings FStrings;
  TTextReaders FTexts;
};

// Ann's unshown cards come out as 53 while Dan's shown 40 and 41 appear. Empty seats get "" in the
// arrays where an occupied seat would show 0. Total is the pot plus the bets on the table: 30 + 10
// + 5 = 45. Only Cé, sitting out, has an away time.
TEST_F(RingPacketsTest, TablePacketHidesUnshownCardsAndFillsEmptySeats) {
  EXPECT_EQ(
      Json(RingTablePacket(FInput, FTexts)),
      R"J({"Password":"No","Seats":6,"Dealer":5,"Special":0,"Turn":1,"Straddle":"No","RunItTwice":"Yes","Game":"holdem",)J"
      R"J("Avatar":[3,"",0,0,0,""],"AvatarCrc":["00C0FFEE","","","","",""],"Player":["Ann","","Bob","Cé<b>","Dan",""],)J"
      R"J("Title":["Pro","","","","",""],"Level":["","","","","",""],"Custom":["","","","","",""],)J"
      R"J("RealName":["","","","","",""],"Gender":["","","","","",""],"Location":["","","","Zürich \\ \"CH\"","",""],)J"
      R"J("Action":[4,0,13,16,0,0],"Chips":[987.50,"",0,50,400,""],"Time":[60,0,0,0,0,0],)J"
      R"J("Away":["","","","1:15","",""],"Bet":[10,"",0,0,5,""],"Twice":["Yes","No","No","No","No","No"],"Bounty":[0,0,0,0,0,0],)J"
      R"J("Card1":[53,"",0,0,40,""],"Card2":[53,"",0,0,41,""],"Card3":[0,"",0,0,0,""],"Card4":[0,"",0,0,0,""],)J"
      R"J("Card5":[0,"",0,0,0,""],"Card6":[0,"",0,0,0,""],"Card7":[0,"",0,0,0,""],)J"
      R"J("Pot":[30,0,0,0,0,0,0,0,0],"Total":45,"Board":[2,15,28,0,0],"Board2":[0,0,0,0,0]})J");
}

// In stud, cards 1, 2 and 7 stay hidden and cards 3 to 6 are shown. The first three characters of
// each array are enough to tell the two apart.
TEST_F(RingPacketsTest, StudHidesOnlyTheDownCards) {
  FConfig.GameType = FInput.CurrentGame = "Limit Stud";
  FSeats[0].Cards = {1, 2, 3, 4, 5, 6, 7};
  const TPacket packet = RingTablePacket(FInput, FTexts);
  std::string cards;
  for (int c = 1; c <= 7; ++c) cards += packet.Value("Card" + std::to_string(c)).substr(0, 3);
  EXPECT_EQ(cards, "[53[53[3,[4,[5,[6,[53");
  EXPECT_EQ(packet.Value("Game"), "\"stud\"");
}

// A password on a private game shows as "Yes+". Without a password, a play permission shows as
// "Perm", and an observe permission as well shows as "Perm+". Players counts the reserved Bob,
// giving 4, and Waiting counts Eve and Fay. Language 2 takes its own game name.
TEST_F(RingPacketsTest, LobbyRowPerLanguage) {
  FStrings.Find("GameNoLimitHoldem")->SetValue(2, "NL Texas");
  FConfig.Password = "x";
  FConfig.PrivateGame = true;
  FConfig.Ante = Amount::FromRaw(5000);
  EXPECT_EQ(
      Json(RingLobbyPacket(FInput, 0, FTexts)),
      R"J({"ID":"Alpha \"1\"","Game":"NL Hold'em","GameIndex":2,"Primary":"Yes","Seats":6,"StartCode":"No",)J"
      R"J("StakesLo":5,"StakesHi":10,"Ante":0.50,"BuyinMin":200,"BuyinMax":1000,"Players":4,"Waiting":2,)J"
      R"J("Password":"Yes+","VisPerm":""})J");
  EXPECT_EQ(RingLobbyPacket(FInput, 2, FTexts).Value("Game"), "\"NL Texas\"");
  FConfig.Password.clear();
  FConfig.PermPlay = "vip";
  EXPECT_EQ(RingLobbyPacket(FInput, 0, FTexts).Value("Password"), "\"Perm\"");
  FConfig.PermObserve = "gold";
  EXPECT_EQ(RingLobbyPacket(FInput, 0, FTexts).Value("Password"), "\"Perm+\"");
}

// Limit games and all-limit mixes show the small and big bets, 10/20. A mix that includes a
// pot-limit game shows the blinds, 5/10.
TEST_F(RingPacketsTest, LobbyStakesByGame) {
  struct TCase {
    const char* Game;
    const char* Mixed;
    const char* Lo;
    const char* Hi;
  };
  FConfig.SmallBet = Amount::FromUnits(10);
  FConfig.BigBet = Amount::FromUnits(20);
  for (const TCase& c :
       {TCase{"Limit Omaha", "", "10", "20"}, TCase{"Pot Limit 6+Hold'em", "", "0", "0"},
        TCase{"Mixed", "Limit Razz, Limit Stud", "10", "20"},
        TCase{"Mixed", "Limit Razz, Pot Limit Omaha", "5", "10"}}) {
    FConfig.GameType = c.Game;
    FConfig.MixedList = c.Mixed;
    const TPacket packet = RingLobbyPacket(FInput, 0, FTexts);
    EXPECT_EQ(packet.Value("StakesLo"), c.Lo) << c.Game << c.Mixed;
    EXPECT_EQ(packet.Value("StakesHi"), c.Hi) << c.Game << c.Mixed;
  }
}

// Only occupied or reserved seats are listed, so the count is 4. Seat numbers count from 1 and
// away times are in minutes. With ClientNetChips off, Net entries become "".
TEST_F(RingPacketsTest, PlayerWaitBalanceAndInfoLists) {
  EXPECT_EQ(
      Json(RingPlayerPacket(FInput, FTexts)),
      R"J({"Command":"PlayerInfo","Table":"Alpha \"1\"","Type":"R","Count":4,)J"
      R"J("Player":["Ann","Bob","Cé<b>","Dan"],"Chips":[987.50,0,50,400],"Net":[-12,0,0,0]})J");
  FSettings["ClientNetChips"] = "No";
  EXPECT_EQ(RingPlayerPacket(FInput, FTexts).Value("Net"), R"J(["","","",""])J");
  EXPECT_EQ(
      Json(RingWaitPacket(FInput)),
      R"J({"Command":"Waiting","Table":"Alpha \"1\"","Type":"R","Count":2,"Wait":["Eve","Fay"]})J");
  EXPECT_EQ(RingBalancePacket(FInput).Join("|"), "Ann=987.50|Bob=0|Cé<b>=50|Dan=400");
  EXPECT_EQ(RingPlayerInfo(FInput).Join("|"),
            "Player1=Ann|Seat1=1|Chips1=987.50|Net1=-12|Away1=0|"
            "Player2=Bob|Seat2=3|Chips2=0|Net2=0|Away2=0|"
            "Player3=Cé<b>|Seat3=4|Chips3=50|Net3=0|Away3=75|"
            "Player4=Dan|Seat4=5|Chips4=400|Net4=0|Away4=0|Count=4");
}

// Flops seen is 10 of 30 flop hands, 33.3%. Pots won is 7 of 40 hands, 17.5%. 125 minutes shows as
// 2:05. Seat 5 has no hands, so the flop line is left out and the share is 0.0%.
TEST_F(RingPacketsTest, StatisticsAlignTheirValues) {
  auto& ann = FSeats[0];
  ann.Hands = 40;
  ann.FlopHands = 30;
  ann.Flops = 10;
  ann.Wins = 7;
  ann.RebuyCount = 1;
  ann.StartTime = FInput.Now - minutes(125);
  EXPECT_EQ(Json(RingPlayerStats(FInput, 1, 0, FTexts)),
            R"J({"Command":"PlayerStats","Table":"Alpha \"1\"","Type":"R","Count":6,"Line":[)J"
            R"J("Hands dealt:  40","Flops seen:   10\/30 (33.3%)","Pots won:     7 (17.5%)",)J"
            R"J("Net chips:    -12","Time:         2:05","Rebuys:       1"]})J");
  // No hands yet: no flop line, a share of 0.0.
  EXPECT_EQ(
      RingPlayerStats(FInput, 5, 0, FTexts).Value("Line"),
      R"J(["Hands dealt:  0","Pots won:     0 (0.0%)","Net chips:    0","Time:         0:00","Rebuys:       0"])J");
}

// Equal rake for every player count shrinks to one "2+ players" line. The buy-in uses the
// FormatPrimary pattern. The run-it-twice line adds "+ Icon" because RunTwiceIcon is on. Observe
// reads Yes because only a play permission is set.
TEST_F(RingPacketsTest, InformationPane) {
  FConfig.RakePercent.fill(Amount::FromUnits(5));
  FConfig.RakeCap.fill(Amount::FromUnits(3));
  FConfig.TurnClock = 20;
  FConfig.BankClock = 60;
  FConfig.BankReset = 10;
  FConfig.SitoutMinutes = 15;
  FConfig.PermPlay = "vip";
  const std::vector<std::string> lines =
      JSONArrayParse(RingInfoPacket(FInput, 0, FTexts).Value("Line"));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Table name:             Alpha \"1\"",
                       "Type:                   Ring Game",
                       "Game:                   NL Hold'em",
                       "Permissions:",
                       "  Visible:              Yes",
                       "  Play:                 vip",
                       "  Observe:              Yes",
                       "  Player chat:          Yes",
                       "  Observer chat:        Yes",
                       "Seats:                  6",
                       "Buy in:                 $200 - $1000",
                       "Blinds:                 5/10",
                       "Ante:                   0",
                       "Smallest chip:          1",
                       "Straddle:               No",
                       "Run-it-twice:           Yes + Icon",
                       "Rake:",
                       "  2+ players:           5% (3 cap)",
                       "Turn clock:             20 seconds",
                       "Time bank:              60 seconds (10 hand reset)",
                       "Disconnect protection:  0 seconds",
                       "Max sitout:             15 minutes",
                       "Rathole wait:           0 minutes",
                   }));
}

// Rake entry i applies to i + 2 players. Lines go up to the last count whose rate or cap differs,
// which here is the cap at 5 players. The rest fall under "6+ players". With no rake at all there
// is a single "None" line.
TEST_F(RingPacketsTest, RakeLinesUpToTheLastChange) {
  // Collects the pane's lines from the one starting with "Rake" up to, but not including, the turn
  // clock line.
  auto rakeLines = [&] {
    std::vector<std::string> rake;
    bool in = false;
    for (auto& line : JSONArrayParse(RingInfoPacket(FInput, 0, FTexts).Value("Line"))) {
      if (line.starts_with("Turn clock")) break;
      if (line.starts_with("Rake")) in = true;
      if (in) rake.push_back(line);
    }
    return rake;
  };
  EXPECT_EQ(rakeLines(), std::vector<std::string>{"Rake:                   None"});
  FConfig.RakePercent.fill(Amount::FromUnits(5));
  FConfig.RakePercent[0] = Amount();          // nothing heads-up
  FConfig.RakeCap[3] = Amount::FromUnits(2);  // capped at 5 players only
  EXPECT_EQ(rakeLines(),
            (std::vector<std::string>{
                "Rake:", "  2 players:            0% (no cap)",
                "  3 players:            5% (no cap)", "  4 players:            5% (no cap)",
                "  5 players:            5% (2 cap)", "  6+ players:           5% (no cap)"}));
}

// The short type and limit are read from the game name, with Courchevel counted as omaha5 and
// Mixed giving "error" and no limit. ShortMix joins one letter per listed game.
TEST_F(RingPacketsTest, ShortNamesAndStakes) {
  struct TCase {
    const char* Game;
    const char* Type;
    const char* Limit;
  };
  for (const TCase& c :
       {TCase{"Cap Limit 6+Hold'em", "holdem", "cap"}, TCase{"Limit Omaha Hi-Lo", "omaha", "fixed"},
        TCase{"Pot Limit Omaha-5", "omaha5", "pot"}, TCase{"No Limit Courchevel", "omaha5", "no"},
        TCase{"Limit Omaha-6", "omaha6", "fixed"}, TCase{"Limit Razz", "razz", "fixed"},
        TCase{"Limit Stud Hi-Lo", "stud", "fixed"}, TCase{"Mixed", "error", ""}}) {
    EXPECT_EQ(ShortType(c.Game), c.Type) << c.Game;
    EXPECT_EQ(ShortLimit(c.Game), c.Limit) << c.Game;
  }
  EXPECT_EQ(ShortMix(""), "");
  EXPECT_EQ(ShortMix("Limit Hold'em, Pot Limit Omaha, Limit Razz, Limit Stud, No Limit Courchevel"),
            "horso");

  // 25000/50000 shortens to 25K/50K on the banner. An ante is added as a third figure, and limit
  // games show their bets instead of the blinds. The hand history prints full numbers and names
  // the ante only while it is nonzero.
  FConfig.SmallBlind = Amount::FromUnits(25000);
  FConfig.BigBlind = Amount::FromUnits(50000);
  EXPECT_EQ(GetStakesBanner(FConfig, "No Limit Hold'em"), "25K/50K");
  FConfig.Ante = Amount::FromUnits(5000);
  EXPECT_EQ(GetStakesBanner(FConfig, "Pot Limit 6+Hold'em"), "0/0/5000");
  FConfig.SmallBet = Amount::FromUnits(2);
  FConfig.BigBet = Amount::FromUnits(4);
  EXPECT_EQ(GetStakesBanner(FConfig, "Limit Hold'em"), "2/4/5000");
  EXPECT_EQ(GetHHStakes(FConfig, "Limit Hold'em", 0, FTexts), "Stakes 2/4 Ante 5000");
  FConfig.Ante = Amount();
  EXPECT_EQ(GetHHStakes(FConfig, "No Limit Hold'em", 0, FTexts), "Blinds 25000/50000");
}

}  // namespace
}  // namespace q7::test
