/*
 * Tests CalcChopShares, which splits the prizes of the places still open among the remaining
 * players by their stacks and rounds to a prize unit. The plan lists one share per player, sorted
 * by chips with the largest first, each with the player's index as passed in, chips and share,
 * plus the pool Total and the Payouts used. When Error is set, Shares and Payouts are empty. The
 * tests cover an exact worked split, pools that must always add up, rounding to the unit and the
 * refusal of bad input.
 */
#include "cards/TourneyChop.h"

#include <gtest/gtest.h>

#include <random>

#include "core/AmountText.h"

namespace q7 {
namespace {

// Amounts are fixed point: FromRaw takes the stored integer and FromUnits whole units. A cent is
// 100 raw, so one unit is 10000 raw.
const Amount kCent = Amount::FromRaw(100);
const Amount kWhole = Amount::FromUnits(1);

// Parses money text and returns raw -1 if the text does not parse.
Amount Money(const char* text) {
  return StrToAmount(text, Amount::FromRaw(-1));
}

Amount Cents(int64_t cents) {
  return kCent * cents;
}

std::vector<Amount> Shares(const TChopPlan& plan) {
  std::vector<Amount> shares;
  for (const TChopShare& s : plan.Shares) shares.push_back(s.Share);
  return shares;
}

Amount SumOfShares(const TChopPlan& plan) {
  Amount sum;
  for (const TChopShare& s : plan.Shares) sum += s.Share;
  return sum;
}

// The shares are checked leader first, so the seats 20, 40, 10, 30 give the Index order 1, 3, 0,
// 2. Total is 50 + 30 + 20 = 100.
TEST(TourneyChopTest, FourPlayersThreePlaces) {
  // Seat order 20, 40, 10, 30 chips; expectations 33.6032, 29.4881, 23.5873
  // and 13.3214 for 40, 30, 20 and 10 chips.
  const int64_t stacks[] = {20, 40, 10, 30};
  const Amount prizes[] = {Money("50"), Money("30"), Money("20")};
  struct TCase {
    const char* Name;
    Amount Unit;
    std::vector<Amount> Want;  // leader first
  };
  const TCase cases[] = {
      // The others to the cent; the leader's 33.60 is what they leave.
      {"payout fractions", kCent, {Cents(3360), Cents(2949), Cents(2359), Cents(1332)}},
      // Whole units: 29 + 24 + 13 leave the leader 34 for his 33.60.
      {"whole units", kWhole, {Cents(3400), Cents(2900), Cents(2400), Cents(1300)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both cases use the same stacks and prizes and change only the rounding unit, so the seat
    // order checked below is the same for both.
    const TChopPlan plan = CalcChopShares(stacks, prizes, c.Unit);
    ASSERT_TRUE(plan.Error.empty()) << plan.Error;
    EXPECT_EQ(Shares(plan), c.Want);
    ASSERT_EQ(plan.Shares.size(), 4u);
    EXPECT_EQ(plan.Shares[0].Index, 1);
    EXPECT_EQ(plan.Shares[1].Index, 3);
    EXPECT_EQ(plan.Shares[2].Index, 0);
    EXPECT_EQ(plan.Shares[3].Index, 2);
    EXPECT_EQ(plan.Shares[3].Chips, 10);
    EXPECT_EQ(plan.Total, Money("100"));
    EXPECT_EQ(plan.Payouts.size(), 3u);
  }
}

// With three players left, only the first three prizes count: 40 + 25 + 15 = 80, and Payouts keeps
// just those three.
TEST(TourneyChopTest, OnlyThePlacesOfThePlayersLeftAreShared) {
  // Five places paid, three players left: places 1 to 3 are shared.
  const int64_t stacks[] = {500, 300, 200};
  const Amount prizes[] = {Money("40"), Money("25"), Money("15"), Money("12"), Money("8")};
  const TChopPlan plan = CalcChopShares(stacks, prizes, kCent);
  ASSERT_TRUE(plan.Error.empty());
  EXPECT_EQ(plan.Total, Money("80"));
  EXPECT_EQ(plan.Payouts.size(), 3u);
  EXPECT_EQ(SumOfShares(plan), Money("80"));
}

// Equal chips keep the order of the input: the 300 stacks at indices 1 and 3 come before the 100
// stacks at 0 and 2, and each pair stays in ascending index.
TEST(TourneyChopTest, EqualStacksKeepTheCallersOrder) {
  const int64_t stacks[] = {100, 300, 100, 300};
  const Amount prizes[] = {Money("10"), Money("5")};
  const TChopPlan plan = CalcChopShares(stacks, prizes, kCent);
  ASSERT_TRUE(plan.Error.empty());
  std::vector<int> order;
  for (const TChopShare& s : plan.Shares) order.push_back(s.Index);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
}

// Random tables of 2 to 10 players and 1 to 12 places, in cents or whole units, with every prize a
// multiple of the unit. Each plan must cover every player and sum exactly to Total, which is the
// sum of the first min(players, places) prizes. No share may be negative or off the unit, and
// chips must not rise down the list.
TEST(TourneyChopTest, SharesAlwaysAddUpToThePool) {
  std::mt19937_64 random(77);
  for (int round = 0; round < 500; ++round) {
    const int players = 2 + static_cast<int>(random() % 9);
    const int places = 1 + static_cast<int>(random() % 12);
    const bool fractions = random() % 2 == 0;
    const Amount unit = fractions ? kCent : kWhole;
    std::vector<int64_t> stacks(players);
    for (int64_t& s : stacks) s = 1 + static_cast<int64_t>(random() % 2000000);
    std::vector<Amount> prizes(places);
    for (Amount& p : prizes) p = unit * static_cast<int64_t>(random() % 500000);
    SCOPED_TRACE(round);
    const TChopPlan plan = CalcChopShares(stacks, prizes, unit);
    ASSERT_TRUE(plan.Error.empty()) << plan.Error;
    ASSERT_EQ(plan.Shares.size(), static_cast<size_t>(players));
    EXPECT_EQ(SumOfShares(plan), plan.Total);
    Amount expected;
    for (int i = 0; i < std::min(players, places); ++i) expected += prizes[i];
    EXPECT_EQ(plan.Total, expected);
    for (const TChopShare& s : plan.Shares) {
      EXPECT_FALSE(s.Share.IsNegative());
      EXPECT_EQ(s.Share.Raw() % unit.Raw(), 0) << AmountToStr(s.Share);
    }
    for (size_t i = 1; i < plan.Shares.size(); ++i) {
      EXPECT_GE(plan.Shares[i - 1].Chips, plan.Shares[i].Chips);
    }
  }
}

TEST(TourneyChopTest, TinyPoolsNeverLeaveTheLeaderBelowNothing) {
  // Ten equal stacks share 0.26: rounding each of the nine others' 0.026 up
  // to 0.03 would need 0.27. Each is paid his 0.026 rounded down or up
  // instead: the leader and five more get 0.03, the other four 0.02.
  const std::vector<int64_t> stacks(10, 1000);
  const Amount prizes[] = {Cents(26)};
  const TChopPlan plan = CalcChopShares(stacks, prizes, kCent);
  ASSERT_TRUE(plan.Error.empty());
  EXPECT_EQ(SumOfShares(plan), Cents(26));
  int threes = 0;
  for (const TChopShare& s : plan.Shares) {
    EXPECT_TRUE(s.Share == Cents(2) || s.Share == Cents(3)) << AmountToStr(s.Share);
    threes += s.Share == Cents(3);
  }
  // Six shares of 3 and four of 2 make 6 x 3 + 4 x 2 = 26 cents.
  EXPECT_EQ(threes, 6);
  // The leader, who heads the list, is one of those paid 3.
  EXPECT_EQ(plan.Shares[0].Share, Cents(3));
}

TEST(TourneyChopTest, APrizeOffTheUnitGoesToTheLeader) {
  // A pool that is not a whole number of units still adds up: the part
  // below a unit stays with the leader.
  const int64_t stacks[] = {600, 400};
  // 100050 raw is half a cent over 10.00. At 600 to 400 the other player's 4.002 rounds to 4.00,
  // and the leader keeps 10.005 - 4.00, which is 60050 raw.
  const Amount prizes[] = {Amount::FromRaw(100050)};
  const TChopPlan plan = CalcChopShares(stacks, prizes, kCent);
  ASSERT_TRUE(plan.Error.empty());
  EXPECT_EQ(Shares(plan), (std::vector<Amount>{Amount::FromRaw(60050), Cents(400)}));
}

// Each bad case must set Error and leave both Shares and Payouts empty. The cases are fewer than
// two or more than ten players, no places, a default-constructed unit, a negative prize, prizes
// whose sum passes the int64 range and a zero stack.
TEST(TourneyChopTest, RefusesBadInput) {
  struct TCase {
    const char* Name;
    std::vector<int64_t> Stacks;
    std::vector<Amount> Prizes;
    Amount Unit;
  };
  const TCase cases[] = {
      {"one player", {100}, {Money("10")}, kCent},
      {"eleven players", std::vector<int64_t>(11, 100), {Money("10")}, kCent},
      {"no paid places", {100, 200}, {}, kCent},
      {"no prize unit", {100, 200}, {Money("10")}, Amount()},
      {"negative prize", {100, 200}, {Money("10"), Money("-1")}, kCent},
      {"prizes overflow", {100, 200}, {Amount::FromRaw(INT64_MAX), Money("1")}, kCent},
      {"empty stack", {100, 0}, {Money("10")}, kCent},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChopPlan plan = CalcChopShares(c.Stacks, c.Prizes, c.Unit);
    EXPECT_FALSE(plan.Error.empty());
    EXPECT_TRUE(plan.Shares.empty());
    EXPECT_TRUE(plan.Payouts.empty());
  }
}

}  // namespace
}  // namespace q7
