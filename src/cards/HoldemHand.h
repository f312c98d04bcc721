#pragma once
// The seven-card evaluator of Hold'em, 6+ Hold'em and Stud: the high value of
// the best five of up to seven cards. Empty slots (0) are ignored; with fewer
// than five cards the missing rank fields are 0 (a preflop pair of aces is
// category 2 with fields 14 14 0 0 0). Any thread; no allocation.
#include <span>

#include "cards/Cards.h"
#include "cards/HandValue.h"

namespace q7 {

// 0 when no card is given. sixPlus: ace-to-nine straight, no wheel, flush
// (7) above full house (6); meant for the 36-card deck.
THandValue SevenCardValue(std::span<const TCardCode> cards, bool sixPlus);

}  // namespace q7
