#include "cards/IcmEquity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

namespace q7 {
namespace {

constexpr double kTolerance = 1e-9;

void ExpectEquity(const TIcmEquity& got, const std::vector<double>& want) {
  ASSERT_TRUE(got.Error.empty()) << got.Error;
  ASSERT_EQ(got.Prizes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got.Prizes[i], want[i], kTolerance) << "player " << i;
  }
}

// Worked by hand from the finishing probabilities (stack over the chips of
// the players still unplaced), as exact fractions.
TEST(IcmEquityTest, ThreePlayersByHand) {
  // 50/30/20 chips, prizes 50/30/20. Player 1 is first with 1/2, second with
  // 3/10 x 5/7 + 2/10 x 5/8 = 19/56, third with 9/56: 25 + 30 x 19/56 +
  // 20 x 9/56 = 1075/28. Player 2: 3/10, 3/8, 13/40: 15 + 11.25 + 6.5.
  // Player 3: 1/5, 2/7, 18/35: 202/7.
  const int64_t stacks[] = {50, 30, 20};
  const double prizes[] = {50, 30, 20};
  ExpectEquity(IcmEquity(stacks, prizes), {1075.0 / 28, 32.75, 202.0 / 7});
}

TEST(IcmEquityTest, FourPlayersByHand) {
  struct TCase {
    const char* Name;
    std::vector<int64_t> Stacks;
    std::vector<double> Prizes;
    std::vector<double> Want;
  };
  const TCase cases[] = {
      // Only the winner is paid: each player's chance is his share of the chips.
      {"one place", {40, 30, 20, 10}, {7}, {2.8, 2.1, 1.4, 0.7}},
      // Equal stacks share equally whatever the prizes.
      {"equal stacks", {25, 25, 25, 25}, {60, 30, 10}, {25, 25, 25, 25}},
      // Three places among four players; player 4 (10 chips) is first with
      // 1/10, second with 4/10 x 10/60 + 3/10 x 10/70 + 2/10 x 10/80 = 113/840,
      // and so on for the third place.
      {"three of four paid",
       {40, 30, 20, 10},
       {50, 30, 20},
       {2117.0 / 63, 2477.0 / 84, 1486.0 / 63, 373.0 / 28}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectEquity(IcmEquity(c.Stacks, c.Prizes), c.Want);
  }
}

TEST(IcmEquityTest, HeadsUp) {
  // The leader is paid the second prize for sure and wins the difference
  // with his share of the chips.
  const int64_t stacks[] = {3000, 1000};
  const double prizes[] = {100, 40};
  ExpectEquity(IcmEquity(stacks, prizes), {40 + 60 * 0.75, 40 + 60 * 0.25});
}

// Every finishing order, each with its ICM probability: the expectation the
// subset recursion must reproduce.
std::vector<double> BruteForce(const std::vector<int64_t>& stacks,
                               const std::vector<double>& prizes) {
  std::vector<int> order(stacks.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> equity(stacks.size(), 0.0);
  const int64_t total = std::accumulate(stacks.begin(), stacks.end(), int64_t{0});
  do {
    double p = 1;
    int64_t left = total;
    for (int i : order) {
      p *= static_cast<double>(stacks[i]) / static_cast<double>(left);
      left -= stacks[i];
    }
    for (size_t place = 0; place < prizes.size(); ++place)
      equity[order[place]] += p * prizes[place];
  } while (std::next_permutation(order.begin(), order.end()));
  return equity;
}

TEST(IcmEquityTest, SixPlayersAgainstEveryFinishingOrder) {
  std::mt19937_64 random(20261213);
  for (int round = 0; round < 40; ++round) {
    std::vector<int64_t> stacks(6);
    for (int64_t& s : stacks) s = 1 + static_cast<int64_t>(random() % 50000);
    const int places = 1 + static_cast<int>(random() % 6);
    std::vector<double> prizes(places);
    for (double& p : prizes) p = static_cast<double>(random() % 100000) / 100;
    std::sort(prizes.rbegin(), prizes.rend());
    SCOPED_TRACE(round);
    const TIcmEquity got = IcmEquity(stacks, prizes);
    ExpectEquity(got, BruteForce(stacks, prizes));
    EXPECT_NEAR(std::accumulate(got.Prizes.begin(), got.Prizes.end(), 0.0),
                std::accumulate(prizes.begin(), prizes.end(), 0.0), kTolerance);
  }
}

TEST(IcmEquityTest, TenPlayersAddUpAndFollowTheStacks) {
  const std::vector<int64_t> stacks = {900000, 450000, 300000, 300000, 120000,
                                       80000,  40000,  9000,   1000,   1};
  const std::vector<double> prizes = {4000, 2500, 1500, 1000, 700, 500, 400, 300, 100};
  const TIcmEquity got = IcmEquity(stacks, prizes);
  ASSERT_TRUE(got.Error.empty());
  EXPECT_NEAR(std::accumulate(got.Prizes.begin(), got.Prizes.end(), 0.0), 11000, 1e-7);
  for (size_t i = 1; i < stacks.size(); ++i) EXPECT_GE(got.Prizes[i - 1], got.Prizes[i]);
  EXPECT_NEAR(got.Prizes[2], got.Prizes[3], 1e-9);
  // The one-chip player outlasts the 1,000-chip one about once in a thousand
  // orders, and 9th place pays 100.
  EXPECT_GT(got.Prizes[9], 0.05);
  EXPECT_LT(got.Prizes[9], 0.5);
}

TEST(IcmEquityTest, RefusesBadInput) {
  struct TCase {
    const char* Name;
    std::vector<int64_t> Stacks;
    std::vector<double> Prizes;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TCase cases[] = {
      {"one player", {100}, {10}},
      {"eleven players", std::vector<int64_t>(11, 100), {10}},
      {"no paid place", {100, 200}, {}},
      {"more places than players", {100, 200}, {10, 5, 1}},
      {"empty stack", {100, 0, 50}, {10}},
      {"negative stack", {100, -5, 50}, {10}},
      {"stacks overflow", {INT64_MAX, 1}, {10}},
      {"negative prize", {100, 50}, {10, -1}},
      {"prize not a number", {100, 50}, {nan}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TIcmEquity got = IcmEquity(c.Stacks, c.Prizes);
    EXPECT_FALSE(got.Error.empty());
    EXPECT_TRUE(got.Prizes.empty());
  }
}

}  // namespace
}  // namespace q7
