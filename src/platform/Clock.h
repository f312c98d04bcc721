#pragma once
// The process clock: a 32-bit millisecond tick that wraps at 2^32 ms (every
// time-out and interval is measured with it) and the wall-clock time. Tests
// install a manual clock so that pauses, expiry and rollovers run instantly.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/ScopedInstall.h"

namespace q7 {

class TClock {
 public:
  virtual ~TClock() = default;
  // Milliseconds since an arbitrary start, wrapping at 2^32. Any thread.
  virtual uint32_t TickCount() = 0;
  // Current wall-clock time. Any thread.
  virtual std::chrono::system_clock::time_point Now() = 0;
  // Clock milliseconds that pass in one real millisecond: a real sleep until
  // a tick `n` milliseconds away lasts n / Pace() (a paced clock runs faster).
  virtual int Pace() const { return 1; }
};

// The clock every subsystem reads. Any thread.
TClock& Clock();
// Installs a clock for tests (nullptr restores the real one). Call before
// other threads read the clock.
void SetClock(TClock* clock);
// Installs a clock for one scope (tests).
using TScopedClock = TScopedInstall<TClock, SetClock>;

inline uint32_t GetTickCount32() {
  return Clock().TickCount();
}
// Milliseconds from `since` to now, correct across one wrap of the tick.
inline uint32_t TicksSince(uint32_t since) {
  return GetTickCount32() - since;
}

// A clock that moves only when told to; for tests. Any thread.
class TManualClock : public TClock {
 public:
  uint32_t TickCount() override { return FTick.load(); }
  std::chrono::system_clock::time_point Now() override {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(FNowMs.load()));
  }
  void Advance(std::chrono::milliseconds ms) {
    FTick += static_cast<uint32_t>(ms.count());
    FNowMs += ms.count();
  }
  void SetNow(std::chrono::system_clock::time_point now) {
    FNowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  }
  void SetTick(uint32_t tick) { FTick = tick; }

 private:
  std::atomic<uint32_t> FTick{1000};
  std::atomic<int64_t> FNowMs{std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count()};
};

}  // namespace q7
