#pragma once
// The states of a ring table and the status text the admin console and the
// API show for it. Pure; any thread.
#include <cstdint>
#include <string>

namespace q7 {

enum TRingStatus : uint8_t {
  rsClosed,     // not started
  rsCloseNow,   // closing at once: the hand in play is abandoned
  rsCloseHand,  // closing when the current hand ends
  rsPaused,
  rsRunning,
  rsWaiting,  // started, fewer players ready than needed
};

// "Offline" (closed), "Closing..." (either closing state), "Paused: " +
// seated players, "Playing: " + seated players, "Waiting: " + ready + "/" +
// start minimum, with " +" + the seated players who are not ready when
// there are any ("Waiting: 1/2 +2"). `seated` counts every seat that is not
// empty, `ready` the seats that are playing or about to.
std::string RingStatusText(TRingStatus status, int seated, int ready, int startMin);

}  // namespace q7
