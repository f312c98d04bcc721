#pragma once
// Ace-to-five evaluators of the seven-card low games. Empty slots (0) are
// ignored. Any thread; no allocation.
#include <span>

#include "cards/Cards.h"
#include "cards/HandValue.h"

namespace q7 {

// Razz: the best ace-to-five low of up to seven cards, pairs counting
// against it (categories 1, 2, 3, 4, 7, 8; smaller is better). 0 when no
// card is given.
THandValue RazzValue(std::span<const TCardCode> cards);

// Stud Hi-Lo: the five lowest different ranks (ace 1) when five ranks of 8
// or lower exist, else kNoLow.
THandValue StudLowValue(std::span<const TCardCode> cards);

}  // namespace q7
