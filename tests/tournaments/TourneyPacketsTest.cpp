/*
 * Checks the lobby texts and packets that TourneyPackets builds from a TTourneyLobbyInput: the
 * status texts, the lobby line, the info pane, the player and waiting lists, and the name=value
 * lists with their stack figures. The fixture fills one input with a nine-seat sit & go and wires
 * the text readers, so settings are looked up in FSettings and language texts in FStrings.
 * Playing() turns that input into a run in progress. Each test edits FIn or a copy of it, calls
 * one builder, and then compares packet values. Those values come back as JSON text, and the info
 * pane's rows are parsed out of its "Line" array by Lines().
 */
#include "tournaments/TourneyPackets.h"

#include <gtest/gtest.h>

#include <map>

#include "core/DateTime.h"
#include "core/Json.h"
#include "language/LanguageStrings.h"

namespace q7::test {
namespace {

// A player still seated. Chips and LastChips both take the given count, NoShow is cleared, and the
// seat defaults to 1.
TTourneyPlayer In(const std::string& name, int64_t chips, int table, int seat = 1) {
  TTourneyPlayer p;
  p.Player = name;
  p.Chips = p.LastChips = chips;
  p.TableNum = table;
  p.SeatNum = seat;
  p.NoShow = false;
  return p;
}

// A finisher at the given place. A removed one keeps 1500 chips and any other has none; those
// chips show up in the info pane as "Removed: 1 (1500 chips)".
TTourneyPlayer Out(const std::string& name, int place, bool removed = false) {
  TTourneyPlayer p;
  p.Player = name;
  p.Place = place;
  p.Removed = removed;
  p.Chips = removed ? 1500 : 0;
  return p;
}

// A nine-seat No Limit Hold'em sit & go: 100+10, the default payouts of a
// small field, three levels.
class TourneyPacketsTest : public ::testing::Test {
 protected:
  TourneyPacketsTest() {
    TTournamentConfig& c = FIn.Config;
    // The quotes in the ID make every packet that carries it show them escaped as \" in the
    // expected JSON.
    c.GameID = "Sunday \"9\"";
    c.Description = "Nine-seat sit & go";
    c.Seats = 9;
    c.MaxEntrants = 9;
    c.StartFull = true;
    c.BuyIn = Amount::FromUnits(100);
    c.EntryFee = Amount::FromUnits(10);
    // The on-demand status text reads this count back as "starts with 4 regs".
    c.MinPlayers = 4;
    // Three levels, so the info pane's level table has rows 1 to 3.
    c.Blinds = "10/20/0, 15/30/0, 25/50/5";
    // One range per entrant band. With nine seats the 11-20 band can never be chosen, and the
    // payout table leaves it blank.
    c.Payout = "2-4, 100.00|5-7, 65.00, 35.00|8-10, 50.00, 30.00, 20.00|11-20, 45.00, 28.00, "
               "17.00, 10.00";
    FIn.Status = tsRegistering;
    // A key missing from FSettings reads as empty text. SitAndGoTab drives the lobby line's "SnG"
    // field, as the variant that sets it to "No" shows.
    FTexts.Setting = [this](std::string_view key) {
      auto it = FSettings.find(std::string(key));
      return it == FSettings.end() ? std::string() : it->second;
    };
    // Language texts come from FStrings for the language index the builder passes; these tests use
    // 0.
    FTexts.LangText = [this](std::string_view key, int language) {
      return FStrings.Text(key, language);
    };
  }

  // A run in play: 12 entrants, 3 still in (two with equal stacks), Dan out
  // in 4th, Eve removed as a no-show.
  void Playing() {
    FIn.Status = tsPlaying;
    FIn.Entrants = 12;
    // Bob and cat hold equal stacks, so their ranks (2 and 3) follow name order, with Bob ahead of
    // cat.
    FIn.Players = {In("Ann", 9000, 1, 3), In("Bob", 4000, 2, 5), In("cat", 4000, 1, 7)};
    FIn.Remaining = 3;
    FIn.Finished = {Out("Eve", 5, true), Out("Dan", 4)};
    FIn.NoShowCount = 1;
    // The per-table counts that TourneyPlayerCounts writes out as "[2,1]".
    FIn.TableCounts = {2, 1};
    // 75 minutes is the "1:15" that the Time fields show.
    FIn.StartMinutes = 75;
    // The prize figures are set on the input as they stand; the info pane and status list are
    // expected to give back 1100, 715 and 385 unchanged.
    FIn.Prizes.Pool = Amount::FromUnits(1100);
    FIn.Prizes.PrizePlaces = 2;
    FIn.Prizes.Prizes = {Amount::FromUnits(715), Amount::FromUnits(385)};
  }

