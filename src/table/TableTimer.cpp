/*
 * Implements the two table timers. With no deadline both wait on the condition until notified.
 * With a deadline, the clock timer waits on the condition for the ticks left, scaled down by the
 * clock's pace, and the jump timer instead advances the manual clock by those ticks and returns at
 * once.
 */
#include "table/TableTimer.h"

#include <algorithm>

#include "platform/Clock.h"

namespace q7 {

uint32_t TClockTableTimer::Tick() {
  return FClock.TickCount();
}

std::chrono::system_clock::time_point TClockTableTimer::Now() {
  return FClock.Now();
}

void TClockTableTimer::Sleep(TCondition& cond, TLock& lock, uint32_t deadline) {
  if (deadline == kNoDeadline) {
    cond.Wait(lock);
    return;
  }
  const uint32_t left = TicksLeft(FClock.TickCount(), deadline);
  if (left == 0) return;
  const uint32_t pace = static_cast<uint32_t>(std::max(FClock.Pace(), 1));
  // Rounds up, so 250 ticks left at pace 4 wait 63 ms.
  const uint32_t real = (left + pace - 1) / pace;
  cond.WaitUntil(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(real));
}

uint32_t TJumpTableTimer::Tick() {
  return FClock.TickCount();
}

std::chrono::system_clock::time_point TJumpTableTimer::Now() {
  return FClock.Now();
}

void TJumpTableTimer::Sleep(TCondition& cond, TLock& lock, uint32_t deadline) {
  if (deadline == kNoDeadline) {
    cond.Wait(lock);
    return;
  }
  const uint32_t left = TicksLeft(FClock.TickCount(), deadline);
  if (left > 0) FClock.Advance(std::chrono::milliseconds(left));
}

}  // namespace q7
