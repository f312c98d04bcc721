/*
 * Parses and checks the payout structure text. ReadPayoutRanges splits the ranges on "|" and the
 * items on ",", reads the first item as the bounds through Bound and the rest as payouts through
 * ReadItem. IsPayoutStructure applies the strict rules through IsBounds and IsItem, and
 * ChoosePayoutRange picks the range for an entrant count.
 */
#include "tournaments/TrnyPayout.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/AmountText.h"
#include "core/Strings.h"

namespace q7 {
namespace {

// The clamp to 0..1000000000 keeps the cast to int from overflowing; a text that is not a number
// gives 0.
int Bound(std::string_view text) {
  const int64_t value = ParseInteger(Trim(text)).value_or(0);
  return static_cast<int>(std::clamp<int64_t>(value, 0, 1000000000));
}

TPayoutItem ReadItem(std::string_view text) {
  TPayoutItem item;
  text = Trim(text);
  // The text before "x" or "X" is the percentage; without one, Places keeps its default of 1.
  // "0.50x20" gives 0.50 for 20 places and "1x5000" is cut to 1000 places.
  const size_t times = text.find_first_of("xX");
  item.Percent = StrToAmount(Trim(text.substr(0, times)), Amount());
  if (times != std::string_view::npos) {
    const int64_t places = ParseInteger(Trim(text.substr(times + 1))).value_or(1);
    item.Places = static_cast<int>(std::clamp<int64_t>(places, 0, kMaxPayoutPlaces));
  }
  return item;
}

// A whole number from 1 up, written without a sign.
std::optional<int64_t> Positive(std::string_view text) {
  text = Trim(text);
  const std::optional<int64_t> value = ParseInteger(text);
  if (!value || *value < 1 || text.find_first_of("+-") != std::string_view::npos) return {};
  return value;
}

bool IsBounds(std::string_view text) {
  const size_t dash = text.find('-');
  // When there is no dash, substr(0, npos) is the whole text, so "5" passes alone. "4-2" fails
  // because low is above high.
  const std::optional<int64_t> low = Positive(text.substr(0, dash));
  if (dash == std::string_view::npos) return low.has_value();
  const std::optional<int64_t> high = Positive(text.substr(dash + 1));
  return low && high && *low <= *high;
}

bool IsItem(std::string_view text) {
  text = Trim(text);
  const size_t times = text.find_first_of("xX");
  const std::string_view percent = Trim(text.substr(0, times));
  // The fallback of -1 units makes an unreadable percentage read as negative, so it fails the
  // check.
  if (percent.empty() || StrToAmount(percent, Amount::FromUnits(-1)).IsNegative()) return false;
  return times == std::string_view::npos || Positive(text.substr(times + 1)).has_value();
}

}  // namespace

bool IsPayoutStructure(std::string_view structure) {
  if (Trim(structure).empty()) return false;
  for (const std::string& range : SplitText(structure, "|")) {
    const std::vector<std::string> items = SplitText(range, ",");
    // A range needs its bounds plus at least one percentage.
    if (items.size() < 2 || !IsBounds(items[0])) return false;
    for (size_t i = 1; i < items.size(); ++i)
      if (!IsItem(items[i])) return false;
  }
  return true;
}

std::vector<TPayoutRange> ReadPayoutRanges(std::string_view structure) {
  std::vector<TPayoutRange> ranges;
  if (Trim(structure).empty()) return ranges;
  for (const std::string& rangeText : SplitText(structure, "|")) {
    const std::vector<std::string> items = SplitText(rangeText, ",");
    TPayoutRange range;
    const std::string_view bounds = items[0];
    const size_t dash = bounds.find('-');
    range.Low = Bound(bounds.substr(0, dash));
    range.High = dash == std::string_view::npos ? range.Low : Bound(bounds.substr(dash + 1));
    for (size_t i = 1; i < items.size(); ++i) range.Items.push_back(ReadItem(items[i]));
    ranges.push_back(std::move(range));
  }
  return ranges;
}

// For example, with ranges 2-4 and 5-7 and 6 entrants, 2-4 becomes the candidate, but its high
// bound 4 is below 6, so the scan goes on. 5-7 then ends the scan. With 1 entrant the first low
// bound, 2, stops the scan at once and the result is nullptr. With 1200 entrants and 701-1000
// last, that last range is chosen.
const TPayoutRange* ChoosePayoutRange(const std::vector<TPayoutRange>& ranges, int entrants) {
  const TPayoutRange* chosen = nullptr;
  for (const TPayoutRange& range : ranges) {
    if (range.Low > entrants) break;
    chosen = &range;
    if (range.High >= entrants) break;
  }
  return chosen;
}

}  // namespace q7
