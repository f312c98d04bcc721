/*
 * Builds each pick list from the game names once, on first use, and then returns that same kept
 * string.
 */
#include "ring/RingPickLists.h"

#include "core/GameNames.h"

namespace q7 {

const std::string& RingGamePickList() {
  static const std::string list = GameNamesPickList(kGameCount);
  return list;
}

const std::string& RingMixablePickList() {
  static const std::string list = GameNamesPickList(kMixableGameCount);
  return list;
}

}  // namespace q7
