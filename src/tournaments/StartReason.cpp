/*
 * Maps a start reason to its language key by indexing a table laid out in enum order.
 */
#include "tournaments/StartReason.h"

namespace q7 {

std::string_view StartReasonKey(TStartReason reason) {
  static constexpr std::string_view kKeys[] = {
      "",
      "TourneyStartTimer",
      "TourneyStartAdmin",
      "TourneyStartCode",
      "TourneyStartNow",
      "TourneyStartFull",
      "TourneyStartOnDemand",
      "TourneyStartRemote",
      "TourneyStartAPI",
  };
  // Values past srAPI give an empty key.
  return reason <= srAPI ? kKeys[reason] : "";
}

}  // namespace q7
