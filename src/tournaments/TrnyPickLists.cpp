/*
 * Each list is built once, on its first call; the game list is the mixable list with "Mixed" added
 * at the end.
 */
#include "tournaments/TrnyPickLists.h"

#include "core/GameNames.h"

namespace q7 {

const std::string& TrnyGamePickList() {
  static const std::string list = TrnyMixablePickList() + "|Mixed";
  return list;
}

const std::string& TrnyMixablePickList() {
  static const std::string list = GameNamesPickList(kMixableGameCount, false);
  return list;
}

}  // namespace q7
