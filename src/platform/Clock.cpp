/*
 * Supplies the process clock through an atomic pointer that starts at a steady-clock-based system
 * clock; SetClock swaps in a test clock or, given null, restores the system one.
 */
#include "platform/Clock.h"

#include <atomic>

namespace q7 {
namespace {

class TSystemClock : public TClock {
 public:
  uint32_t TickCount() override {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Truncating to 32 bits makes the tick wrap.
    return static_cast<uint32_t>(ms.count());
  }
  std::chrono::system_clock::time_point Now() override {
    return std::chrono::system_clock::now();
  }
};

TSystemClock gSystemClock;
std::atomic<TClock*> gClock{&gSystemClock};

}  // namespace

TClock& Clock() { return *gClock.load(std::memory_order_acquire); }

void SetClock(TClock* clock) {
  gClock.store(clock ? clock : &gSystemClock, std::memory_order_release);
}

}  // namespace q7
