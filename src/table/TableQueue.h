#pragma once
// A table's command queue: command texts ("Command=SeatRequest|Player=..."),
// queued by any thread and executed in order by the table thread, and the
// table thread's sleep, which a queued command or a state change (Wake)
// ends at once. An idle table sleeps until then; nothing polls.
//
// Full queue: past kMaxQueued commands a new one is dropped with one error
// line per overflow (a table that cannot keep up is stuck, and its commands
// would only pile up).
//
// Lock: FLock, a leaf (nothing else is taken under it).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/Mutex.h"

namespace q7 {

class TTableTimer;

class TTableQueue {
 public:
  static constexpr size_t kMaxQueued = 10000;

  explicit TTableQueue(TTableTimer& timer) : FTimer(timer) {}

  // Any thread. False when the command was dropped (queue full).
  bool Add(std::string command);
  // The first command, nothing when empty. Any thread.
  std::optional<std::string> Next();
  bool Empty() const;
  void Clear();
  // Ends the table thread's current or next sleep. Any thread.
  void Wake();

  // Table thread: returns at once when a command is queued or a wake-up is
  // pending (and consumes the wake-up); otherwise sleeps until the tick
  // `deadline` (kNoDeadline: until woken).
  void Sleep(uint32_t deadline);

 private:
  TTableTimer& FTimer;
  mutable TMutex FLock;
  TCondition FCond;
  std::deque<std::string> FQueue GUARDED_BY(FLock);
  bool FWoken GUARDED_BY(FLock) = false;
  bool FOverflow GUARDED_BY(FLock) = false;
};

}  // namespace q7
