// Shootout tournaments played on their real tables under the manual clock,
// down to the winner: no table is ever balanced, each plays down to one
// player and waits, and when every table has its winner the winners sit
// anew at random on as few tables as they fill, with the starting chips, at
// level 1, round after round. After every pass of every table nobody sits
// twice or is lost and the chips in play are those the round began with; at
// the end every place was paid once, the last round's players took the top
// places, and the money adds up to the cent.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "tournaments/support/ManyTablesFixture.h"

namespace q7::test {
namespace {

struct TShootoutCase {
  int Entrants, Seats, Rounds;
};

class TourneyTableShootoutTest : public ManyTablesFixture,
                                 public ::testing::WithParamInterface<TShootoutCase> {
 protected:
  // The rounds begun after the first.
  int RoundsStarted() const {
    const std::vector<std::string> lines = FTourney->DealerLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("new shootout round") != std::string::npos;
    }));
  }
  void CountChat(int& wins, int& moves) {
    for (const std::string& line : FBots.Of("Chat")) {
      wins += line.find("wins shootout table") != std::string::npos;
      moves += line.find(" moved to Table ") != std::string::npos;
    }
    FBots.Clear();
  }
  std::map<std::string, int> TablesOfPlayers() const {
    std::map<std::string, int> tables;
    for (const TTourneyPlayer& p : FTourney->PlayerList()) tables[p.Player] = p.TableNum;
    return tables;
  }
};

TEST_P(TourneyTableShootoutTest, TablesPlayDownToOneAndTheWinnersMeetRoundAfterRound) {
  const TShootoutCase c = GetParam();
  TTournamentConfig config = Config();
  config.Shootout = true;
  config.LevelDuration = 1;  // the level has moved on when a round ends
  TTournament& t = StartBig(c.Entrants, c.Seats, config);
  // Two folders heads-up would trade blinds for ever at the last level.
  for (auto& [player, style] : FBots.Style)
    if (style == "fold") style = "call";
  std::mt19937 random(5);
  std::vector<size_t> order(FTables.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  int64_t roundChips = int64_t{c.Entrants} * 1000;
  int rounds = 1, passes = 0, hands = 0;
  // Each table of a round but the last names its winner; a winner seated
  // at another table than his last is announced there as moved.
  int tables = static_cast<int>(FTables.size()), winsExpected = 0, wins = 0;
  int movesExpected = 0, moves = 0;
  int resetFrom = 0;  // the highest level a new round started again from
  std::vector<std::string> lastRound;
  while (t.Status() == tsPlaying && !HasFailure()) {
    ASSERT_LT(++passes, 20000) << "no winner after " << hands << " hands";
    std::shuffle(order.begin(), order.end(), random);
    for (size_t i : order) {
      TTourneyTable& table = *FTables[i];
      const std::map<std::string, int> before = TablesOfPlayers();
      const int level = t.Figures().Level;
      std::map<int, int> counts;
      for (const auto& [player, number] : before) ++counts[number];
      if (table.PlayOneHand() == hoPlayed) ++hands;
      // The tables seat a new round's players at their next pass.
      if (RoundsStarted() == rounds - 1)
        FPassed.insert(table.TableNum());
      else
        FPassed.clear();
      int64_t chips = 0;
      CheckPlaces(chips, true);
      ASSERT_FALSE(HasFailure());
      const std::map<std::string, int> after = TablesOfPlayers();
      if (RoundsStarted() == rounds - 1) {
        // Within a round nobody changes tables; a winner leaves his own
        // when every table has one.
        for (const auto& [player, number] : after) {
          const int was = before.at(player);
          ASSERT_TRUE(number == was || (number == 0 && counts[was] == 1))
              << player << " went from table " << was << " to " << number;
        }
        if (!after.empty()) {
          ASSERT_EQ(chips, roundChips);
        }
      } else {
        // A new round: only the winners are left, each of them was alone
        // at his table (or had left it), and they sit round the fewest
        // tables with the starting chips at level 1.
        ASSERT_EQ(RoundsStarted(), rounds);
        ++rounds;
        const int remaining = static_cast<int>(after.size());
        winsExpected += tables;
        tables = (remaining + c.Seats - 1) / c.Seats;
        std::map<int, int> seated;
        for (const auto& [player, number] : after) {
          const int was = before.at(player);
          EXPECT_TRUE(was == 0 || counts[was] == 1) << player << " did not win his table";
          ASSERT_GE(number, 1);
          ASSERT_LE(number, tables);
          ++seated[number];
        }
        for (const auto& [number, count] : seated)
          EXPECT_LE(count, (remaining + tables - 1) / tables) << "table " << number;
        EXPECT_EQ(t.Figures().Level, 1);
        resetFrom = std::max(resetFrom, level);
        roundChips = int64_t{remaining} * 1000;
        ASSERT_EQ(chips, roundChips);
        lastRound.clear();
        for (const auto& [player, number] : after) lastRound.push_back(player);
        for (const TTourneyPlayer& p : t.PlayerList()) movesExpected += p.TableNum != p.TableLast;
      }
      t.ServiceQueue();
      t.PlayPass();
      if (t.Status() != tsPlaying) break;
    }
    CountChat(wins, moves);
  }
  // A table whose winner left it announces his new table at its next pass,
  // even once the run is over.
  for (const auto& table : FTables) EXPECT_EQ(table->PlayOneHand(), hoClosing);
  CountChat(wins, moves);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(t.Status(), tsResetting);
  EXPECT_EQ(rounds, c.Rounds);
  EXPECT_EQ(wins, winsExpected);
  EXPECT_EQ(moves, movesExpected);
  EXPECT_GT(movesExpected, 0);
  EXPECT_GT(resetFrom, 1);
  ExpectEveryPlacePaid(c.Entrants);
  // The last round's players finish at the top.
  for (const TTourneyPlayer& p : t.FinishedList()) {
    const bool final = std::count(lastRound.begin(), lastRound.end(), p.Player) > 0;
    EXPECT_EQ(final, p.Place <= static_cast<int>(lastRound.size())) << p.Player << " " << p.Place;
  }
}

// 27 on three tables of 9 meet at one table; 30 on ten tables of 3 go on
// to four tables, then two, then one.
INSTANTIATE_TEST_SUITE_P(Rounds, TourneyTableShootoutTest,
                         ::testing::Values(TShootoutCase{27, 9, 2}, TShootoutCase{30, 3, 4}),
                         [](const ::testing::TestParamInfo<TShootoutCase>& test) {
                           return std::to_string(test.param.Entrants) + "PlayersAtTablesOf" +
                                  std::to_string(test.param.Seats);
                         });

}  // namespace
}  // namespace q7::test
