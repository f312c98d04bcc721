#include "table/PotAward.h"

#include <gtest/gtest.h>

#include <array>

namespace q7 {
namespace {

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

using TShares = std::vector<std::pair<int, Amount>>;

// One pot of `chips` that the first `players` seats may win: each put in
// the same amount, and the rest comes one chip each from folded seats after
// them (a folded seat never put in more than the players still in).
TPots OnePot(int players, int chips, Amount chip = A(1)) {
  const int each = chips / players, dead = chips % players;
  TPots pots(players + dead, chip);
  std::vector<TPotSeat> bets(static_cast<size_t>(players + dead));
  for (int s = 0; s < players; ++s) bets[s] = {true, false, A(each)};
  for (int s = players; s < players + dead; ++s) bets[s] = {false, false, A(1)};
  pots.Collect(bets);
  return pots;
}

// Values and cards for every seat of `pots`: the given ones, then folded seats.
std::vector<std::vector<TSeatValues>> Padded(const TPots& pots, std::vector<TSeatValues> values) {
  values.resize(static_cast<size_t>(pots.SeatCount()));
  return {values};
}
// The first `players` seats hold cards (the array covers the largest table).
struct THolding {
  std::array<bool, 16> Seats{};
  size_t Count = 0;
  std::span<const bool> Span() const { return std::span<const bool>(Seats).first(Count); }
};
THolding Holding(const TPots& pots, int players) {
  THolding held;
  held.Count = static_cast<size_t>(pots.SeatCount());
  for (int s = 0; s < players; ++s) held.Seats[s] = true;
  return held;
}

TEST(PotAwardTest, SplitChipsHandsOddChipsOutInOrder) {
  const int winners[] = {4, 7};
  EXPECT_EQ(SplitChips(A(5), winners, A(1)), (TShares{{4, A(3)}, {7, A(2)}}));
  const int three[] = {2, 0, 1};
  EXPECT_EQ(SplitChips(A(11), three, A(1)), (TShares{{2, A(4)}, {0, A(4)}, {1, A(3)}}));
  // Smallest chip 0.25: 1.00 among three is 0.25 each and one more quarter.
  const Amount quarter = Amount::FromRaw(2500);
  EXPECT_EQ(SplitChips(A(1), three, quarter),
            (TShares{{2, Amount::FromRaw(5000)}, {0, quarter}, {1, quarter}}));
  EXPECT_TRUE(SplitChips(A(1), {}, A(1)).empty());
}

struct TDivisionCase {
  const char* Name;
  bool HiLo;
  bool Razz;
  int Chips;
  std::vector<TSeatValues> Values;
  int OddChipStart;
  std::vector<TPotAward> Expected;  // Half, NoLow and Shares are compared
};

TPotAward Expect(TPotHalf half, TShares shares, bool noLow = false) {
  TPotAward award;
  award.Half = half;
  award.NoLow = noLow;
  award.Shares = std::move(shares);
  return award;
}

constexpr THandValue kHigh1 = 0x6EDA98, kHigh2 = 0x5A9876, kLow1 = 0x54321, kLow2 = 0x87654;

TEST(PotAwardTest, DivisionTable) {
  const TDivisionCase cases[] = {
      {"high hand takes all",
       false,
       false,
       30,
       {{kHigh2, kNoLow}, {kHigh1, kNoLow}, {1, kNoLow}},
       0,
       {Expect(phWhole, {{1, A(30)}})}},
      {"a high half of 5 between two: the extra chip clockwise after the button",
       false,
       false,
       5,
       {{kHigh1, kNoLow}, {kHigh1, kNoLow}, {1, kNoLow}},
       1,
       {Expect(phWhole, {{1, A(3)}, {0, A(2)}})}},
      {"Hi-Lo 25 with one low: 13 high, 12 low",
       true,
       false,
       25,
       {{kHigh1, kNoLow}, {kHigh2, kLow1}},
       0,
       {Expect(phHigh, {{0, A(13)}}), Expect(phLow, {{1, A(12)}})}},
      {"Hi-Lo without a low: all high",
       true,
       false,
       25,
       {{kHigh1, kNoLow}, {kHigh2, kNoLow}},
       0,
       {Expect(phWhole, {{0, A(25)}}, true)}},
      {"Hi-Lo quartered: one scoops high and shares low",
       true,
       false,
       40,
       {{kHigh1, kLow1}, {kHigh2, kLow1}, {1, kNoLow}},
       0,
       {Expect(phHigh, {{0, A(20)}}), Expect(phLow, {{0, A(10)}, {1, A(10)}})}},
      {"Hi-Lo the better low wins it",
       true,
       false,
       30,
       {{kHigh2, kLow2}, {kHigh1, kLow1}, {1, kNoLow}},
       0,
       {Expect(phHigh, {{1, A(15)}}), Expect(phLow, {{1, A(15)}})}},
      {"Razz: the smallest value takes all",
       false,
       true,
       21,
       {{0, 0x154321}, {0, 0x187654}, {0, 0x154321}},
       2,
       {Expect(phWhole, {{2, A(11)}, {0, A(10)}})}},
  };
  for (const TDivisionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int players = static_cast<int>(c.Values.size());
    const TPots pots = OnePot(players, c.Chips);
    ASSERT_EQ(pots.Total(), A(c.Chips));
    const auto held = Holding(pots, players);
    const auto awards = AwardPots(pots, held.Span(), Padded(pots, c.Values),
                                  {.HiLo = c.HiLo, .Razz = c.Razz, .OddChipStart = c.OddChipStart});
    ASSERT_EQ(awards.size(), c.Expected.size());
    for (size_t k = 0; k < awards.size(); ++k) {
      EXPECT_EQ(awards[k].Half, c.Expected[k].Half) << k;
      EXPECT_EQ(awards[k].NoLow, c.Expected[k].NoLow) << k;
      EXPECT_EQ(awards[k].Shares, c.Expected[k].Shares) << k;
      EXPECT_FALSE(awards[k].Uncontested);
    }
  }
}

TEST(PotAwardTest, StudOddChipsStartAtTheBringIn) {
  const TPots pots = OnePot(4, 7);
  ASSERT_EQ(pots.Total(), A(7));
  const auto boards =
      Padded(pots, {{kHigh1, kNoLow}, {1, kNoLow}, {kHigh1, kNoLow}, {kHigh1, kNoLow}});
  const auto held = Holding(pots, 4);
  const auto inHand = held.Span();
  // 7 chips among three winners: 2 each and the odd chip to the bring-in seat.
  const auto awards = AwardPots(pots, inHand, boards, {.OddChipStart = 3});
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].Shares, (TShares{{3, A(3)}, {0, A(2)}, {2, A(2)}}));
}

