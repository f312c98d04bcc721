#include "cards/TourneyChop.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cards/IcmEquity.h"

namespace q7 {
namespace {

// The players' positions, largest stack first; a stable sort keeps equal
// stacks in the order the caller gave them.
std::vector<int> LeaderFirst(std::span<const int64_t> stacks) {
  std::vector<int> order(stacks.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return stacks[a] > stacks[b]; });
  return order;
}

TErrorText TakePrizes(std::span<const Amount> prizes, size_t players, TChopPlan& plan) {
  const size_t k = std::min(prizes.size(), players);
  for (size_t i = 0; i < k; ++i) {
    if (prizes[i].IsNegative()) return "Chop prizes cannot be negative";
    const std::optional<Amount> sum = plan.Total.CheckedAdd(prizes[i]);
    if (!sum) return "Chop prizes are too large";
    plan.Total = *sum;
    plan.Payouts.push_back(prizes[i]);
  }
  return {};
}

// The chip leader takes what the rounded shares of the others leave.
bool LeaderTakesTheRest(const std::vector<double>& units, Amount minPrize, TChopPlan& plan) {
  Amount rest = plan.Total;
  for (size_t i = 1; i < plan.Shares.size(); ++i) {
    plan.Shares[i].Share = minPrize * std::llrint(units[i]);
    rest -= plan.Shares[i].Share;
  }
  plan.Shares[0].Share = rest;
  return !rest.IsNegative();
}

// Largest remainders: everybody his expectation rounded down, then one unit
// each by the size of the part cut off; what is below a unit goes to the
// leader.
void LargestRemainders(const std::vector<double>& units, Amount minPrize, TChopPlan& plan) {
  Amount rest = plan.Total;
  // Parts cut off are compared to a billionth of a unit, so that equal stacks
  // whose expectations differ only in the last bits count as equal.
  std::vector<int64_t> cut(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const double whole = std::max(0.0, std::floor(units[i]));
    plan.Shares[i].Share = minPrize * static_cast<int64_t>(whole);
    rest -= plan.Shares[i].Share;
    cut[i] = std::llround((units[i] - whole) * 1e9);
  }
  std::vector<size_t> order(units.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cut[a] > cut[b]; });
  for (size_t turn = 0; rest >= minPrize; ++turn) {
    plan.Shares[order[turn % order.size()]].Share += minPrize;
    rest -= minPrize;
  }
  plan.Shares[0].Share += rest;
}

TChopPlan Failed(TErrorText error) {
  TChopPlan plan;
  plan.Error = std::move(error);
  return plan;
}

}  // namespace

TChopPlan CalcChopShares(std::span<const int64_t> stacks, std::span<const Amount> prizes,
                         Amount minPrize) {
  TChopPlan plan;
  if (stacks.size() < kIcmMinPlayers || stacks.size() > kIcmMaxPlayers) {
    plan.Error = "A chop needs 2 to 10 players";
  } else if (prizes.empty()) {
    plan.Error = "A chop needs at least one paid place";
  } else if (minPrize.Raw() <= 0) {
    plan.Error = "The prize unit must be above 0";
  } else {
    plan.Error = TakePrizes(prizes, stacks.size(), plan);
  }
  if (!plan.Error.empty()) return Failed(plan.Error);

  const std::vector<int> order = LeaderFirst(stacks);
  std::vector<int64_t> sorted;
  for (int i : order) sorted.push_back(stacks[i]);
  // The expectations come out in prize units, so rounding them is rounding
  // to the unit.
  std::vector<double> unitPrizes;
  const double unit = static_cast<double>(minPrize.Raw());
  for (Amount prize : plan.Payouts) unitPrizes.push_back(static_cast<double>(prize.Raw()) / unit);
  TIcmEquity equity = IcmEquity(sorted, unitPrizes);
  if (!equity.Error.empty()) return Failed(equity.Error);

  for (size_t i = 0; i < order.size(); ++i) plan.Shares.push_back({order[i], sorted[i], Amount()});
  if (!LeaderTakesTheRest(equity.Prizes, minPrize, plan)) {
    LargestRemainders(equity.Prizes, minPrize, plan);
  }
  return plan;
}

}  // namespace q7
