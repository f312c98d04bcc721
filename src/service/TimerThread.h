#pragma once
// The game server's timer thread "QL_Timer": from the end of StartServer to
// the beginning of StopServer it wakes once a second and runs the periodic
// work at the cadences of TTimerSchedule: the Timer callback event, the
// traffic line, the tournament minute check, the daily maintenance, the
// session and connection sweeps and the directory listing. The work itself
// belongs to other subsystems; the service hands it in as jobs. Each job
// runs guarded ("TimerThread error: ..." and the stack line), so a failing
// one never stops the others or the next round.
//
// A restarted game server gets fresh marks: its first traffic line, sweep
// and listing come one full interval after the start.
//
// Lock order: none of its own beyond TServerTimer's; jobs run unlocked.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/DateTime.h"
#include "service/ServerTimer.h"
#include "service/TimerSchedule.h"

namespace q7 {

struct TServiceContext;
class TTableTimer;

// What the timer calls; an unset job is skipped. Timer thread.
struct TTimerJobs {
  std::function<void(uint32_t tick)> CallbackTimer;  // every round: the Timer event when due
  std::function<void()> Traffic;                     // write the traffic line
  // The tournaments' once-a-minute check (start times, late registration,
  // breaks): the tournament engine registers it here when it comes.
  std::function<void()> TournamentMinute;
  std::function<void()> DailyMaintenance;
  std::function<void()> Sweeps;   // inactive sessions, then idle connections
  std::function<void()> Listing;  // show the site in the directory
};

class TTimerThread {
 public:
  // Reads the tick, the local time and `TrafficInterval` from `context`.
  // `lastMaintenance` (the local date of the last daily maintenance,
  // process-wide) is written by the thread while it runs and must outlive
  // it.
  TTimerThread(const TServiceContext& context, TDateTime& lastMaintenance);
  ~TTimerThread();  // Stop()

  // Starts "QL_Timer" with fresh marks. `sleeper` (tests) as in
  // TServerTimer. Service thread.
  void Start(TTimerJobs jobs, TTableTimer* sleeper = nullptr);
  // Waits for a round under way and ends the thread. Service thread.
  void Stop();
  bool Running() const { return FThread.Running(); }
  uint64_t Rounds() const { return FThread.Passes(); }

 private:
  void Round();

  const TServiceContext& FContext;
  TDateTime& FLastMaintenance;
  TTimerJobs FJobs;
  std::unique_ptr<TTimerSchedule> FSchedule;
  TServerTimer FThread;
};

}  // namespace q7
