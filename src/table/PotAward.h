#pragma once
// Who wins each pot at the end of a hand, and how much, in whole smallest
// chips: for every board, the pots from the last side pot down to the main
// pot; Razz to the best low, Hi-Lo halved between the best high and the best
// qualifying low (the whole pot high when nobody has a low, the odd chip
// high), every other game to the best high; ties share equally and the odd
// chips go one at a time clockwise from a given seat. Pure; any thread.
#include <span>
#include <vector>

#include "cards/HandValue.h"
#include "core/Amount.h"
#include "table/Pots.h"

namespace q7 {

// A seat's values on one board; ignored for seats that do not hold cards.
struct TSeatValues {
  THandValue High = 0;      // greater is better
  THandValue Low = kNoLow;  // eight-or-better low, or the Razz value: smaller is better
};

struct TAwardRules {
  bool HiLo = false;
  bool Razz = false;
  // The first seat (index) that may receive an odd chip, then clockwise: the
  // seat after the button, in stud games the bring-in seat.
  int OddChipStart = 0;
};

enum TPotHalf { phWhole, phHigh, phLow };

struct TPotAward {
  int Board = 1;
  int Pot = 1;
  TPotHalf Half = phWhole;
  bool Uncontested = false;  // one player could win it: no showdown for it
  bool NoLow = false;        // a Hi-Lo pot in which nobody had a low
  THandValue Value = 0;      // the winning value (high, or low for phLow and Razz)
  Amount Chips;              // the chips of this award
  std::vector<std::pair<int, Amount>> Shares;  // seat and amount, odd chips first
};

// `inHand` per seat; `values[b]` the seats' values on board b + 1 (one entry
// per board the pots have). Every chip in the pots is awarded: a pot that no
// player holding cards may win goes with the next lower pot.
std::vector<TPotAward> AwardPots(const TPots& pots, std::span<const bool> inHand,
                                 std::span<const std::vector<TSeatValues>> values,
                                 const TAwardRules& rules);

// Splits `chips` equally among `winners` (seat indexes in clockwise order
// from the odd-chip seat) in whole smallest chips; the remaining chips go one
// each to the first winners.
std::vector<std::pair<int, Amount>> SplitChips(Amount chips, std::span<const int> winners,
                                               Amount smallestChip);

}  // namespace q7
