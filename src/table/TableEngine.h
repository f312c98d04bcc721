#pragma once
// What every live table has, ring or tournament: ten seats, the command
// queue, the clock it sleeps on and the thread that owns the seats. The
// ring table (ring/RingGame) and the tournament table derive from it and
// add their own money rules and commands.
//
// Threads: the table thread (one per started table) runs the table's loop
// and alone reads and changes the seats; any thread may queue a command or
// wake the table. While no thread runs (a closed table, a test driving the
// table by hand) the caller is the table thread.
//
// The one way a table waits is WaitUntilTick: it serves the queue (the
// derived table's ServiceTable) and sleeps on the queue's condition until
// the deadline, a queued command or a state change, whichever comes first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "core/JoinableThread.h"
#include "table/TableQueue.h"
#include "table/TableSeat.h"
#include "table/TableTimer.h"

namespace q7 {

class TClock;

class TTableEngine {
 public:
  // `timer` null: real sleeps on `clock`.
  TTableEngine(TClock& clock, TTableTimer* timer);
  virtual ~TTableEngine();
  TTableEngine(const TTableEngine&) = delete;
  TTableEngine& operator=(const TTableEngine&) = delete;

  // --- Any thread.
  // Queues a command text for the table thread and wakes it. False when the
  // queue was full (the command is dropped and logged).
  bool QueueAdd(std::string command) { return FQueue.Add(std::move(command)); }
  bool QueueEmpty() const { return FQueue.Empty(); }
  std::optional<std::string> QueueNext() { return FQueue.Next(); }
  // Ends the table thread's sleep (a state change it must see).
  void Wake() { FQueue.Wake(); }
  uint32_t Tick() const { return FTimer->Tick(); }
  TTableTime Now() const { return FTimer->Now(); }
  // The thread runs (started and not yet waited for).
  bool ThreadRunning() const { return FThread.Started(); }

  // --- Table thread only.
  // Serves the table (commands first), then sleeps until the tick
  // `deadline` or a wake-up, serves again and returns: early after a
  // wake-up, so callers that want the whole wait loop until their deadline.
  // While the table is paused it keeps serving past the deadline until the
  // pause ends. False at once when the table is closing now.
  bool WaitUntilTick(uint32_t deadline);
  bool WaitMs(uint32_t ms) { return WaitUntilTick(Tick() + ms); }
  // One sleep until the deadline or a wake-up, serving nothing (the idle
  // loop between hands checks the state after each).
  void SleepOnce(uint32_t deadline) { FQueue.Sleep(deadline); }
  // Seat 1..kMaxSeats.
  TTableSeat& SeatAt(int number) { return FSeats[static_cast<size_t>(number - 1)]; }
  const TTableSeat& SeatAt(int number) const { return FSeats[static_cast<size_t>(number - 1)]; }
  // The seat of a player among the first `seats` (names compared exactly),
  // 0 when he has none.
  int FindSeat(std::string_view player, int seats) const;

 protected:
  // What a wait serves: the queued commands and the table's passes.
  virtual void ServiceTable() = 0;
  virtual bool ClosingNow() const = 0;
  virtual bool IsPaused() const = 0;

  // Starts the table thread on `body` (once; the caller has moved the
  // table out of its closed state, which only one caller can). Joins a
  // thread that has ended first.
  void StartThread(std::function<void()> body);
  // Waits for the thread to end; any thread may, several at once. At once
  // on the table thread itself.
  void JoinThread();
  // On the table thread (or no thread runs).
  bool OnTableThread() const;

  TTableSeats FSeats;  // table thread only

 private:
  std::unique_ptr<TTableTimer> FOwnTimer;
  TTableTimer* FTimer;
  TTableQueue FQueue;
  TJoinableThread FThread;
};

}  // namespace q7
