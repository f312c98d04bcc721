// Thousands of hands of every family through THandPlay on a fake table, with
// random legal and illegal clicks, players who sit out or leave in the
// middle of a hand (a player who folded may leave at once, his seat reset),
// time-outs, time banks and busted players buying in again: after every hand
// the chips are conserved (stacks + house rake + chips of players who left;
// every table rakes 5 % with a cap of 3), no stack is negative or a fraction
// of the smallest chip, the button sits on a seat that was dealt in, and no
// hand stalls (it ends within a bounded number of waits).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "core/GameNames.h"
#include "table/GameRules.h"
#include "table/HandPlay.h"
#include "table/support/HandSoak.h"

namespace q7 {
namespace {

TEST(HandPlaySoakTest, EveryFamilyConservesChipsAndNeverStalls) {
  test::TSoakStats total;
  // Every game type and both mixed forms; about 2000 hands per family.
  for (int index = 0; index < kGameCount; ++index) {
    const std::string game(GameName(index));
    SCOPED_TRACE(game);
    const TGameRules rules = index < kMixableGameCount ? *GameRulesFor(index) : TGameRules();
    const int family = index < kMixableGameCount ? rules.Family : gfHoldem;
    int sameFamily = 0;
    for (int other = 0; other < kMixableGameCount; ++other)
      sameFamily += GameRulesFor(other)->Family == family;
    const int hands = index < kMixableGameCount ? 2000 / sameFamily : 300;
    test::TSoakTable table(game, 20261213u + static_cast<uint32_t>(index));
    for (int hand = 0; hand < hands; ++hand) {
      ASSERT_TRUE(table.PlayOne()) << "hand " << hand << ": " << table.Failure;
    }
    total += table.Stats;
  }
  std::printf(
      "hands %d, not dealt %d, hands shown %d, run twice %d, silent seconds %d, clicks %d, "
      "left %d, left after folding %d, rake %s\n",
      total.Hands, total.NoHand, total.Showdowns, total.RanTwice, total.TimeOuts, total.Clicks,
      total.Left, total.LeftFolded, AmountToStr(total.Rake).c_str());
  EXPECT_GT(total.Hands, 10000);
  EXPECT_GT(total.Showdowns, 500);
  EXPECT_GT(total.TimeOuts, 100);
  EXPECT_GT(total.RanTwice, 10);
  // The chips were conserved with the rake taken into the house.
  EXPECT_GT(total.Rake, Amount());
  EXPECT_GT(total.LeftFolded, 100);
}

}  // namespace
}  // namespace q7