TEST(PotAwardTest, UncontestedPotAndAPotNobodyCanWin) {
  // Seat 0 all-in for 10 and seat 1 for 30 against seat 2; seat 1 then left
  // the hand (its cards are gone): the side pot has nobody and goes with the
  // main pot's winner.
  TPots pots(3, A(1));
  std::vector<TPotSeat> bets = {{true, true, A(10)}, {true, true, A(30)}, {true, false, A(30)}};
  pots.Collect(bets);
  ASSERT_EQ(pots.Count(), 2);
  const bool inHand[] = {true, false, true};
  const std::vector<std::vector<TSeatValues>> boards = {{{kHigh1, kNoLow}, {}, {kHigh2, kNoLow}}};
  auto awards = AwardPots(pots, inHand, boards, {});
  ASSERT_EQ(awards.size(), 2u);
  // Pot 2 (seat 2 alone) is uncontested.
  EXPECT_EQ(awards[0].Pot, 2);
  EXPECT_TRUE(awards[0].Uncontested);
  EXPECT_EQ(awards[0].Shares, (TShares{{2, A(40)}}));
  EXPECT_EQ(awards[1].Shares, (TShares{{0, A(30)}}));

  // Only seat 0 (in the main pot alone) holds cards: the side pot that only
  // the departed seat 1 and the folded seat 2 reached falls to the main pot.
  const bool onlyZero[] = {true, false, false};
  awards = AwardPots(pots, onlyZero, boards, {});
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].Pot, 1);
  EXPECT_TRUE(awards[0].Uncontested);
  EXPECT_EQ(awards[0].Shares, (TShares{{0, A(70)}}));
}

TEST(PotAwardTest, RunTwiceAwardsEachBoardByItself) {
  TPots pots = OnePot(2, 101);
  ASSERT_EQ(pots.Total(), A(101));
  pots.RunTwice();
  const bool inHand[] = {true, true, false};
  const std::vector<std::vector<TSeatValues>> boards = {
      {{kHigh1, kNoLow}, {kHigh2, kNoLow}, {}},   // seat 0 wins board 1
      {{kHigh2, kNoLow}, {kHigh2, kNoLow}, {}}};  // board 2 is a tie
  const auto awards = AwardPots(pots, inHand, boards, {.OddChipStart = 1});
  EXPECT_EQ(awards[0].Chips + awards[1].Chips, A(101));
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0].Board, 1);
  EXPECT_EQ(awards[0].Shares, (TShares{{0, A(51)}}));
  EXPECT_EQ(awards[1].Board, 2);
  EXPECT_EQ(awards[1].Shares, (TShares{{1, A(25)}, {0, A(25)}}));
}

}  // namespace
}  // namespace q7

