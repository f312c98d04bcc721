#pragma once
// A thread that runs one pass at a steady cadence measured in clock ticks:
// the game server's timer ("QL_Timer") and the admin timer
// ("QL_AdminTimer") are two of them. Each pass is guarded: an exception
// writes the two error lines under the error name ("TimerThread error:
// ...") and the next pass comes as usual.
//
// The thread sleeps through a TTableTimer: in the server a real sleep on
// the process clock, woken at once by Stop; under a manual clock in tests
// a TJumpTableTimer moves the clock to each deadline, so days of passes run
// in milliseconds.
//
// Lock order: FLock only; the pass runs without it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/Mutex.h"

namespace q7 {

class TTableTimer;

class TServerTimer {
 public:
  TServerTimer();
  ~TServerTimer();  // Stop()
  TServerTimer(const TServerTimer&) = delete;
  TServerTimer& operator=(const TServerTimer&) = delete;

  // Starts the thread `threadName`: `pass` runs every `interval` ticks, the
  // first time one interval after the start; a pass that comes late is not
  // repeated to catch up. `sleeper` (outliving the thread) is how it
  // sleeps; null: real sleeps on the process clock. A running timer is
  // stopped first. Service thread.
  void Start(std::string threadName, std::string errorName, std::function<void()> pass,
             std::chrono::milliseconds interval = std::chrono::seconds(1),
             TTableTimer* sleeper = nullptr);
  // Wakes the thread, waits for a pass under way and joins. Service thread.
  void Stop();
  bool Running() const { return FThread.joinable(); }
  // Passes completed (guarded ones that threw included). Any thread.
  uint64_t Passes() const;

 private:
  void Loop(uint32_t interval);

  std::string FThreadName;
  std::string FErrorName;
  std::function<void()> FPass;
  std::unique_ptr<TTableTimer> FOwnSleeper;  // when none was given
  TTableTimer* FSleeper = nullptr;
  std::thread FThread;
  mutable TMutex FLock;
  TCondition FWake;
  bool FStop GUARDED_BY(FLock) = false;
  uint64_t FPasses GUARDED_BY(FLock) = 0;
};

}  // namespace q7
