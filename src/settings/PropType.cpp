/*
 * Turns a property kind into its enumerator's name through a table laid out in enum order.
 */
#include "settings/PropType.h"

#include <array>

namespace q7 {

std::string PropTypeName(TPropType type) {
  static constexpr std::array<const char*, 14> kNames = {
      "ptStr",  "ptMemo",   "ptInt",    "ptCur",   "ptPick", "ptMix",  "ptDate",
      "ptRake", "ptBlinds", "ptPayout", "ptColor", "ptHash", "ptFile", "ptAP"};
  // Any value past the 14 names gives "?".
  return type < kNames.size() ? kNames[type] : "?";
}

}  // namespace q7
