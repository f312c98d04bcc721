// Evaluations per second of the showdown evaluators on random hands, each
// next to the same loop over the plain reference evaluator of the tests.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "../tests/cards/support/RandomDeal.h"
#include "../tests/cards/support/ReferenceEval.h"
#include "cards/HoldemHand.h"
#include "cards/OmahaHand.h"
#include "cards/RazzHand.h"

namespace {

using namespace q7;

// Number of distinct deals made up front; the loop cycles through them, so each evaluation sees a
// different hand while the cards stay in one bounded array (4,096 nine-card deals are 36,864
// codes).
constexpr size_t kHands = 4096;

// kHands random deals of `count` cards, flattened.
std::vector<TCardCode> Deals(size_t count, bool sixPlus, uint64_t seed) {
  // The dealer is seeded, so the same seed gives the same deals; each evaluator and its reference
  // therefore score identical hands.
  testing::TDealer dealer(seed);
  std::vector<TCardCode> cards;
  for (size_t k = 0; k < kHands; ++k) {
    const auto hand = dealer.Deal(count, sixPlus);
    // Deals are laid end to end, so deal k occupies cards[k * count] up to cards[(k + 1) * count -
    // 1].
    cards.insert(cards.end(), hand.begin(), hand.end());
  }
  return cards;
}

template <class TEvaluate>
void RunOverHands(benchmark::State& state, size_t count, bool sixPlus, TEvaluate&& evaluate) {
  // Every benchmark here uses seed 7, so a fast evaluator and its reference loop over the same
  // 4,096 deals.
  const std::vector<TCardCode> cards = Deals(count, sixPlus, 7);
  size_t k = 0;
  for (auto _ : state) {
    // DoNotOptimize keeps the result alive, so the evaluation cannot be dropped as unused.
    benchmark::DoNotOptimize(evaluate(&cards[k * count]));
    // Wraps back to the first deal after the last; with kHands 4096, k goes 4095 to 0.
    k = (k + 1) % kHands;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The first five cards of a nine-card deal serve as the board, viewed as a fixed-extent span of
// five.
std::span<const TCardCode, 5> Board(const TCardCode* hand) {
  return std::span<const TCardCode, 5>(hand, 5);
}

void BM_Holdem7High(benchmark::State& state) {
  // The sixPlus flag goes both to the dealer and to the evaluator, so six-plus hands are dealt
  // from the matching deck.
  RunOverHands(state, 7, false, [](const TCardCode* h) { return SevenCardValue({h, 7}, false); });
}
void BM_Holdem7High_Reference(benchmark::State& state) {
  RunOverHands(state, 7, false, [](const TCardCode* h) {
    return reference::SevenCardHigh({h, 7}, false);
  });
}
void BM_SixPlus7High(benchmark::State& state) {
  RunOverHands(state, 7, true, [](const TCardCode* h) { return SevenCardValue({h, 7}, true); });
}
void BM_SixPlus7High_Reference(benchmark::State& state) {
  RunOverHands(state, 7, true, [](const TCardCode* h) {
    return reference::SevenCardHigh({h, 7}, true);
  });
}
void BM_Omaha4High(benchmark::State& state) {
  RunOverHands(state, 9, false, [](const TCardCode* h) {
    // Cards 5 to 8 of the same deal are the four hole cards, so board and hand never share a card.
    return OmahaHighValue(Board(h), {h + 5, 4});
  });
}
void BM_Omaha4High_Reference(benchmark::State& state) {
  RunOverHands(state, 9, false, [](const TCardCode* h) {
    return reference::OmahaHigh({h, 5}, {h + 5, 4});
  });
}
void BM_Omaha4HiLo(benchmark::State& state) {
  RunOverHands(state, 9, false, [](const TCardCode* h) {
    // XOR folds the high and low values into one result so that neither call is discarded; the
    // combined number has no meaning of its own.
    return OmahaHighValue(Board(h), {h + 5, 4}) ^ OmahaLowValue(Board(h), {h + 5, 4});
  });
}
void BM_Omaha4HiLo_Reference(benchmark::State& state) {
  RunOverHands(state, 9, false, [](const TCardCode* h) {
    return reference::OmahaHigh({h, 5}, {h + 5, 4}) ^ reference::OmahaLow({h, 5}, {h + 5, 4});
  });
}
void BM_Razz7(benchmark::State& state) {
  RunOverHands(state, 7, false, [](const TCardCode* h) { return RazzValue({h, 7}); });
}
void BM_Razz7_Reference(benchmark::State& state) {
  RunOverHands(state, 7, false, [](const TCardCode* h) { return reference::Razz({h, 7}); });
}

BENCHMARK(BM_Holdem7High);
BENCHMARK(BM_Holdem7High_Reference);
BENCHMARK(BM_SixPlus7High);
BENCHMARK(BM_SixPlus7High_Reference);
BENCHMARK(BM_Omaha4High);
BENCHMARK(BM_Omaha4High_Reference);
BENCHMARK(BM_Omaha4HiLo);
BENCHMARK(BM_Omaha4HiLo_Reference);
BENCHMARK(BM_Razz7);
BENCHMARK(BM_Razz7_Reference);

}  // namespace
