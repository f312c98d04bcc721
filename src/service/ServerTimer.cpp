/*
 * Runs one guarded pass on a thread of its own at a fixed tick cadence. Start stops any running
 * thread, stores the pass and a sleeper (its own clock-based one when none is given), clears the
 * stop flag and launches Loop. Loop sleeps under FLock until the deadline or a stop, runs the pass
 * without the lock, then moves the deadline and counts the pass. Stop sets the flag, wakes the
 * sleeper and joins.
 */
#include "service/ServerTimer.h"

#include <algorithm>

#include "core/ThreadGuard.h"
#include "platform/Clock.h"
#include "platform/ThreadName.h"
#include "table/TableTimer.h"

namespace q7 {

TServerTimer::TServerTimer() = default;

TServerTimer::~TServerTimer() {
  Stop();
}

void TServerTimer::Start(std::string threadName, std::string errorName,
                         std::function<void()> pass, std::chrono::milliseconds interval,
                         TTableTimer* sleeper) {
  // The old thread still reads FPass and FSleeper, so it is joined before they are replaced.
  Stop();
  FThreadName = std::move(threadName);
  FErrorName = std::move(errorName);
  FPass = std::move(pass);
  if (!sleeper) {
    FOwnSleeper = std::make_unique<TClockTableTimer>(Clock());
    sleeper = FOwnSleeper.get();
  }
  FSleeper = sleeper;
  {
    TLock lock(FLock);
    FStop = false;
  }
  // An interval of zero or less becomes one tick, so the loop cannot spin without sleeping.
  const auto ticks = static_cast<uint32_t>(std::max<int64_t>(1, interval.count()));
  FThread = std::thread([this, ticks] { Loop(ticks); });
}

void TServerTimer::Stop() {
  if (!FThread.joinable()) return;
  {
    TLock lock(FLock);
    FStop = true;
  }
  FWake.NotifyAll();
  FThread.join();
}

uint64_t TServerTimer::Passes() const {
  TLock lock(FLock);
  return FPasses;
}

void TServerTimer::Loop(uint32_t interval) {
  SetThreadName(FThreadName);
  uint32_t next = FSleeper->Tick() + interval;
  for (;;) {
    {
      TLock lock(FLock);
      while (!FStop && TicksLeft(FSleeper->Tick(), next) > 0) FSleeper->Sleep(FWake, lock, next);
      if (FStop) return;
    }
    GuardedPass(FErrorName, FPass);
    next += interval;
    // A pass that overran its interval (a stalled machine) is not repeated:
    // the next one comes a whole interval later.
    const uint32_t now = FSleeper->Tick();
    // With interval 1000 and next 5000, a pass ending at tick 7200 leaves next 6000 already
    // passed, so next becomes 8200.
    if (TicksLeft(now, next) == 0) next = now + interval;
    TLock lock(FLock);
    ++FPasses;
  }
}

}  // namespace q7
