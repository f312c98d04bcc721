#pragma once
// The GUI thread "QL_GUI": the one background thread that turns the change
// notices of the five GUI queues into admin-console updates and performs
// the refreshes other threads ask for. Once a second it drains the queues
// (accounts, admin sessions, player sessions, ring games, tournaments, in
// that order), shows or withdraws the directory listing when asked,
// refreshes the status when asked (many requests within one round make one
// refresh) and checks the admin consoles for idleness.
//
// The status refresh computes the figures of TServerStatus, keeps them in
// the run state, hands them to the admin consoles and broadcasts the status
// record on the control link.
//
// Any thread may set the requests; only the GUI thread clears them, so two
// refreshes never run at once. Lock order: FLock is a leaf; hooks run
// without it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/Mutex.h"
#include "panel/Metrics.h"
#include "panel/StatusRecord.h"
#include "platform/ProcessFigures.h"

namespace q7 {

struct TServiceContext;
class TControlLink;
class TTableTimer;

// What the games report to a refresh while the game server runs.
struct TGameFigures {
  int FilledSeats = 0;
  int RunningRing = 0;
  int RunningTrny = 0;
};

// Who receives what; an unset hook is skipped (a queue without a receiver
// is still drained, so notices never pile up). GUI thread.
using TNoticeHandler = std::function<void(const std::string& command, const std::string& key)>;
struct TGUIHooks {
  TNoticeHandler Accounts, AdminSessions, Sessions, RingGames, Tournaments;
  std::function<void(const TServerStatus&)> BroadcastStatus;  // to the admin consoles
  std::function<void(bool show)> Listing;                     // the directory listing
  std::function<void()> CheckAdminIdle;                       // with AdminTimeout above 0
  std::function<void()> AdminPing;                            // every round: quiet consoles
  // The figures' sources; unset counts are 0.
  std::function<int()> Logins;
  std::function<TGameFigures()> Games;
  std::function<int64_t()> HandNumber;  // the global hand number
};

class TGUIThread {
 public:
  // `link` may be null (a server without its control link); it and the
  // context outlive the thread.
  TGUIThread(const TServiceContext& context, TGUIHooks hooks, TControlLink* link);
  ~TGUIThread();  // Stop()
  TGUIThread(const TGUIThread&) = delete;
  TGUIThread& operator=(const TGUIThread&) = delete;

  // Starts the thread; `sleeper` (tests) as for the tables, null: real
  // sleeps on the process clock. Service thread.
  void Start(TTableTimer* sleeper = nullptr);
  void Stop();

  // Requests. Any thread.
  void RequestStatus() { FRefreshStatus = true; }
  void RequestListing(bool show) { (show ? FListingOn : FListingOff) = true; }

  // One round of the thread. GUI thread (tests call it instead of starting).
  void Round();
  // The figures of the last refresh, and how many refreshes ran. Any thread.
  TServerStatus LastStatus() const;
  uint64_t Refreshes() const;

 private:
  void Loop();
  void RefreshStatus();
  TServerStatus Compute();

  const TServiceContext& FContext;
  const TGUIHooks FHooks;
  TControlLink* const FLink;
  std::atomic<bool> FRefreshStatus{false};
  std::atomic<bool> FListingOn{false};
  std::atomic<bool> FListingOff{false};
  TCpuSampler FCpu;     // GUI thread only
  THandRate FHandRate;  // GUI thread only
  std::unique_ptr<TTableTimer> FOwnSleeper;
  TTableTimer* FSleeper = nullptr;
  std::thread FThread;
  mutable TMutex FLock;
  TCondition FWake;
  bool FStop GUARDED_BY(FLock) = false;
  TServerStatus FLast GUARDED_BY(FLock);
  uint64_t FRefreshes GUARDED_BY(FLock) = 0;
};

}  // namespace q7
