#pragma once
// The callback sender "QL_Callback": while the game server runs it takes the
// oldest queued record, adds "Password=" when `CallbackPassword` is set, and
// posts it to `CallbackURL`. A failed post is tried once more on a fresh
// connection; when that fails too the record is dropped, and the sender
// pauses for 900 ms. The first failure of a run writes "Callback event
// error: " + the reason, the first success after it "Callback events
// resumed"; failures in between are not logged. Each pass is guarded.
//
// Stop lets the sender post what is still queued for a short while (the
// logouts of a stopping server), ending at the first failure; the manager
// discards the rest when it closes.
//
// Lock order: FLock only, never held while posting or with the manager's.
#include <atomic>
#include <chrono>
#include <thread>

#include "core/Mutex.h"
#include "integration/CallbackPoster.h"

namespace q7 {

class TCallbackManager;

struct TCallbackThreadConfig {
  TCallbackPosterConfig Poster;
  // The longest wait for work before looking at the manager again.
  std::chrono::milliseconds Poll{100};
  // The pause after a record that could not be posted.
  std::chrono::milliseconds FailurePause{900};
  // How long Stop lets the sender post what is still queued.
  std::chrono::milliseconds Drain{5000};
};

class TCallbackThread {
 public:
  // Starts the thread; `manager` outlives it.
  explicit TCallbackThread(TCallbackManager& manager, TCallbackThreadConfig config = {});
  ~TCallbackThread();  // Stop()
  TCallbackThread(const TCallbackThread&) = delete;
  TCallbackThread& operator=(const TCallbackThread&) = delete;

  // Posts what is queued for at most the drain time, then ends the thread
  // (a request under way is cut off). Idempotent; any thread but the sender.
  void Stop();

 private:
  void Run();
  void Pass();
  bool Draining();
  bool PostOne(std::string record);
  void Pause(std::chrono::milliseconds ms);

  TCallbackManager& FManager;
  const TCallbackThreadConfig FConfig;
  TCallbackPoster FPoster;    // sender thread only
  bool FErrorStreak = false;  // sender thread only
  bool FDrainFailed = false;  // sender thread only
  std::atomic<bool> FStopping{false};
  std::atomic<bool> FAbort{false};  // cuts a post under way once the drain time is over
  std::chrono::steady_clock::time_point FDrainEnd;  // set before FStopping
  TMutex FLock;
  TCondition FWake;  // ends a pause early on Stop, tells Stop of the end
  bool FDone GUARDED_BY(FLock) = false;  // the thread has left its loop
  std::thread FThread;
};

}  // namespace q7
