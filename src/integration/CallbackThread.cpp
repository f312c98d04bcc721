/*
 * Runs the callback sender's loop on its own thread: each pass waits on the manager for work,
 * carries out a requested socket reset, takes one queued record and posts it through the owned
 * poster, pausing after a failure. Stop turns the loop into a bounded drain, then waits on FWake
 * for Run to set FDone, and sets FAbort if the drain time runs out first.
 */
#include "integration/CallbackThread.h"

#include "core/Log.h"
#include "core/Strings.h"
#include "core/ThreadGuard.h"
#include "integration/CallbackManager.h"
#include "platform/ThreadName.h"

namespace q7 {

namespace {
constexpr const char* kThreadName = "QL_Callback";
}

TCallbackThread::TCallbackThread(TCallbackManager& manager, TCallbackThreadConfig config)
    : FManager(manager), FConfig(std::move(config)), FPoster(FConfig.Poster) {
  // Started in the body, after every member is initialised, so Run never sees a half-built object.
  FThread = std::thread([this] { Run(); });
}

TCallbackThread::~TCallbackThread() {
  Stop();
}

void TCallbackThread::Stop() {
  if (!FThread.joinable()) return;
  {
    TLock lock(FLock);
    // The deadline is written before FStopping, so the sender, which reads FStopping first in
    // Draining, also sees the deadline.
    FDrainEnd = std::chrono::steady_clock::now() + FConfig.Drain;
    FStopping = true;
    FWake.NotifyAll();
    FManager.Wake();
    // A post under way is cut off once the drain time is over.
    while (!FDone && FWake.WaitUntil(lock, FDrainEnd)) {
    }
    // Only when the drain time ran out: FAbort makes the poster end the post under way, so join
    // does not wait out its time-outs.
    if (!FDone) FAbort = true;
  }
  FThread.join();
}

bool TCallbackThread::Draining() {
  if (!FStopping) return true;
  // During a drain the loop goes on only while no post has failed, the queue has records and the
  // deadline has not passed.
  return !FDrainFailed && FManager.QueueReady() && std::chrono::steady_clock::now() < FDrainEnd;
}

void TCallbackThread::Run() {
  SetThreadName(kThreadName);
  while (Draining()) {
    // A pass that threw pauses like a failed post, so a fault that repeats
    // does not spin.
    if (!GuardedPass(kThreadName, [this] { Pass(); })) Pause(FConfig.FailurePause);
  }
  TLock guard(FLock);
  FDone = true;
  FWake.NotifyAll();
}

void TCallbackThread::Pass() {
  // No waiting once stopping, so the drain posts its records back to back.
  if (!FStopping) FManager.WaitForWork(FConfig.Poll, [this] { return FStopping.load(); });
  if (FManager.Reset()) {
    FPoster.Reset();
    FManager.SetReset(false);
    AddEvent("System", "Callback socket reset");
  }
  std::string record = FManager.QueueNext();
  if (record.empty()) return;
  if (!PostOne(std::move(record))) {
    if (FStopping) FDrainFailed = true;
    Pause(FConfig.FailurePause);
  }
}

bool TCallbackThread::PostOne(std::string record) {
  const std::string password = FManager.Setting("CallbackPassword");
  if (!password.empty()) record += "\rPassword=" + password;
  const std::string url(Trim(FManager.Setting("CallbackURL")));
  TErrorText error = FPoster.Post(url, record, &FAbort);
  // A post that was cut off by FAbort is not tried again.
  if (!error.empty() && !FAbort) {
    // The connection may have gone stale: once more on a fresh one.
    FPoster.Reset();
    error = FPoster.Post(url, record, &FAbort);
  }
  if (error.empty()) {
    if (FErrorStreak) AddError("Callback events resumed");
    FErrorStreak = false;
    return true;
  }
  if (!FErrorStreak) AddError("Callback event error: " + error);
  FErrorStreak = true;
  return false;
}

void TCallbackThread::Pause(std::chrono::milliseconds ms) {
  const auto end = std::chrono::steady_clock::now() + ms;
  TLock lock(FLock);
  while (!FStopping && FWake.WaitUntil(lock, end)) {
  }
}

}  // namespace q7
