#pragma once
// The payout structure text of a tournament: entrant ranges separated by
// "|", each a comma list of the range ("2-4", or "5" for 5 to 5) and the
// percentages of the prize pool from first place down ("45.00"); "0.50x20"
// pays 0.50 percent to each of 20 places. Pure; any thread.
#include <string_view>
#include <vector>

#include "core/Amount.h"

namespace q7 {

// No tournament has more entrants (100 tables of 10): a repeat beyond it
// pays nobody more and is cut there.
inline constexpr int kMaxPayoutPlaces = 1000;

struct TPayoutItem {
  Amount Percent;  // of the prize pool: 45.00 is 45 %
  int Places = 1;  // consecutive places paid this percentage
};

struct TPayoutRange {
  int Low = 0;
  int High = 0;
  std::vector<TPayoutItem> Items;
};

// Every range in order. Bounds that are not numbers read as 0, percentages
// that do not read as 0, a repeat that is not a number as 1 and one below 0
// as 0 (at most kMaxPayoutPlaces).
std::vector<TPayoutRange> ReadPayoutRanges(std::string_view structure);

// True when the structure is written as it should be: one or more ranges,
// each a bound ("5" or "2-4", 1 or more, low not above high) followed by at
// least one percentage of 0 or more, with an optional "x" and a repeat of
// 1 or more (what an imported structure file must hold; reading stays
// lenient for stored settings).
bool IsPayoutStructure(std::string_view structure);

// The range for `entrants` paying entrants: scanning in order, a range whose
// low bound is above the number stops the scan; otherwise it is the
// candidate, and the scan also stops at one whose high bound reaches the
// number. nullptr when no range applies.
const TPayoutRange* ChoosePayoutRange(const std::vector<TPayoutRange>& ranges, int entrants);

}  // namespace q7
