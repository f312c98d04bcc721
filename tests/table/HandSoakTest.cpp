// Thousands of random hands of every game through the betting, pot and award
// pieces, with random legal and illegal clicks and time-outs: after every
// hand the chips are conserved (stacks + house rake), no stack is negative or
// a fraction of the smallest chip, the button and blinds sit on playing
// seats, and no betting round stalls. Players sit out, come back, wait for
// the big blind and bust and buy in again as the hands go on.
#include <gtest/gtest.h>

#include <cstdio>

#include "table/support/RandomHand.h"

namespace q7 {
namespace {

TEST(HandSoakTest, EveryGameConservesChipsAndNeverStalls) {
  std::mt19937 random(20261213);
  int cancelled = 0, sidePots = 0, ranTwice = 0, showdowns = 0, splits = 0, ignored = 0,
      actions = 0;
  const Amount chips[] = {Amount::FromUnits(1), Amount::FromRaw(500)};  // 1 and 0.05
  for (int game = 0; game < kMixableGameCount; ++game) {
    for (const Amount chip : chips) {
      testing::TRandomTable table;
      table.Rules = *GameRulesFor(game);
      SCOPED_TRACE(std::string(table.Rules.Name) + " chip " + std::to_string(chip.Raw()));
      table.Stakes.SmallestChip = chip;
      table.Stakes.SmallBlind = chip;
      table.Stakes.BigBlind = chip * 2;
      table.Stakes.SmallBet = chip * 2;
      table.Stakes.BigBet = chip * 4;
      table.Stakes.Ante = chip;
      table.Stakes.AnteAll = game % 3 == 0;
      table.Stakes.BringIn = chip;
      table.Stakes.CapLimit = chip * 60;
      table.Rake = {Amount::FromUnits(5), chip * 3};
      const int seats = 2 + game % 9;
      Amount total;
      for (int s = 0; s < seats; ++s) {
        table.Stacks.push_back(chip * (1 + static_cast<int64_t>(random() % 200)));
        total += table.Stacks.back();
      }
      for (int hand = 0; hand < 150; ++hand) {
        const testing::THandStats stats = testing::PlayRandomHand(random, table);
        ASSERT_FALSE(stats.Stalled) << "hand " << hand;
        ASSERT_FALSE(stats.NegativeStack) << "hand " << hand;
        ASSERT_FALSE(stats.BadBlinds) << "hand " << hand;
        cancelled += stats.Cancelled;
        sidePots += stats.Pots > 1;
        ranTwice += stats.RanTwice;
        showdowns += stats.Showdown;
        splits += stats.Split;
        ignored += stats.Ignored;
        actions += stats.Actions;
        Amount now = table.House;
        for (const Amount stack : table.Stacks) {
          ASSERT_EQ(stack.Raw() % chip.Raw(), 0) << "hand " << hand;
          now += stack;
        }
        ASSERT_EQ(now, total) << "hand " << hand;
        // Busted players buy in again now and then.
        for (Amount& stack : table.Stacks)
          if (stack.IsZero() && random() % 2 == 0) {
            stack = chip * (1 + static_cast<int64_t>(random() % 200));
            total += stack;
          }
      }
    }
  }
  // The soak went through the paths it is meant to cover.
  EXPECT_GT(sidePots, 500);
  EXPECT_GT(ranTwice, 50);
  EXPECT_GT(showdowns, 1000);
  EXPECT_GT(splits, 500);
  EXPECT_GT(ignored, 1000);
  EXPECT_GT(actions, 50000);
  EXPECT_GT(cancelled, 0);
  std::printf(
      "cancelled %d, side pots %d, run twice %d, showdowns %d, splits %d, ignored %d of %d "
      "clicks\n",
      cancelled, sidePots, ranTwice, showdowns, splits, ignored, actions);
}

}  // namespace
}  // namespace q7