  // Each item of the JSON array in "Line" is one row of the info pane, taken as plain text.
  std::vector<std::string> Lines(const TPacket& info) {
    std::vector<std::string> lines;
    for (const auto& item : JSONArrayParse(info.Value("Line"))) lines.push_back(item);
    return lines;
  }

  TTourneyLobbyInput FIn;
  std::map<std::string, std::string> FSettings = {{"SitAndGoTab", "Yes"},
                                                  {"FormatPrimary", "$%1%"}};
  TLanguageStrings FStrings;
  TTextReaders FTexts;
};

TEST_F(TourneyPacketsTest, StatusTexts) {
  struct TCase {
    const char* Name;
    TTrnyStatus Status;
    std::function<void(TTourneyLobbyInput&)> Set;
    std::string Starts, Sort;
    bool Running;
  };
  // StartsSort writes counts as fixed eight-digit hex, so a text sort orders them like numbers: 4
  // becomes 00000004 and 12 becomes 0000000C. It also drops the " late" tag. A leading "*" marks
  // the last run, and only the playing and break cases count as running.
  const TCase cases[] = {
      {"offline", tsClosed, nullptr, "Offline", "Offline", false},
      {"closing", tsClosing, nullptr, "Closing...", "Closing...", false},
      {"start time", tsRegistering,
       [](TTourneyLobbyInput& in) { in.Config.StartTime = "2026-05-01 20:00"; }, "Time", "Time",
       false},
      {"when full", tsRegistering, nullptr, "@ starts when full", "@ starts when full", false},
      {"on demand", tsRegistering,
       [](TTourneyLobbyInput& in) {
         // StartFull is cleared as well, which leaves StartOnDemand as the only start rule set.
         in.Config.StartFull = false;
         in.Config.StartOnDemand = true;
       },
       "@ starts with 4 regs", "@ starts with 00000004 regs", false},
      {"manual", tsRegistering, [](TTourneyLobbyInput& in) { in.Config.StartFull = false; },
       "@ manual start", "@ manual start", false},
      {"starting, late", tsStarting,
       [](TTourneyLobbyInput& in) {
         in.Entrants = 12;
         in.LateRegPeriod = true;
       },
       "Starting: 12 late", "Starting: 0000000C", false},
      {"paused", tsPaused, nullptr, "Paused", "Paused", false},
      {"resetting", tsResetting, nullptr, "Completed/Resetting", "Completed/Resetting", false},
      {"playing", tsPlaying,
       [](TTourneyLobbyInput& in) {
         in.Entrants = 12;
         in.Remaining = 5;
       },
       "Playing: 5/12", "Playing: 00000005/0000000C", true},
      {"last run on break, late", tsBreak,
       [](TTourneyLobbyInput& in) {
         in.Entrants = 12;
         in.Remaining = 12;
         in.LastGame = true;
         in.LateRegPeriod = true;
       },
       "*Playing: 12/12 late", "*Playing: 0000000C/0000000C", true},
  };
  // Each case works on its own copy of FIn, so one case's edits never reach the next.
  for (const TCase& c : cases) {
    TTourneyLobbyInput in = FIn;
    in.Status = c.Status;
    if (c.Set) c.Set(in);
    const TTourneyStatusText s = TourneyStatus(in, 0, FTexts);
    EXPECT_EQ(s.Starts, c.Starts) << c.Name;
    EXPECT_EQ(s.StartsSort, c.Sort) << c.Name;
    EXPECT_EQ(s.Running, c.Running) << c.Name;
    const TPacket line = TourneyLobbyPacket(in, 0, FTexts);
    // The lobby line must carry the same Starts text, JSON-quoted, and Running as "Yes" or "No".
    EXPECT_EQ(line.Value("Starts"), JSONQuote(c.Starts)) << c.Name;
    EXPECT_EQ(line.Value("Running"), c.Running ? "\"Yes\"" : "\"No\"") << c.Name;
  }
}

TEST_F(TourneyPacketsTest, LobbyLineFields) {
  // Two waiting entries become "Reg":2. A nonzero StartCode goes out only as "StartCode":"Yes",
  // never as the number itself.
  FIn.Waiting = {{"Ann", false}, {"Bob", true}};
  FIn.Config.StartCode = 77;
  const TPacket line = TourneyLobbyPacket(FIn, 0, FTexts);
  EXPECT_EQ(JSONObject(line),
            R"({"ID":"Sunday \"9\"","SnG":"Yes","Game":"NL Hold'em","GameIndex":2,)"
            R"("Primary":"Yes","Shootout":"No","Buyin":100,"EntryFee":10,"Rebuy":"",)"
            R"("Reentry":"","Ticket":"","TS":9,"PreReg":"No","Reg":2,"Max":9,)"
            R"("Starts":"@ starts when full","StartsSort":"@ starts when full","StartMin":0,)"
            R"("StartTime":"No","StartCode":"Yes","Running":"No","Tables":0,"Password":"No",)"
            R"("VisPerm":""})");
}

// Each case changes one config field on a copy and checks the single lobby-line field it affects.
// For example, MaxRebuys of -1 gives "+R", a required ticket "+T", an optional one ",T", and a
// private password "Yes+".
TEST_F(TourneyPacketsTest, LobbyLineVariants) {
  struct TCase {
    const char* Name;
    std::function<void(TTournamentConfig&)> Set;
    const char* Field;
    std::string Value;
  };
  const TCase cases[] = {
      {"no sit & go tab", nullptr, "SnG", "\"No\""},
      {"rebuys", [](TTournamentConfig& c) { c.MaxRebuys = -1; }, "Rebuy", "\"+R\""},
      {"re-entries", [](TTournamentConfig& c) { c.MaxReentries = 2; }, "Reentry", "\"+r\""},
      {"ticket required",
       [](TTournamentConfig& c) {
         c.Ticket = "Gold";
         c.TicketRequired = true;
       },
       "Ticket", "\"+T\""},
      {"ticket optional", [](TTournamentConfig& c) { c.Ticket = "Gold"; }, "Ticket", "\",T\""},
      {"password", [](TTournamentConfig& c) { c.Password = "pw"; }, "Password", "\"Yes\""},
      {"private",
       [](TTournamentConfig& c) {
         c.Password = "pw";
         c.Private = true;
       },
       "Password", "\"Yes+\""},
      {"register permission", [](TTournamentConfig& c) { c.PermRegister = "vip"; }, "Password",
       "\"Perm\""},
      {"register and observe permissions",
       [](TTournamentConfig& c) {
         c.PermRegister = "vip";
         c.PermObserve = "fans";
       },
       "Password", "\"Perm+\""},
      {"visible permission", [](TTournamentConfig& c) { c.PermVisible = "club"; }, "VisPerm",
       "\"club\""},
  };
  for (const TCase& c : cases) {
    TTourneyLobbyInput in = FIn;
    if (c.Set) c.Set(in.Config);
    // This case changes a setting rather than the config. The setting is put back after every case
    // so that later cases see "Yes" again.
    if (std::string(c.Name) == "no sit & go tab") FSettings["SitAndGoTab"] = "No";
    EXPECT_EQ(TourneyLobbyPacket(in, 0, FTexts).Value(c.Field), c.Value) << c.Name;
    FSettings["SitAndGoTab"] = "Yes";
  }
}

TEST_F(TourneyPacketsTest, StartTimeGoesOutInUTC) {
  FIn.Config.StartTime = "2026-05-01 20:00";
  const TPacket line = TourneyLobbyPacket(FIn, 0, FTexts);
  // The expected value runs the same local time through LocalToUTCText, so the check does not
  // depend on the machine's time zone.
  EXPECT_EQ(line.Value("StartTime"), JSONQuote(LocalToUTCText("2026-05-01 20:00", 16)));
  EXPECT_EQ(line.Value("Starts"), "\"Time\"");
}

TEST_F(TourneyPacketsTest, PayoutsOfANineSeatSitAndGoStopAtItsSize) {
  const std::vector<std::string> lines = Lines(TourneyInfoPacket(FIn, 0, FTexts));
  // Captions in the payout and level tables are padded to ten columns, so "2-4" is followed by
  // seven blanks.
  const auto header = std::find(lines.begin(), lines.end(), "Entrants   Payouts (%)");
  ASSERT_NE(header, lines.end());
  EXPECT_EQ(header[1], "2-4       100.00");
  EXPECT_EQ(header[2], "5-7       65.00 35.00");
  EXPECT_EQ(header[3], "8-10      50.00 30.00 20.00");
  EXPECT_EQ(header[4], "");  // 11-20 cannot happen with nine entrants
  EXPECT_EQ(header[5], "Level     Stakes ");
  EXPECT_EQ(header[6], "1         10/20/0 ");
  EXPECT_EQ(header[8], "3         25/50/5 ");
  // The level rows end the pane, which leaves nothing after level 3.
  EXPECT_EQ(header + 9, lines.end());
}

TEST_F(TourneyPacketsTest, InfoPaneAlignsItsValues) {
  const TPacket info = TourneyInfoPacket(FIn, 0, FTexts);
  EXPECT_EQ(info.Value("Command"), "\"TableInfo\"");
  EXPECT_EQ(info.Value("Table"), "\"\"");
  EXPECT_EQ(info.Value("Type"), "\"T\"");
  EXPECT_EQ(info.Value("Desc"), "\"Nine-seat sit & go\"");
  const std::vector<std::string> lines = Lines(info);
  EXPECT_EQ(info.Value("Count"), std::to_string(lines.size()));
  // Every value starts in one column: the widest caption + two blanks.
  const std::string first = lines[0];
  const size_t column = first.find("Sunday");
  ASSERT_NE(column, std::string::npos);
  for (const std::string& want : {std::string("Buy in:"), std::string("Start when full:")}) {
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.starts_with(want); });
    ASSERT_NE(it, lines.end()) << want;
    // Something must follow the caption, and it must begin exactly at that column.
    EXPECT_NE(it->find_first_not_of(' ', want.size()), std::string::npos);
    EXPECT_EQ(it->find_first_not_of(' ', want.size()), column) << *it;
  }
  // Returns everything from the value column onward on the first row that starts with the caption,
  // or "(none)" when no row does.
  auto valueOf = [&](const std::string& caption) {
    for (const std::string& l : lines)
      if (l.starts_with(caption)) return l.substr(column);
    return std::string("(none)");
  };
  EXPECT_EQ(valueOf("Buy in:"), "$100+10");
  EXPECT_EQ(valueOf("Type:"), "Freezeout");
  EXPECT_EQ(valueOf("Start when full:"), "Yes");
  EXPECT_EQ(valueOf("Start on demand:"), "No");
  EXPECT_EQ(valueOf("Late registration:"), "No");
  // Late registration is off, so the pane has no penalty row at all.
  EXPECT_EQ(valueOf("Late penalty"), "(none)");
  EXPECT_EQ(valueOf("Break:"), "No");
  EXPECT_EQ(valueOf("Entrants:"), "(none)");  // before the start
}

