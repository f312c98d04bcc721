#include "service/ServerTimer.h"

#include "core/ThreadGuard.h"
#include "platform/ThreadName.h"

namespace q7 {

TServerTimer::~TServerTimer() {
  Stop();
}

void TServerTimer::Start(std::function<void()> pass, std::chrono::milliseconds interval) {
  Stop();
  FPass = std::move(pass);
  {
    std::lock_guard<std::mutex> guard(FLock);
    FStop = false;
  }
  FThread = std::thread([this, interval] { Loop(interval); });
}

void TServerTimer::Stop() {
  if (!FThread.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(FLock);
    FStop = true;
  }
  FWake.notify_all();
  FThread.join();
}

uint64_t TServerTimer::Passes() const {
  std::lock_guard<std::mutex> guard(FLock);
  return FPasses;
}

void TServerTimer::Loop(std::chrono::milliseconds interval) {
  SetThreadName("QL_Timer");
  // Steady time: a wall clock set back does not hold the jobs up.
  auto next = std::chrono::steady_clock::now() + interval;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(FLock);
      if (FWake.wait_until(lock, next, [this] { return FStop; })) return;
    }
    GuardedPass("QL_Timer", FPass);
    next += interval;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) next = now + interval;  // a long pass skips, never piles up
    std::lock_guard<std::mutex> guard(FLock);
    ++FPasses;
  }
}

}  // namespace q7
