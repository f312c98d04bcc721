// A large tournament played on its real tables under the manual clock,
// down to its winner: every table balances itself before its hands, moves
// its players to the smallest table and closes when the players fit on
// fewer tables, until the final table. After every hand at every table no
// player sits twice or is lost, the chips in play stay those of the
// entrants, the table that played obeyed the levelling rule, and the button
// never stopped on a player newly seated at its table; at the end every
// place was paid once and the money adds up.
#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "tournaments/support/ManyTablesFixture.h"

namespace q7::test {
namespace {

using TourneyTableBalancingTest = ManyTablesFixture;

TEST_F(TourneyTableBalancingTest, ThousandEntrantsPlayDownToTheFinalTableAndItsWinner) {
  constexpr int kEntrants = 1000, kSeats = 10;
  TTournament& t = StartBig(kEntrants, kSeats);
  std::mt19937 random(11);
  int hands = 0, passes = 0, closed = 0;
  std::vector<size_t> order(FTables.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  while (t.Status() == tsPlaying && !HasFailure()) {
    ASSERT_LT(++passes, 5000) << "no winner after " << hands << " hands";
    std::shuffle(order.begin(), order.end(), random);
    for (size_t i : order) {
      TTourneyTable& table = *FTables[i];
      const std::map<int, int> before = Counts();
      const int remainingBefore = t.PlayersRemaining();
      FBots.Before[table.ID()] = table.Seated();
      FBots.ButtonSettled.erase(table.ID());
      const THandOutcome outcome = table.PlayOneHand();
      const bool first = FPassed.insert(table.TableNum()).second;
      if (outcome == hoPlayed) {
        ++hands;
        // After its first hand the button goes to a player who sat here
        // before this pass.
        ASSERT_TRUE(FBots.ButtonSettled.count(table.ID()));
        if (!first) {
          EXPECT_TRUE(FBots.ButtonSettled[table.ID()]) << table.ID() << " hand " << hands;
        }
        // Levelling: unless the players fit on fewer tables, this table kept
        // no more than its share or one more than the smallest other table.
        const std::map<int, int> after = Counts();
        const int tables = static_cast<int>(before.size());
        const int out = remainingBefore - t.PlayersRemaining();
        if (tables >= 2 && (remainingBefore + kSeats - 1) / kSeats >= tables &&
            after.count(table.TableNum())) {
          int smallest = kSeats + 1;
          for (const auto& [number, count] : after)
            if (number != table.TableNum()) smallest = std::min(smallest, count);
          const int kept = after.at(table.TableNum()) + out;
          EXPECT_TRUE(kept <= remainingBefore / tables || kept <= smallest + 1)
              << table.ID() << " kept " << kept << ", smallest " << smallest;
        }
      }
      if (before.count(table.TableNum()) && !Counts().count(table.TableNum())) ++closed;
      int64_t chips = 0;
      CheckPlaces(chips);
      if (HasFailure()) break;
      if (t.PlayersRemaining() > 0) {
        ASSERT_EQ(chips, int64_t{kEntrants} * 1000);
      }
      t.ServiceQueue();
      t.PlayPass();
      if (t.Status() != tsPlaying) break;
    }
    FBots.Clear();
  }
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(t.Status(), tsResetting);
  EXPECT_GE(closed, 99);
  ExpectEveryPlacePaid(kEntrants);
  std::cout << "hands: " << hands << ", passes: " << passes << "\n";
}

}  // namespace
}  // namespace q7::test