// In play, the pane gains the run's figures: the entrant count, removed players with their chips,
// the pool and each paid place, and a count of TicketPrizes. The payout-by-entrants table is gone.
TEST_F(TourneyPacketsTest, InfoPaneWhilePlayingShowsTheRun) {
  Playing();
  FIn.TicketPrizes = {"Gold"};
  const std::vector<std::string> lines = Lines(TourneyInfoPacket(FIn, 0, FTexts));
  auto find = [&](const std::string& start) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.starts_with(start); });
  };
  ASSERT_NE(find("Entrants:"), lines.end());
  EXPECT_TRUE(find("Entrants:")->ends_with(" 12"));
  EXPECT_TRUE(find("Removed:")->ends_with(" 1 (1500 chips)"));
  EXPECT_TRUE(find("Prize pool:")->ends_with(" $1100"));
  EXPECT_TRUE(find("Place #1:")->ends_with(" $715"));
  EXPECT_TRUE(find("Place #2:")->ends_with(" $385"));
  EXPECT_TRUE(find("Tickets paid:")->ends_with(" 1"));
  EXPECT_EQ(find("Entrants   Payouts"), lines.end());
}

// A mixed game adds a Game column. The games rotate level by level from MixedList, starting again
// after three. Limit games double the first two stakes and keep the third: level 3's 25/50/5
// becomes 50/100/5 for Limit Razz, while PL Omaha keeps 15/30/0.
TEST_F(TourneyPacketsTest, MixedBlindTableShowsTheGamesInTurn) {
  FIn.Config.GameType = "Mixed";
  FIn.Config.MixedList = "Limit Hold'em, Pot Limit Omaha, Limit Razz";
  FIn.Config.Blinds = "10/20/0, 15/30/0, 25/50/5, 50/100/10";
  const std::vector<std::string> lines = Lines(TourneyInfoPacket(FIn, 0, FTexts));
  const auto header = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("Level     "); });
  ASSERT_NE(header, lines.end());
  EXPECT_EQ(*header, "Level     Stakes                   Game");
  EXPECT_EQ(header[1], "1         20/40/0                  Limit Hold'em");
  EXPECT_EQ(header[2], "2         15/30/0                  PL Omaha");
  EXPECT_EQ(header[3], "3         50/100/5                 Limit Razz");
  EXPECT_EQ(header[4], "4         100/200/10               Limit Hold'em");
  // The games list numbers each game and names it in its short form.
  const auto games = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("  2:"); });
  ASSERT_NE(games, lines.end());
  EXPECT_TRUE(games->ends_with("PL Omaha"));
}

