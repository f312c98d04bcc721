/*
 * Checks TPots. Collect turns each seat's bet (in hand, all-in, amount) into layered main and side
 * pots, returns uncalled chips and records how far each seat is eligible. AddDeadMoney, TakeRake
 * with a percent and a cap, RakeRuleFor and MayRake, and RunTwice (which splits every pot over two
 * boards) are checked as well. Chips, Raked and PutIn take a board number and a pot number from 1
 * upward, and Eligible gives the last pot a seat may win, or 0 once it folds. AwardPots then
 * checks that the pots pay out.
 */
#include "table/Pots.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "table/PotAward.h"

namespace q7 {
namespace {

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

// The TPotSeat fields in order are still in the hand, all-in, and the bet this round; a Dead seat
// has folded and is never all-in.
TPotSeat Live(int bet, bool allIn = false) {
  return {true, allIn, A(bet)};
}
TPotSeat Dead(int bet) {
  return {false, false, A(bet)};
}

TEST(PotsTest, ThreeAllInsMakeAMainPotASidePotAndARefund) {
  TPots pots(3, A(1));
  std::vector<TPotSeat> seats = {Live(100, true), Live(300, true), Live(500, true)};
  const TCollectResult result = pots.Collect(seats);
  ASSERT_EQ(pots.Count(), 2);
  // Worked: all-ins of 100, 300 and 500 give a main pot of 3 × 100 = 300 and a side pot of 2 × 200
  // = 400. Seat 2's last 200 is matched by nobody and is refunded.
  EXPECT_EQ(pots.Chips(1, 1), A(300));
  EXPECT_EQ(pots.Chips(1, 2), A(400));
  ASSERT_EQ(result.Refunds.size(), 1u);
  EXPECT_EQ(result.Refunds[0], std::make_pair(2, A(200)));
  EXPECT_EQ(pots.Eligible(0), 1);
  EXPECT_EQ(pots.Eligible(1), 2);
  EXPECT_EQ(pots.Eligible(2), 2);
  // The seats are passed by reference, and Collect leaves every Bet at zero once its chips are
  // moved.
  for (const TPotSeat& s : seats) EXPECT_TRUE(s.Bet.IsZero());
  ASSERT_EQ(result.Layers.size(), 2u);
  EXPECT_EQ(result.Layers[1].Pot, 2);
  EXPECT_EQ(result.Layers[1].Seats.size(), 2u);

  // The short stack has the best hand: it wins the main pot, the next best
  // the side pot.
  const bool inHand[] = {true, true, true};
  const std::vector<std::vector<TSeatValues>> values = {
      {{900, kNoLow}, {500, kNoLow}, {300, kNoLow}}};
  // Awards come from the last pot to the first: the side pot (pot 2) first, then the main pot. The
  // higher value wins here, so seat 0 (900) takes the main pot and seat 1 (500 beats 300) the side
  // pot.
  const auto awards = AwardPots(pots, inHand, values, {});
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0].Pot, 2);
  EXPECT_EQ(awards[0].Shares, (std::vector<std::pair<int, Amount>>{{1, A(400)}}));
  EXPECT_EQ(awards[1].Pot, 1);
  EXPECT_EQ(awards[1].Shares, (std::vector<std::pair<int, Amount>>{{0, A(300)}}));
}

TEST(PotsTest, FoldedBetsAreDeadMoneyAndTheUncalledRestGoesBack) {
  TPots pots(3, A(1));
  // Seat 0 raised to 100; the small blind (10) and big blind (20) folded.
  std::vector<TPotSeat> seats = {Live(100), Dead(10), Dead(20)};
  const TCollectResult result = pots.Collect(seats);
  EXPECT_EQ(pots.Count(), 1);
  // Worked: the live 100 is called only as far as the largest dead bet, giving 10 + 20 + 20 = 50
  // in the pot and 80 back to seat 0.
  EXPECT_EQ(pots.Chips(1, 1), A(50));
  ASSERT_EQ(result.Refunds.size(), 1u);
  EXPECT_EQ(result.Refunds[0], std::make_pair(0, A(80)));
  EXPECT_EQ(pots.Eligible(0), 1);
  EXPECT_EQ(pots.Eligible(1), 0);  // folded seats drop out
  EXPECT_EQ(pots.PutIn(1, 1, 2), A(20));
}

