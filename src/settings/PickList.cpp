/*
 * Helpers for "|"-joined pick lists: an exact, case-sensitive membership test and a builder of the
 * game-name list.
 */
#include "settings/PickList.h"

#include "core/GameNames.h"
#include "core/Strings.h"

namespace q7 {

bool IsPickItem(std::string_view pickList, std::string_view text) {
  size_t start = 0;
  // The <= also compares the item after a final "|", so empty text is an item of "" and of "Yes|".
  while (start <= pickList.size()) {
    size_t end = pickList.find('|', start);
    if (end == std::string_view::npos) end = pickList.size();
    if (pickList.substr(start, end - start) == text) return true;
    start = end + 1;
  }
  return false;
}

std::string GameNamesPickList(int count, bool withCap) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    const std::string_view name = GameName(i);
    if (!withCap && StartsWithText(name, "Cap Limit")) continue;
    if (!list.empty()) list += "|";
    list += name;
  }
  return list;
}

}  // namespace q7
