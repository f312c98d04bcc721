#pragma once
// TJoinableThread: the one thread of an object that other threads start and
// wait for (a table's, a tournament's). The object's own thread asks
// whether it is the one, an operator's thread starts it, the server's stop
// and the object's destructor wait for it, perhaps at the same time: a bare
// std::thread allows none of that from two threads at once (two joins of
// one thread are undefined, and so is reading it while it is assigned).
//
// Every call is any thread's. Several callers of Join all return once the
// thread they found has ended; one of them joins it, the others wait for
// that (and not for a thread started after it).
// Lock order: FLock is a leaf, never held while the thread is joined or its
// body runs.
#include <cstdint>
#include <functional>
#include <thread>

#include "core/Mutex.h"

namespace q7 {

class TJoinableThread {
 public:
  TJoinableThread() = default;
  ~TJoinableThread();  // Join()
  TJoinableThread(const TJoinableThread&) = delete;
  TJoinableThread& operator=(const TJoinableThread&) = delete;

  // Runs `body` on a new thread; false (nothing started) while a thread
  // started before has not been joined.
  bool Start(std::function<void()> body);
  // Waits until the thread has ended and forgets it. At once when none was
  // started, and on the thread itself (which cannot wait for its own end).
  void Join();
  // A thread was started and has not been joined (it may have ended).
  bool Started() const;
  // The caller is the thread, or none was started: who may act as the
  // thread's owner.
  bool OnThreadOrNone() const;

 private:
  mutable TMutex FLock;
  TCondition FJoined;
  std::thread FThread GUARDED_BY(FLock);
  // Kept until the join is over, so the thread still knows itself while
  // another thread waits for it.
  std::thread::id FID GUARDED_BY(FLock);
  bool FJoining GUARDED_BY(FLock) = false;
  uint64_t FStarts GUARDED_BY(FLock) = 0;  // threads started so far
};

}  // namespace q7