TEST(PotsTest, AnAllInFromAnEarlierRoundClosesThePot) {
  TPots pots(3, A(1));
  std::vector<TPotSeat> preflop = {Live(50, true), Live(50), Live(50)};
  pots.Collect(preflop);
  EXPECT_EQ(pots.Count(), 1);
  EXPECT_EQ(pots.Chips(1, 1), A(150));
  // Seat 0 went all in preflop, so the flop bets of 80 each open pot 2 (160) that seat 0 cannot
  // win, while pot 1 stays at 150.
  std::vector<TPotSeat> flop = {Live(0, true), Live(80), Live(80)};
  pots.Collect(flop);
  ASSERT_EQ(pots.Count(), 2);
  EXPECT_EQ(pots.Chips(1, 1), A(150));
  EXPECT_EQ(pots.Chips(1, 2), A(160));
  EXPECT_EQ(pots.Eligible(0), 1);
  EXPECT_EQ(pots.Eligible(2), 2);
  // A round where everyone checks changes nothing.
  std::vector<TPotSeat> turn = {Live(0, true), Live(0), Live(0)};
  EXPECT_TRUE(pots.Collect(turn).Layers.empty());
  EXPECT_EQ(pots.Count(), 2);
}

TEST(PotsTest, ADeadSmallBlindGoesStraightIntoThePot) {
  TPots pots(3, A(1));
  // Dead money goes into pot 1 at once and counts as seat 2's chips; a seat number past the table
  // is ignored.
  pots.AddDeadMoney(2, A(1));  // seat 2 returns and posts a dead small blind
  pots.AddDeadMoney(7, A(1));  // no such seat: nothing
  EXPECT_EQ(pots.Chips(1, 1), A(1));
  EXPECT_EQ(pots.PutIn(1, 1, 2), A(1));
  std::vector<TPotSeat> seats = {Live(2), Dead(1), Live(2)};
  pots.Collect(seats);
  // Worked: 1 dead + 2 + 1 + 2 = 6 in the pot, and seat 2 has put in 1 + 2 = 3 while staying
  // eligible for pot 1.
  EXPECT_EQ(pots.Chips(1, 1), A(6));
  EXPECT_EQ(pots.PutIn(1, 1, 2), A(3));
  EXPECT_EQ(pots.Eligible(2), 1);
}

TEST(PotsTest, AShortAnteStartsASidePotAtOnce) {
  TPots pots(3, A(1));
  std::vector<TPotSeat> antes = {Live(5), Live(3, true), Live(5)};
  // Seat 1 is all in for 3 of a 5 ante, giving a main pot of 3 × 3 = 9 and a side pot of 2 × 2 =
  // 4. The third street's two bets of 10 then go only into the side pot, bringing it to 24.
  pots.Collect(antes);
  EXPECT_EQ(pots.Chips(1, 1), A(9));
  EXPECT_EQ(pots.Chips(1, 2), A(4));
  EXPECT_EQ(pots.Eligible(1), 1);
  std::vector<TPotSeat> third = {Live(10), Live(0, true), Live(10)};
  pots.Collect(third);
  EXPECT_EQ(pots.Count(), 2);
  EXPECT_EQ(pots.Chips(1, 2), A(24));
}

