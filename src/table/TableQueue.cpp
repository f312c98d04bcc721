/*
 * Implements the table command queue under the single FLock. Add appends a command and signals
 * FCond, Next pops commands in arrival order, and Sleep makes the table thread wait on that same
 * condition through the timer. FWoken holds a Wake that arrives while the thread is busy, so its
 * next Sleep returns at once.
 */
#include "table/TableQueue.h"

#include "core/Log.h"
#include "table/TableTimer.h"

namespace q7 {

bool TTableQueue::Add(std::string command) {
  bool report = false;
  bool added = false;
  {
    TLock lock(FLock);
    // Only the first dropped command after the queue was last accepting one reports an error. Any
    // successful add clears FOverflow again.
    if (FQueue.size() >= kMaxQueued) {
      report = !FOverflow;
      FOverflow = true;
    } else {
      FQueue.push_back(std::move(command));
      FOverflow = false;
      added = true;
    }
  }
  // The error is logged after the lock is released, so nothing else is taken under FLock.
  if (report) AddError("Table command queue full, commands dropped");
  FCond.NotifyAll();
  return added;
}

std::optional<std::string> TTableQueue::Next() {
  TLock lock(FLock);
  if (FQueue.empty()) return std::nullopt;
  std::string command = std::move(FQueue.front());
  FQueue.pop_front();
  return command;
}

bool TTableQueue::Empty() const {
  TLock lock(FLock);
  return FQueue.empty();
}

void TTableQueue::Clear() {
  TLock lock(FLock);
  FQueue.clear();
}

void TTableQueue::Wake() {
  {
    TLock lock(FLock);
    FWoken = true;
  }
  FCond.NotifyAll();
}

void TTableQueue::Sleep(uint32_t deadline) {
  TLock lock(FLock);
  // The emptiness and wake-up checks run under the lock that Add and Wake also take, so a command
  // queued just before this check is not slept through.
  if (FQueue.empty() && !FWoken) FTimer.Sleep(FCond, lock, deadline);
  FWoken = false;
}

}  // namespace q7