// Players still in come first, ordered by chips. Finishers follow in list order, with "Removed" or
// "Finished" in place of chips, a blank table, and their place as their rank.
TEST_F(TourneyPacketsTest, PlayerListRanksPlayersThenFinishers) {
  Playing();
  const TPacket packet = TourneyPlayerPacket(FIn, FTexts);
  EXPECT_EQ(JSONObject(packet),
            R"({"Command":"PlayerInfo","Table":"Sunday \"9\"","Type":"T","SnG":"Yes",)"
            R"("Time":"1:15","Count":5,"Player":["Ann","Bob","cat","Eve","Dan"],)"
            R"("TNum":[1,2,1,"",""],"Chips":[9000,4000,4000,"Removed","Finished"],)"
            R"("Rank":[1,2,3,5,4]})");
  // Name lookup ignores case, so "CAT" finds cat, and an unknown name gets rank 0.
  EXPECT_EQ(TourneyPlayerRank(FIn, "CAT"), 3);
  EXPECT_EQ(TourneyPlayerRank(FIn, "Dan"), 4);
  EXPECT_EQ(TourneyPlayerRank(FIn, "Zed"), 0);
  EXPECT_EQ(TourneyPlayerRanks(FIn).Join("|"), "Ann=1|Bob=2|cat=3|Eve=5|Dan=4");
}

