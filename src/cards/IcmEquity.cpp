#include "cards/IcmEquity.h"

#include <cmath>
#include <string>

namespace q7 {
namespace {

TErrorText CheckInput(std::span<const int64_t> stacks, std::span<const double> prizes) {
  const size_t n = stacks.size();
  if (n < kIcmMinPlayers || n > kIcmMaxPlayers) {
    return "ICM needs 2 to 10 players, not " + std::to_string(n);
  }
  if (prizes.empty() || prizes.size() > n) {
    return "ICM needs 1 to " + std::to_string(n) + " paid places, not " +
           std::to_string(prizes.size());
  }
  int64_t total = 0;
  for (int64_t stack : stacks) {
    if (stack <= 0) return "ICM stacks must be above 0";
    if (__builtin_add_overflow(total, stack, &total)) return "ICM stacks are too large";
  }
  for (double prize : prizes) {
    if (!std::isfinite(prize) || prize < 0) return "ICM prizes must be finite and not negative";
  }
  return {};
}

}  // namespace

TIcmEquity IcmEquity(std::span<const int64_t> stacks, std::span<const double> prizes) {
  TIcmEquity result;
  result.Error = CheckInput(stacks, prizes);
  if (!result.Error.empty()) return result;

  const int n = static_cast<int>(stacks.size());
  const int k = static_cast<int>(prizes.size());
  const uint32_t all = (1u << n) - 1;
  // reach[m]: the probability that the players outside m took the top places
  // (in any order), so that m is the set still to be placed. Places are
  // handed out from the top, so a set is finished with before any of its
  // subsets is looked at when the sets are walked from the largest mask down.
  std::vector<double> reach(all + 1, 0.0);
  std::vector<double> chipsOf(all + 1, 0.0);
  for (uint32_t m = 1; m <= all; ++m) {
    const int low = __builtin_ctz(m);
    chipsOf[m] = chipsOf[m & (m - 1)] + static_cast<double>(stacks[low]);
  }
  result.Prizes.assign(n, 0.0);
  reach[all] = 1.0;
  for (uint32_t m = all; m > 0; --m) {
    if (reach[m] == 0.0) continue;
    const int place = n - __builtin_popcount(m);  // 0-based place decided now
    if (place >= k) continue;                     // unpaid from here on
    const double perChip = reach[m] / chipsOf[m];
    for (uint32_t rest = m; rest; rest &= rest - 1) {
      const int i = __builtin_ctz(rest);
      const double p = perChip * static_cast<double>(stacks[i]);
      result.Prizes[i] += p * prizes[place];
      reach[m & ~(1u << i)] += p;
    }
  }
  return result;
}

}  // namespace q7