// 3- to 10-way all-ins with random stacks: every pot layer is right, every
// chip is either in a pot or refunded, and the award pays out every chip.
TEST(PotsTest, ManyWayAllInsConserveChips) {
  // The fixed seed makes every deal repeat from run to run; stacks range from 1 to 400.
  std::mt19937 random(7);
  for (int players = 3; players <= 10; ++players) {
    for (int round = 0; round < 50; ++round) {
      SCOPED_TRACE(std::to_string(players) + " players, deal " + std::to_string(round));
      std::vector<TPotSeat> seats;
      std::vector<int> stacks;
      for (int s = 0; s < players; ++s) {
        stacks.push_back(1 + static_cast<int>(random() % 400));
        seats.push_back(Live(stacks.back(), true));
      }
      TPots pots(players, A(1));
      const TCollectResult result = pots.Collect(seats);
      Amount refunded;
      for (const auto& [seat, chips] : result.Refunds) refunded += chips;
      const int total = std::accumulate(stacks.begin(), stacks.end(), 0);
      EXPECT_EQ(pots.Total() + refunded, A(total));
      // The refund is what the biggest stack has over the second biggest.
      std::vector<int> sorted = stacks;
      std::sort(sorted.rbegin(), sorted.rend());
      // When the two largest stacks are equal, nothing is refunded.
      EXPECT_EQ(refunded, A(sorted[0] - sorted[1]));
      // A seat may win a pot exactly when it put chips in it.
      for (int pot = 1; pot <= pots.Count(); ++pot)
        for (int s = 0; s < players; ++s)
          EXPECT_EQ(pots.Eligible(s) >= pot, pots.PutIn(1, pot, s) > Amount());
      std::vector<TSeatValues> values;
      for (int s = 0; s < players; ++s)
        values.push_back({static_cast<THandValue>(random() % 4), kNoLow});
      const std::vector<std::vector<TSeatValues>> boards = {values};
      // The array covers the largest table of 10, and the span trims it to the seats in use.
      bool held[10];
      std::fill(std::begin(held), std::end(held), true);
      const auto awards = AwardPots(pots, std::span<const bool>(held, static_cast<size_t>(players)),
                                    boards, {.OddChipStart = 1});
      Amount paid;
      for (const TPotAward& award : awards)
        for (const auto& [seat, chips] : award.Shares) {
          EXPECT_GE(pots.Eligible(seat), award.Pot);
          // With a one-unit chip, every share must be a whole number of units; kScale is the raw
          // count per unit.
          EXPECT_EQ(chips.Raw() % Amount::kScale, 0);
          paid += chips;
        }
      EXPECT_EQ(paid, pots.Total());
    }
  }
}

// Two pots of 20: seats 0 and 1 all-in for 5, seats 2 and 3 in for 15.
TPots TwoPotsOfTwenty() {
  // Main pot 4 × 5 = 20, side pot 2 × 10 = 20 between seats 2 and 3.
  TPots pots(4, A(1));
  std::vector<TPotSeat> seats = {Live(5, true), Live(5, true), Live(15), Live(15)};
  pots.Collect(seats);
  return pots;
}

TEST(PotsTest, RakeIsCappedOverThePotsInOrder) {
  TPots pots = TwoPotsOfTwenty();
  ASSERT_EQ(pots.Chips(1, 1), A(20));
  ASSERT_EQ(pots.Chips(1, 2), A(20));
  // 10 % with a cap of 3: the first pot pays 2, the second only 1.
  const auto changes = pots.TakeRake({A(10), A(3)});
  EXPECT_EQ(pots.Raked(1, 1), A(2));
  EXPECT_EQ(pots.Raked(1, 2), A(1));
  EXPECT_EQ(pots.Chips(1, 1), A(18));
  EXPECT_EQ(pots.Chips(1, 2), A(19));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].Pot, 2);
  EXPECT_EQ(changes[1].Chips, A(19));
  EXPECT_EQ(pots.RakeTotal(), A(3));
  // Raking again without new chips changes nothing.
  EXPECT_TRUE(pots.TakeRake({A(10), A(3)}).empty());
  // No cap: 2 each.
  TPots uncapped = TwoPotsOfTwenty();
  // A zero cap means no cap: 2 from each pot.
  uncapped.TakeRake({A(10), Amount()});
  EXPECT_EQ(uncapped.RakeTotal(), A(4));
}

