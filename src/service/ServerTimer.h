#pragma once
// The game server's timer thread "QL_Timer": while the game server runs it
// wakes once a minute and runs the timed jobs (for now the expiry of idle
// and disconnected player sessions). Each pass is guarded: an exception is
// logged ("QL_Timer error: ...") and the next pass comes as usual.
//
// Lock order: FLock only; the pass runs without it.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace q7 {

class TServerTimer {
 public:
  TServerTimer() = default;
  ~TServerTimer();  // Stop()
  TServerTimer(const TServerTimer&) = delete;
  TServerTimer& operator=(const TServerTimer&) = delete;

  // Starts the thread: `pass` runs every `interval`, the first time one
  // interval after the start. A running timer is stopped first. Service
  // thread.
  void Start(std::function<void()> pass,
             std::chrono::milliseconds interval = std::chrono::minutes(1));
  // Wakes the thread, waits for a pass under way and joins. Service thread.
  void Stop();
  bool Running() const { return FThread.joinable(); }
  // Passes completed (guarded ones that threw included). Any thread.
  uint64_t Passes() const;

 private:
  void Loop(std::chrono::milliseconds interval);

  std::function<void()> FPass;
  std::thread FThread;
  mutable std::mutex FLock;
  std::condition_variable FWake;
  bool FStop = false;    // guarded by FLock
  uint64_t FPasses = 0;  // guarded by FLock
};

}  // namespace q7
