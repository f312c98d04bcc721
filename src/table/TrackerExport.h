#pragma once
// One hand in the text layout that poker hand trackers import (the widely
// used "PokerStars-style" hand history), made from the hand's own history
// as the table wrote it (language 0: the hand-history file or the hand
// cache), so players can load our hands into their tools. The mapping, and
// what has no equivalent there, is written down in docs/tracker-export.md.
//
// The history holds every player's cards; the export shows only the cards
// of `Hero` and the cards shown at the table (showdowns, a player who chose
// to show). Pure; any thread.
#include <string>
#include <string_view>

#include "core/TextReaders.h"

namespace q7 {

struct TTrackerOptions {
  // The player whose hole cards are dealt to him in the export ("Dealt to");
  // empty for an observer's view.
  std::string Hero;
  // Written before every amount ("$"); empty for chips.
  std::string Currency;
  // Written after the stakes of the first line ("USD"); empty for none.
  std::string CurrencyCode;
  // The zone of the history's local time, written after it.
  std::string TimeZone = "UTC";
  // Seats at the table; 0 takes 8 for stud and otherwise the smallest of
  // 2, 6, 9 and 10 that holds the highest seat number of the hand.
  int MaxSeats = 0;
};

struct TTrackerHand {
  std::string Text;   // lines ended by CR LF
  std::string Error;  // empty on success
};

// `langText` gives the language-0 texts the history was written with.
TTrackerHand ExportTrackerHand(std::string_view history, const TLangReader& langText,
                               const TTrackerOptions& options);

}  // namespace q7
