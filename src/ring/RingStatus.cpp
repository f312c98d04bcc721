/*
 * Turns a ring table's state and seat counts into the status text. Only Waiting compares ready
 * players with the start minimum.
 */
#include "ring/RingStatus.h"

namespace q7 {

std::string RingStatusText(TRingStatus status, int seated, int ready, int startMin) {
  switch (status) {
    case rsClosed:
      return "Offline";
    case rsCloseNow:
    case rsCloseHand:
      return "Closing...";
    case rsPaused:
      return "Paused: " + std::to_string(seated);
    case rsRunning:
      return "Playing: " + std::to_string(seated);
    case rsWaiting: {
      std::string text = "Waiting: " + std::to_string(ready) + "/" + std::to_string(startMin);
      // Seated 3, ready 1, start minimum 2 gives "Waiting: 1/2 +2".
      if (seated > ready) text += " +" + std::to_string(seated - ready);
      return text;
    }
  }
  // Any other enum value gives an empty text.
  return {};
}

}  // namespace q7
