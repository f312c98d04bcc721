/*
 * Converts the nine-entry rake list to and from its comma-separated text.
 */
#include "ring/RakeList.h"

#include "core/AmountText.h"
#include "core/Strings.h"

namespace q7 {

std::string RakeListToText(const TRakeList& rake) {
  // last ends as the index of the final change. For example, 5,4,3,3,...,3 gives last 2, so three
  // items are written, while an all-equal list leaves last at 0 and writes one item.
  int last = 0;
  for (int i = 1; i < kRakeEntries; ++i) {
    if (rake[i] != rake[i - 1]) last = i;
  }
  std::string text;
  for (int i = 0; i <= last; ++i) {
    if (i > 0) text += ",";
    text += AmountToStr(rake[i]);
  }
  return text;
}

TRakeList TextToRakeList(std::string_view text) {
  std::vector<std::string> items;
  if (!Trim(text).empty()) items = SplitText(text, ",");
  if (items.empty()) items.push_back("0");
  TRakeList rake{};
  for (int i = 0; i < kRakeEntries; ++i) {
    // A short list repeats its final item. "5,4" reads as 5 followed by 4 for every further entry.
    const std::string& item = i < static_cast<int>(items.size()) ? items[i] : items.back();
    rake[i] = StrToAmount(Trim(item), Amount::FromUnits(-1));
  }
  return rake;
}

}  // namespace q7
