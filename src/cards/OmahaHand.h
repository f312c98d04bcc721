#pragma once
// Omaha evaluators (Omaha-4, -5, -6 and Courchevel): hands made of exactly
// two hole cards and exactly three board cards. Empty slots (0) count as "no
// card", so before the flop the value holds only the two best hole cards.
// Any thread; no allocation.
#include <cstdint>
#include <span>

#include "cards/Cards.h"
#include "cards/HandValue.h"

namespace q7 {

constexpr int kMaxOmahaHoleCards = 6;

struct TOmahaBest {
  THandValue Value = 0;
  uint8_t HoleUsed = 0;   // bit k: hole card k (0-based) is one of the two used
  uint8_t BoardUsed = 0;  // bit k: board slot k (0-based) is one of the three used
};

// The best high hand and one combination that makes it (the first found
// when several tie). hole holds 2 to 6 cards. Normal rules only.
TOmahaBest OmahaBestHigh(std::span<const TCardCode, 5> board, std::span<const TCardCode> hole);
inline THandValue OmahaHighValue(std::span<const TCardCode, 5> board,
                                 std::span<const TCardCode> hole) {
  return OmahaBestHigh(board, hole).Value;
}

// The best eight-or-better low with exactly two hole and three board cards,
// or kNoLow.
THandValue OmahaLowValue(std::span<const TCardCode, 5> board, std::span<const TCardCode> hole);

}  // namespace q7
