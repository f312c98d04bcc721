// Whole hands per second through THandPlay on a fake table (manual clock,
// recording packets, random clicks, time-outs, players leaving and coming
// back): what one table thread spends on a hand besides waiting, with every
// packet built and recorded. One core.
#include <benchmark/benchmark.h>

#include "table/support/HandSoak.h"

namespace {

using namespace q7;

void PlayHands(benchmark::State& state, const char* game) {
  test::TSoakTable table(game, 7);  // 3 + 7 % 8 = 10 seats, fewer where the deck needs it
  for (auto _ : state)
    if (!table.PlayOne()) state.SkipWithError(table.Failure.c_str());
  state.SetItemsProcessed(table.Stats.Hands);
  state.counters["dealt"] = table.Stats.Hands;
}

void BM_NoLimitHoldem(benchmark::State& state) {
  PlayHands(state, "No Limit Hold'em");
}
void BM_LimitHoldem(benchmark::State& state) {
  PlayHands(state, "Limit Hold'em");
}
void BM_PotLimitOmahaHiLo(benchmark::State& state) {
  PlayHands(state, "Pot Limit Omaha Hi-Lo");
}
void BM_SixPlusHoldem(benchmark::State& state) {
  PlayHands(state, "No Limit 6+Hold'em");
}
void BM_Courchevel(benchmark::State& state) {
  PlayHands(state, "Pot Limit Courchevel");
}
void BM_Stud(benchmark::State& state) {
  PlayHands(state, "Limit Stud");
}
void BM_Razz(benchmark::State& state) {
  PlayHands(state, "Limit Razz");
}
BENCHMARK(BM_NoLimitHoldem);
BENCHMARK(BM_LimitHoldem);
BENCHMARK(BM_PotLimitOmahaHiLo);
BENCHMARK(BM_SixPlusHoldem);
BENCHMARK(BM_Courchevel);
BENCHMARK(BM_Stud);
BENCHMARK(BM_Razz);

}  // namespace
