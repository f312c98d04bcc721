/*
 * ORs each card's bit into one 64-bit mask, sending codes of 54 and above to entry 0, and has the
 * shared evaluator tables score it.
 */
#include "cards/HoldemHand.h"

#include "cards/EvalTables.h"

namespace q7 {

THandValue SevenCardValue(std::span<const TCardCode> cards, bool sixPlus) {
  const eval::TEvalTables& tables = eval::Tables();
  uint64_t bits = 0;
  for (TCardCode code : cards) bits |= eval::kCardBits[code < 54 ? code : 0];
  return eval::HighFromMasks(tables, bits, sixPlus);
}

}  // namespace q7
