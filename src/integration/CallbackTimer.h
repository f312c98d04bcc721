#pragma once
// The Timer event: checked once a second by the game server's second timer,
// it queues "Event=Timer" every `CallbackTimer` seconds (0: never) while
// `CallbackEnable` is on. A changed interval counts from the moment the
// change is seen. A check that comes late (a stalled machine) queues one
// event and counts on from then, never a burst of them.
//
// Not locked: one timer thread calls it.
#include <cstdint>

namespace q7 {

class TCallbackManager;

class TCallbackTimer {
 public:
  explicit TCallbackTimer(TCallbackManager& manager) : FManager(manager) {}
  // `tick`: the millisecond tick count now (GetTickCount32). True when a
  // Timer event was due (queued when callbacks are on).
  bool Check(uint32_t tick);

 private:
  TCallbackManager& FManager;
  int64_t FInterval = -1;  // seconds; -1 before the first check
  uint32_t FMark = 0;      // tick of the last event, or of the interval's change
};

}  // namespace q7
