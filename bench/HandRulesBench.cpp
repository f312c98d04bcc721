// Whole random hands per second through the betting round, the pots, the
// rake and the award (no cards, no packets, no waits): the rules' share of
// what a table thread spends on a hand.
#include <benchmark/benchmark.h>

#include "../tests/table/support/RandomHand.h"

namespace {

using namespace q7;

void PlayHands(benchmark::State& state, const char* game, int seats) {
  std::mt19937 random(11);
  testing::TRandomTable table;
  table.Rules = *GameRulesFor(std::string_view(game));
  const Amount chip = Amount::FromUnits(1);
  table.Stakes = {.SmallestChip = chip,
                  .SmallBlind = chip,
                  .BigBlind = chip * 2,
                  .SmallBet = chip * 2,
                  .BigBet = chip * 4,
                  .Ante = chip,
                  .BringIn = chip,
                  .CapLimit = chip * 60};
  table.Rake = {Amount::FromUnits(5), chip * 3};
  table.Stacks.assign(static_cast<size_t>(seats), chip * 200);
  for (auto _ : state) {
    benchmark::DoNotOptimize(testing::PlayRandomHand(random, table));
    for (Amount& stack : table.Stacks)
      if (stack.IsZero()) stack = chip * 200;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_NoLimitHoldem9(benchmark::State& state) {
  PlayHands(state, "No Limit Hold'em", 9);
}
void BM_LimitHoldem6(benchmark::State& state) {
  PlayHands(state, "Limit Hold'em", 6);
}
void BM_PotLimitOmahaHiLo6(benchmark::State& state) {
  PlayHands(state, "Pot Limit Omaha Hi-Lo", 6);
}
void BM_LimitStud8(benchmark::State& state) {
  PlayHands(state, "Limit Stud", 8);
}

BENCHMARK(BM_NoLimitHoldem9);
BENCHMARK(BM_LimitHoldem6);
BENCHMARK(BM_PotLimitOmahaHiLo6);
BENCHMARK(BM_LimitStud8);

}  // namespace
