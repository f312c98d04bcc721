/*
 * Runs the periodic jobs on a once-a-second server timer. Start builds a fresh schedule from the
 * current tick and traffic setting; each Round fires the callback job, asks the schedule what is
 * due and runs those jobs in a fixed order, each under GuardedPass.
 */
#include "service/TimerThread.h"

#include <string_view>

#include "context/ServiceContext.h"
#include "core/ThreadGuard.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr std::string_view kErrorName = "TimerThread";

template <class F>
void RunJob(const F& job) {
  // An empty std::function tests false, so an unset job is skipped without a guarded pass.
  if (job) GuardedPass(kErrorName, job);
}

}  // namespace

TTimerThread::TTimerThread(const TServiceContext& context, TDateTime& lastMaintenance)
    : FContext(context), FLastMaintenance(lastMaintenance) {}

TTimerThread::~TTimerThread() {
  Stop();
}

void TTimerThread::Start(TTimerJobs jobs, TTableTimer* sleeper) {
  // Stopping first keeps a running round from reading FJobs or FSchedule while they are replaced.
  Stop();
  FJobs = std::move(jobs);
  FSchedule = std::make_unique<TTimerSchedule>(FContext.TickCount(),
                                               FContext.Settings->iValue(vtTrafficInterval));
  FThread.Start("QL_Timer", std::string(kErrorName), [this] { Round(); },
                std::chrono::seconds(1), sleeper);
}

void TTimerThread::Stop() {
  FThread.Stop();
}

void TTimerThread::Round() {
  const uint32_t tick = FContext.TickCount();
  if (FJobs.CallbackTimer) GuardedPass(kErrorName, [&] { FJobs.CallbackTimer(tick); });
  // TrafficInterval is read each round, so a changed setting takes effect on the running timer.
  const TTimerDue due = FSchedule->Round(tick, ToLocal(FContext.Now()),
                                         FContext.Settings->iValue(vtTrafficInterval),
                                         FLastMaintenance);
  if (due.Traffic) RunJob(FJobs.Traffic);
  if (due.MinuteCheck) RunJob(FJobs.TournamentMinute);
  if (due.Maintenance) RunJob(FJobs.DailyMaintenance);
  if (due.Sweeps) RunJob(FJobs.Sweeps);
  if (due.Listing) RunJob(FJobs.Listing);
}

}  // namespace q7
