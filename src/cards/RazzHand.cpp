#include "cards/RazzHand.h"

#include <array>
#include <bit>

#include "cards/EvalTables.h"

namespace q7 {
namespace {

// The arrangement rule for hands with fewer than five different ranks: write
// the ranks held four times, then three, two, once, each group highest
// first; while more than five cards remain drop the first (the worst) card.
THandValue ArrangedLow(const std::array<int, 14>& heldCount) {
  std::array<int, 14> count = heldCount;
  int total = 0;
  for (int rank = 1; rank <= 13; ++rank) total += count[rank];
  if (total == 0) return 0;
  for (; total > 5; --total) {
    int worst = 0;
    for (int rank = 13; rank >= 1; --rank)
      if (count[rank] > count[worst]) worst = rank;
    --count[worst];
  }
  std::array<int, 5> c{};
  int n = 0;
  for (int times = 4; times >= 1; --times)
    for (int rank = 13; rank >= 1; --rank)
      if (count[rank] == times)
        for (int k = 0; k < times; ++k) c[n++] = rank;
  int category = kHighCard;
  if (n >= 4 && c[0] == c[3]) {
    category = 8;
  } else if (n == 5 && c[0] == c[2] && c[3] == c[4]) {
    category = 7;
  } else if (n >= 3 && c[0] == c[2]) {
    category = 4;
  } else if (n >= 4 && c[0] == c[1] && c[2] == c[3]) {
    category = 3;
  } else if (n >= 2 && c[0] == c[1]) {
    category = 2;
  }
  return MakeHandValue(category, c[0], c[1], c[2], c[3], c[4]);
}

}  // namespace

THandValue RazzValue(std::span<const TCardCode> cards) {
  std::array<uint32_t, 4> suitLow{};
  for (TCardCode code : cards)
    if (IsRealCard(code)) suitLow[CardSuit(code)] |= eval::kLowRankBit[code];
  const uint32_t ranks = suitLow[0] | suitLow[1] | suitLow[2] | suitLow[3];
  if (std::popcount(ranks) >= 5)
    return static_cast<THandValue>(kHighCard << 20 | eval::Tables().Low5[ranks]);
  std::array<int, 14> count{};
  for (int rank = 1; rank <= 13; ++rank)
    for (uint32_t suit : suitLow) count[rank] += (suit >> (rank - 1)) & 1;
  return ArrangedLow(count);
}

THandValue StudLowValue(std::span<const TCardCode> cards) {
  uint32_t low = 0;
  for (TCardCode code : cards) low |= eval::kLowRankBit[code < 54 ? code : 0];
  return static_cast<THandValue>(eval::Tables().StudLow[low & 0xFF]);
}

}  // namespace q7
