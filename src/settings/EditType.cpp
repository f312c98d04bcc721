/*
 * Maps each TEditType to its console word through a table kept in the enum's order.
 */
#include "settings/EditType.h"

#include <array>

namespace q7 {

std::string EditTypeName(TEditType type) {
  static constexpr std::array<const char*, 13> kNames = {
      "Bool", "Color",  "Currency", "File", "Folder", "Graphic", "Hash",
      "Key",  "Lookup", "Memo",     "None", "Pick",   "Text"};
  return type < kNames.size() ? kNames[type] : "?";
}

}  // namespace q7