TEST_F(TourneyPacketsTest, NameValueListsAndStatistics) {
  Playing();
  FIn.Level = 3;
  FIn.LevelSecondsRaw = 125;
  // Fields are numbered 1 to Count in the player list's order. A finisher gets table 0 and a word
  // in place of chips.
  const TPacket info = TourneyPlayerInfo(FIn);
  EXPECT_EQ(info.Value("Time"), "1:15");
  EXPECT_EQ(info.Value("Player2"), "Bob");
  EXPECT_EQ(info.Value("Table2"), "2");
  EXPECT_EQ(info.Value("Seat2"), "5");
  EXPECT_EQ(info.Value("Rank3"), "3");
  EXPECT_EQ(info.Value("Chips4"), "Removed");
  EXPECT_EQ(info.Value("Table4"), "0");
  EXPECT_EQ(info.Value("Rank5"), "4");
  EXPECT_EQ(info.Value("Count"), "5");
  const TTourneyStacks stacks = TourneyStackStats(FIn);
  EXPECT_EQ(stacks.Largest, 9000);
  EXPECT_EQ(stacks.Smallest, 4000);
  // The average is taken over players in play only and rounded down: (9000+4000+4000)/3 is
  // 5666.67, which gives 5666.
  EXPECT_EQ(stacks.Average, 5666);
  const TPacket status = TourneyStatusInfo(FIn);
  EXPECT_EQ(status.Join("|"),
            "Time=1:15|LevelNumber=3|LevelSeconds=125|Entrants=12|LateRegs=0|Playing=3|"
            "Removed=1|Rebuys=0|AddOns=0|Smallest=4000|Average=5666|Largest=9000|"
            "Prizepool=1100|Payouts=2|Payout1=715|Payout2=385");
  EXPECT_EQ(TourneyPlayerCounts(FIn), "[2,1]");
  FIn.Players.clear();
  // With nobody in play the stack figures fall back to 0.
  EXPECT_EQ(TourneyStackStats(FIn).Largest, 0);
}

TEST_F(TourneyPacketsTest, WaitingListMarksStartNowVotes) {
  // A player who voted to start now is listed with " *" after the name.
  FIn.Waiting = {{"Ann", false}, {"Bob", true}};
  EXPECT_EQ(JSONObject(TourneyWaitPacket(FIn, FTexts)),
            R"({"Command":"Waiting","Table":"Sunday \"9\"","Type":"T","SnG":"Yes","Count":2,)"
            R"("LateReg":"No","Wait":["Ann","Bob *"]})");
}

}  // namespace
}  // namespace q7::test