TEST(PotsTest, RakeGrowsWithThePotInWholeChips) {
  const Amount quarter = Amount::FromRaw(2500);
  TPots pots(2, quarter);
  std::vector<TPotSeat> preflop = {Live(10), Live(10)};
  pots.Collect(preflop);
  // In raw units 10000 is one unit, so 55000 stands for 5.5. The rake rounds down to whole quarter
  // chips: 5.5 % of 20 is 1.10, which becomes 1.00.
  const TRakeRule rule{Amount::FromRaw(55000), Amount()};  // 5.5 %
  pots.TakeRake(rule);
  EXPECT_EQ(pots.Raked(1, 1), Amount::FromRaw(10000));  // 1.10 -> 1.00
  std::vector<TPotSeat> flop = {Live(17), Live(17)};
  pots.Collect(flop);
  pots.TakeRake(rule);
  // 5.5 % of 54 is 2.97: 2.75 in quarters, taken from the gross, not the net.
  EXPECT_EQ(pots.Raked(1, 1), Amount::FromRaw(27500));
  EXPECT_EQ(pots.Chips(1, 1) + pots.Raked(1, 1), A(54));
}

TEST(PotsTest, RakeRuleByPlayersDealtAndNoFlopNoDrop) {
  std::array<Amount, 9> percents{}, caps{};
  for (int i = 0; i < 9; ++i) {
    percents[i] = A(10 - i);
    caps[i] = A(i);
  }
  // The rule is chosen by players dealt: 2 uses entry 0 and 10 uses entry 8. A count of 1 or 11
  // falls outside the table and gives a zero percent.
  EXPECT_EQ(RakeRuleFor(percents, caps, 2).Percent, A(10));
  EXPECT_EQ(RakeRuleFor(percents, caps, 10).Percent, A(2));
  EXPECT_EQ(RakeRuleFor(percents, caps, 10).Cap, A(8));
  EXPECT_EQ(RakeRuleFor(percents, caps, 1).Percent, Amount());
  EXPECT_EQ(RakeRuleFor(percents, caps, 11).Percent, Amount());
  // With the first argument true, one player may not be raked but two may; with it false, even one
  // may.
  EXPECT_FALSE(MayRake(true, 1));
  EXPECT_TRUE(MayRake(true, 2));
  EXPECT_TRUE(MayRake(false, 1));
}

TEST(PotsTest, RunTwiceHalvesEveryPotWithTheOddChipOnBoardOne) {
  TPots odd(3, A(1));
  std::vector<TPotSeat> three = {Live(34, true), Live(34), Dead(33)};
  odd.Collect(three);
  ASSERT_EQ(odd.Chips(1, 1), A(101));
  odd.TakeRake({A(3), Amount()});  // 3 of 101
  ASSERT_EQ(odd.Raked(1, 1), A(3));
  // Worked: 101 − 3 rake = 98, giving 49 per board. The rake of 3 splits 2 and 1 with the odd chip
  // on board one. Seat 0's 34 splits 17 and 17, and the dead 33 splits 17 and 16.
  odd.RunTwice();
  EXPECT_EQ(odd.Boards(), 2);
  EXPECT_EQ(odd.Chips(1, 1), A(49));
  EXPECT_EQ(odd.Chips(2, 1), A(49));
  EXPECT_EQ(odd.Raked(1, 1), A(2));
  EXPECT_EQ(odd.Raked(2, 1), A(1));
  EXPECT_EQ(odd.PutIn(1, 1, 0), A(17));
  EXPECT_EQ(odd.PutIn(2, 1, 0), A(17));
  EXPECT_EQ(odd.PutIn(1, 1, 2), A(17));
  EXPECT_EQ(odd.PutIn(2, 1, 2), A(16));
  EXPECT_EQ(odd.Total() + odd.RakeTotal(), A(101));

  // Without rake: 101 gives 51 to board 1 and 50 to board 2.
  TPots plain(3, A(1));
  std::vector<TPotSeat> again = {Live(34, true), Live(34), Dead(33)};
  plain.Collect(again);
  plain.RunTwice();
  // A second call leaves the pots as they are, so 101 still splits 51 and 50.
  plain.RunTwice();  // once only
  EXPECT_EQ(plain.Chips(1, 1), A(51));
  EXPECT_EQ(plain.Chips(2, 1), A(50));
}

}  // namespace
}  // namespace q7
