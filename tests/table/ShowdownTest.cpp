/*
 * Checks PlanShowdown and AllInShowdown. PlanShowdown takes the seats, the number of pots, the
 * last aggressor (-1 when nobody bet) and the first to act. It returns whether the showdown is
 * contested, the order in which seats show, and the seats offered a choice to show or muck.
 * AllInShowdown decides whether the hands are turned over because betting can no longer go on.
 */
#include "table/Showdown.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// The fields in order are holds cards, has chips left, the last pot the seat may win, and whether
// it already chose to show or muck. Folded is all false and zero.
TShowdownSeat Holds(int eligible, bool chips = true, bool chose = false) {
  return {true, chips, eligible, chose};
}
TShowdownSeat Folded() {
  return {};
}

struct TPlanCase {
  const char* Name;
  std::vector<TShowdownSeat> Seats;
  int Pots;
  int LastAggressor;
  int FirstToAct;
  bool Contested;
  std::vector<int> ShowOrder;
  std::vector<int> Offered;
};

// In the side-pot row, seat 1 is the only one eligible for pot 2, but it still leads because it
// was the last aggressor. Seat 0 follows.
TEST(ShowdownTest, PlanTable) {
  const TPlanCase cases[] = {
      {"the last aggressor shows first, then clockwise",
       {Holds(1), Folded(), Holds(1), Holds(1)},
       1,
       2,
       1,
       true,
       {2, 3, 0},
       {}},
      {"nobody bet on the river: clockwise from the first to act",
       {Holds(1), Holds(1), Folded(), Holds(1)},
       1,
       -1,
       3,
       true,
       {3, 0, 1},
       {}},
      {"an aggressor who folded later does not lead",
       {Holds(1), Folded(), Holds(1)},
       1,
       1,
       2,
       true,
       {2, 0},
       {}},
      {"everyone else folded: the winner may show or muck",
       {Folded(), Holds(1), Folded()},
       1,
       1,
       0,
       false,
       {},
       {1}},
      {"a winner who already chose is not asked again",
       {Folded(), Holds(1, true, true), Folded()},
       1,
       1,
       0,
       false,
       {},
       {}},
      {"a contested main pot makes the side pot's only player show too",
       {Holds(1, false), Holds(2), Folded()},
       2,
       1,
       0,
       true,
       {1, 0},
       {}},
  };
  for (const TPlanCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TShowdownPlan plan = PlanShowdown(c.Seats, c.Pots, c.LastAggressor, c.FirstToAct);
    EXPECT_EQ(plan.Contested, c.Contested);
    EXPECT_EQ(plan.ShowOrder, c.ShowOrder);
    EXPECT_EQ(plan.Offered, c.Offered);
  }
  // With no seats, nobody shows.
  EXPECT_TRUE(PlanShowdown({}, 1, -1, 0).ShowOrder.empty());
}

TEST(ShowdownTest, AllInShowdownTurnsTheHandsOver) {
  const TShowdownSeat oneWithChips[] = {Holds(1, false), Holds(1, true), Folded()};
  // The hands turn over when at most one holder still has chips, but a single holder alone gives
  // no showdown.
  EXPECT_TRUE(AllInShowdown(oneWithChips));
  const TShowdownSeat noneWithChips[] = {Holds(1, false), Holds(1, false)};
  EXPECT_TRUE(AllInShowdown(noneWithChips));
  const TShowdownSeat twoWithChips[] = {Holds(1, false), Holds(1), Holds(1)};
  EXPECT_FALSE(AllInShowdown(twoWithChips));
  const TShowdownSeat alone[] = {Holds(1, false), Folded()};
  EXPECT_FALSE(AllInShowdown(alone));
}

}  // namespace
}  // namespace q7
