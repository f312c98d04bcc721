// Time to answer an ICM chop at a full final table: the expectation of ten
// players over nine paid places, and the whole share calculation around it.
#include <benchmark/benchmark.h>

#include <vector>

#include "cards/IcmEquity.h"
#include "cards/TourneyChop.h"

namespace {

using namespace q7;

const std::vector<int64_t> kStacks = {412000, 260500, 198000, 151250, 120000,
                                      88000,  61500,  40000,  17500,  6250};

void BM_IcmEquity(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  const std::vector<int64_t> stacks(kStacks.begin(), kStacks.begin() + players);
  std::vector<double> prizes;
  for (int place = 0; place < players - 1; ++place) prizes.push_back(1000.0 / (place + 1));
  for (auto _ : state) benchmark::DoNotOptimize(IcmEquity(stacks, prizes));
}
BENCHMARK(BM_IcmEquity)->DenseRange(2, 10, 4)->Unit(benchmark::kMicrosecond);

void BM_ChopSharesTenPlayers(benchmark::State& state) {
  std::vector<Amount> prizes;
  for (int place = 0; place < 9; ++place) prizes.push_back(Amount::FromRaw(40000000 / (place + 1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalcChopShares(kStacks, prizes, Amount::FromRaw(100)));
  }
}
BENCHMARK(BM_ChopSharesTenPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
