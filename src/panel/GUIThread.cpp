/*
 * Runs one background loop that, about every 1000 clock ticks, drains five notice queues into
 * hooks, serves listing and status requests that other threads raise through atomic flags, and
 * calls the idle and ping hooks. Start creates the thread, and a clock-based sleeper when none is
 * given; Stop wakes and joins it, and the destructor calls Stop. A status refresh computes the
 * figures, stores them in the run state, keeps a copy under FLock for readers, then calls the
 * broadcast hook and the control link outside the lock.
 */
#include "panel/GUIThread.h"

#include <algorithm>

#include "context/ServiceContext.h"
#include "core/GUIUpdate.h"
#include "core/ThreadGuard.h"
#include "panel/ControlLink.h"
#include "platform/Clock.h"
#include "platform/ThreadName.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "table/TableTimer.h"

namespace q7 {
namespace {

constexpr uint32_t kRoundTicks = 1000;

void Drain(TGUIUpdate& queue, const TNoticeHandler& handler) {
  std::string command, key;
  // The queue is emptied even without a handler, so notices nobody receives are dropped rather
  // than kept.
  while (queue.QueueNext(command, key)) {
    if (handler) handler(command, key);
  }
}

}  // namespace

TGUIThread::TGUIThread(const TServiceContext& context, TGUIHooks hooks, TControlLink* link)
    : FContext(context), FHooks(std::move(hooks)), FLink(link) {}

TGUIThread::~TGUIThread() {
  Stop();
}

void TGUIThread::Start(TTableTimer* sleeper) {
  // Joins any earlier loop first, so calling Start twice never leaves two threads running.
  Stop();
  if (!sleeper) {
    FOwnSleeper = std::make_unique<TClockTableTimer>(*FContext.Clock);
    sleeper = FOwnSleeper.get();
  }
  FSleeper = sleeper;
  {
    TLock lock(FLock);
    // Cleared before the thread exists, so the flag left by a previous Stop cannot end the new
    // loop at once.
    FStop = false;
  }
  FThread = std::thread([this] { Loop(); });
}

void TGUIThread::Stop() {
  if (!FThread.joinable()) return;
  {
    TLock lock(FLock);
    FStop = true;
  }
  // Wakes the sleep in Loop, so the join waits at most for the current round, not for the rest of
  // the second.
  FWake.NotifyAll();
  FThread.join();
}

void TGUIThread::Loop() {
  SetThreadName("QL_GUI");
  for (;;) {
    GuardedPass("GUIThread", [this] { Round(); });
    // Taken after the round, so each round starts about 1000 ticks after the previous one ended,
    // not on a fixed beat.
    const uint32_t next = FSleeper->Tick() + kRoundTicks;
    // The wait below re-checks FStop and the ticks left after every Sleep return, so an early
    // return without Stop simply resumes the wait.
    TLock lock(FLock);
    while (!FStop && TicksLeft(FSleeper->Tick(), next) > 0) FSleeper->Sleep(FWake, lock, next);
    if (FStop) return;
  }
}

void TGUIThread::Round() {
  Drain(GUIAccounts(), FHooks.Accounts);
  Drain(GUIAdminSessions(), FHooks.AdminSessions);
  Drain(GUISessions(), FHooks.Sessions);
  Drain(GUIRingGames(), FHooks.RingGames);
  Drain(GUITournaments(), FHooks.Tournaments);
  // exchange reads and clears in one step, so a request made while the round runs stays set for
  // the next round; with both flags set, the listing is shown and then withdrawn.
  if (FListingOn.exchange(false) && FHooks.Listing) FHooks.Listing(true);
  if (FListingOff.exchange(false) && FHooks.Listing) FHooks.Listing(false);
  if (FRefreshStatus.exchange(false)) RefreshStatus();
  if (FHooks.CheckAdminIdle && FContext.Settings->iValue(vtAdminTimeout) > 0)
    FHooks.CheckAdminIdle();
  if (FHooks.AdminPing) FHooks.AdminPing();
}

TServerStatus TGUIThread::LastStatus() const {
  TLock lock(FLock);
  return FLast;
}

uint64_t TGUIThread::Refreshes() const {
  TLock lock(FLock);
  return FRefreshes;
}

TServerStatus TGUIThread::Compute() {
  TRunState& run = *FContext.Run;
  TServerStatus status;
  status.Running = run.Running();
  status.Logins = FHooks.Logins ? FHooks.Logins() : 0;
  if (status.Running && FHooks.Games) {
    const TGameFigures games = FHooks.Games();
    status.FilledSeats = games.FilledSeats;
    status.RunningRing = games.RunningRing;
    status.RunningTrny = games.RunningTrny;
  }
  if (FHooks.HandNumber)
    status.HandsPerMinute = FHandRate.Add(FContext.TickCount(), FHooks.HandNumber());
  const TProcessFigures process = ReadProcessFigures();
  status.MemoryKB = process.ResidentKB;
  status.Threads = process.Threads;
  // The sampler measures against one core; the status is a share of the
  // whole machine.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  status.CPUPercent = FCpu.Sample() / cores;
  if (status.Running) {
    const TDateTime now = ToUTC(FContext.Now());
    // The reset below works because SecondsSince(now, start) is above zero only when the stored
    // start lies after now.
    const TDateTime start = run.ServerStartTime();
    // A clock set back: the server counts as started now.
    if (SecondsSince(now, start) > 0) run.SetServerStartTime(now);
    status.UpSeconds = SecondsSince(run.ServerStartTime(), now);
    status.UpTime = UpTimeText(status.UpSeconds);
  }
  return status;
}

void TGUIThread::RefreshStatus() {
  const TServerStatus status = Compute();
  TRunState& run = *FContext.Run;
  run.SetLogins(status.Logins);
  run.SetFilledSeats(status.FilledSeats);
  run.SetRunningRing(status.RunningRing);
  run.SetRunningTrny(status.RunningTrny);
  run.SetMemory(status.MemoryKB * 1024);
  run.SetThreads(status.Threads);
  run.SetCPUPercent(status.CPUPercent);
  run.SetUpSeconds(status.UpSeconds);
  run.SetUpTime(status.UpTime);
  {
    TLock lock(FLock);
    FLast = status;
    ++FRefreshes;
  }
  if (FHooks.BroadcastStatus) FHooks.BroadcastStatus(status);
  if (FLink) FLink->Broadcast(StatusRecordJSON(status));
}

}  // namespace q7