namespace q7 {
namespace {

// 3- to 10-way all-ins for 11, 21, 31, ... chips: every layer is a side pot
// that the seats from its all-in player on may win; the even seats tie for
// the best hand, so most pots are split with odd chips, which go one each
// to the first winners clockwise from the odd-chip seat.
TEST(PotAwardTest, ManyWayAllInsSplitWithOddChips) {
  int oddPots = 0;
  for (int n = 3; n <= 10; ++n) {
    for (const int start : {0, n - 1}) {
      SCOPED_TRACE("players " + std::to_string(n) + ", odd chips from seat " + std::to_string(start));
      TPots pots(n, A(1));
      std::vector<TPotSeat> bets(static_cast<size_t>(n));
      for (int k = 0; k < n; ++k) bets[k] = {true, true, A(10 * (k + 1) + 1)};
      const TCollectResult collected = pots.Collect(bets);
      ASSERT_EQ(pots.Count(), n - 1);
      ASSERT_EQ(collected.Refunds, (TShares{{n - 1, A(10)}}));
      std::vector<TSeatValues> values(static_cast<size_t>(n));
      for (int k = 0; k < n; ++k) values[k] = {k % 2 == 0 ? kHigh1 : kHigh2, kNoLow};
      const auto held = Holding(pots, n);
      const auto awards = AwardPots(pots, held.Span(), Padded(pots, values), {.OddChipStart = start});
      ASSERT_EQ(awards.size(), static_cast<size_t>(n - 1));
      Amount paid;
      for (const TPotAward& award : awards) {
        const int pot = award.Pot;
        // Pot j holds one layer from each seat j - 1 .. n - 1.
        const int64_t chips = (pot == 1 ? 11 : 10) * (n - pot + 1);
        EXPECT_EQ(award.Chips, A(chips)) << "pot " << pot;
        std::vector<int> winners;
        for (int k = pot - 1; k < n; ++k)
          if (k % 2 == 0) winners.push_back(k);
        std::sort(winners.begin(), winners.end(), [&](int a, int b) {
          return (a - start + n) % n < (b - start + n) % n;
        });
        const int64_t w = static_cast<int64_t>(winners.size());
        TShares expected;
        for (size_t i = 0; i < winners.size(); ++i)
          expected.emplace_back(winners[i], A(chips / w + (static_cast<int64_t>(i) < chips % w ? 1 : 0)));
        EXPECT_EQ(award.Shares, expected) << "pot " << pot;
        oddPots += chips % w != 0;
        for (const auto& [seat, share] : award.Shares) paid += share;
      }
      EXPECT_EQ(paid + A(10), A(static_cast<int64_t>(n) * (n + 1) * 5 + n));
    }
  }
  // The table goes through split pots with odd chips, not only even ones.
  EXPECT_GT(oddPots, 10);
}

// A board run twice with a side pot: each board's pots are paid by
// themselves; the second board's main pot is split with an odd chip.
TEST(PotAwardTest, RunTwiceWithASidePotAndASplitSecondBoard) {
  TPots pots(3, A(1));
  std::vector<TPotSeat> bets = {{true, true, A(21)}, {true, true, A(52)}, {true, false, A(52)}};
  pots.Collect(bets);
  ASSERT_EQ(pots.Count(), 2);
  pots.RunTwice();
  // Main pot 63: 32 and 31; side pot 62: 31 and 31.
  ASSERT_EQ(pots.Chips(1, 1), A(32));
  ASSERT_EQ(pots.Chips(2, 1), A(31));
  const bool inHand[] = {true, true, true};
  const std::vector<std::vector<TSeatValues>> boards = {
      {{kHigh1, kNoLow}, {kHigh2, kNoLow}, {1, kNoLow}},        // seat 0 takes the main pot
      {{kHigh2, kNoLow}, {kHigh2, kNoLow}, {kHigh2, kNoLow}}};  // a three-way tie
  const auto awards = AwardPots(pots, inHand, boards, {.OddChipStart = 1});
  ASSERT_EQ(awards.size(), 4u);
  EXPECT_EQ(awards[0].Shares, (TShares{{1, A(31)}}));                        // board 1 side
  EXPECT_EQ(awards[1].Shares, (TShares{{0, A(32)}}));                        // board 1 main
  EXPECT_EQ(awards[2].Shares, (TShares{{1, A(16)}, {2, A(15)}}));            // board 2 side
  EXPECT_EQ(awards[3].Shares, (TShares{{1, A(11)}, {2, A(10)}, {0, A(10)}}));  // board 2 main
}

}  // namespace
}  // namespace q7
