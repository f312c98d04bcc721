#pragma once
// The bounded outbound queue of one WebSocket connection: texts pushed from
// any thread (game threads, session handlers), taken in order by the
// connection's writer. A push into an empty queue calls the wake function,
// which resumes the writer; the writer drains in batches, so a burst of
// pushes costs one wake.
//
// Overflow rule: a push while the queue holds `limit` texts is dropped (the
// older texts stay; the caller learns it from the result). After Close every
// push is dropped.
//
// FLock is a leaf: the wake function is called after releasing it.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

class TOutboundQueue {
 public:
  TOutboundQueue(size_t limit, std::function<void()> wake);

  // Any thread. False when dropped (full or closed).
  bool Push(std::string text);
  // Appends up to `max` of the oldest texts to `out`; returns how many.
  // Any thread (the writer).
  size_t TakeBatch(std::vector<std::string>& out, size_t max);
  // Any thread.
  void Clear();
  void Close();
  bool Closed() const;
  bool Empty() const;
  size_t Size() const;
  size_t Limit() const { return FLimit; }

 private:
  const size_t FLimit;
  const std::function<void()> FWake;
  mutable TMutex FLock;
  std::deque<std::string> FTexts GUARDED_BY(FLock);
  bool FClosed GUARDED_BY(FLock) = false;
};

}  // namespace q7
