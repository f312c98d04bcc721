#pragma once
// How a table thread sleeps. In the server it sleeps on its condition until
// a tick deadline of the clock or a wake-up (a queued command, a state
// change). Under a manual clock in tests, TJumpTableTimer moves the clock to
// the deadline instead of sleeping, so a table's pauses take no real time
// and whole hands play at full speed.
#include <chrono>
#include <cstdint>

#include "core/Mutex.h"

namespace q7 {

class TClock;
class TManualClock;

// A deadline that never comes: sleep until woken.
inline constexpr uint32_t kNoDeadline = 0xFFFFFFFFu;

class TTableTimer {
 public:
  virtual ~TTableTimer() = default;
  virtual uint32_t Tick() = 0;
  virtual std::chrono::system_clock::time_point Now() = 0;
  // Sleeps on `cond` (its lock held by `lock`) until notified or the tick
  // reaches `deadline` (kNoDeadline: until notified). May return early.
  virtual void Sleep(TCondition& cond, TLock& lock, uint32_t deadline) = 0;
};

// Ticks left until `deadline` (0 when it has passed); wraps like the tick.
inline uint32_t TicksLeft(uint32_t now, uint32_t deadline) {
  const int32_t left = static_cast<int32_t>(deadline - now);
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

// Real sleeps measured on a clock (the process clock in the server; a paced
// clock's sleeps are as much shorter as it runs faster).
class TClockTableTimer : public TTableTimer {
 public:
  explicit TClockTableTimer(TClock& clock) : FClock(clock) {}
  uint32_t Tick() override;
  std::chrono::system_clock::time_point Now() override;
  void Sleep(TCondition& cond, TLock& lock, uint32_t deadline) override;

 private:
  TClock& FClock;
};

// Tests: a sleep with a deadline advances the manual clock to it at once;
// a sleep without one waits for a wake-up.
class TJumpTableTimer : public TTableTimer {
 public:
  explicit TJumpTableTimer(TManualClock& clock) : FClock(clock) {}
  uint32_t Tick() override;
  std::chrono::system_clock::time_point Now() override;
  void Sleep(TCondition& cond, TLock& lock, uint32_t deadline) override;

 private:
  TManualClock& FClock;
};

}  // namespace q7
