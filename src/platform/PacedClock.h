#pragma once
// A clock that runs a whole number of times as fast as another, from the
// moment it is made: its tick and its wall-clock time advance `factor`
// milliseconds for every millisecond of the base clock. The start routine
// gives it to the tables when asked (--table-speed), so that end-to-end and
// browser tests play whole hands, pauses and turn clocks included, in a
// fraction of the time. Any thread.
#include <chrono>
#include <cstdint>

#include "platform/Clock.h"

namespace q7 {

class TPacedClock : public TClock {
 public:
  TPacedClock(TClock& base, int factor)
      : FBase(base), FFactor(factor), FTick0(base.TickCount()), FNow0(base.Now()) {}

  uint32_t TickCount() override {
    // Unsigned arithmetic keeps the wrap of the base tick harmless.
    return FTick0 + (FBase.TickCount() - FTick0) * static_cast<uint32_t>(FFactor);
  }
  std::chrono::system_clock::time_point Now() override {
    return FNow0 + (FBase.Now() - FNow0) * FFactor;
  }
  int Pace() const override { return FFactor * FBase.Pace(); }

 private:
  TClock& FBase;
  const int FFactor;
  const uint32_t FTick0;
  const std::chrono::system_clock::time_point FNow0;
};

}  // namespace q7
