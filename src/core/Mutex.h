#pragma once
// Mutexes the compiler checks: TMutex and TSharedMutex wrap the standard
// ones with Clang's capability attributes, and TLock, TWriteLock and
// TReadLock hold them for a scope. Guard each field with GUARDED_BY(FLock)
// and mark helpers that expect the lock held with REQUIRES(FLock).
//
// TCondition waits on a TMutex held by a TLock (a table or writer thread
// sleeping until work arrives or a deadline passes). TLock and TWriteLock
// may let go early (Unlock) when the rest of a scope must run unlocked.
// TRecursiveMutex is for the object lists only, whose passes call the
// list's own operations.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>

#include "core/ThreadAnnotations.h"

namespace q7 {

class CAPABILITY("mutex") TMutex {
 public:
  void Lock() ACQUIRE() { FMutex.lock(); }
  void Unlock() RELEASE() { FMutex.unlock(); }
  bool TryLock() TRY_ACQUIRE(true) { return FMutex.try_lock(); }
  // Tells the analysis the caller holds the lock (where it cannot see it).
  void AssertHeld() const ASSERT_CAPABILITY(this) {}

 private:
  friend class TCondition;
  std::mutex FMutex;
};

class CAPABILITY("shared mutex") TSharedMutex {
 public:
  void Lock() ACQUIRE() { FMutex.lock(); }
  void Unlock() RELEASE() { FMutex.unlock(); }
  void LockShared() ACQUIRE_SHARED() { FMutex.lock_shared(); }
  void UnlockShared() RELEASE_SHARED() { FMutex.unlock_shared(); }
  void AssertHeld() const ASSERT_CAPABILITY(this) {}

 private:
  std::shared_mutex FMutex;
};

class CAPABILITY("mutex") TRecursiveMutex {
 public:
  void Lock() ACQUIRE() { FMutex.lock(); }
  void Unlock() RELEASE() { FMutex.unlock(); }
  void AssertHeld() const ASSERT_CAPABILITY(this) {}

 private:
  std::recursive_mutex FMutex;
};

class SCOPED_CAPABILITY TLock {
 public:
  explicit TLock(TMutex& mutex) ACQUIRE(mutex) : FMutex(mutex) { FMutex.Lock(); }
  ~TLock() RELEASE() {
    if (FHeld) FMutex.Unlock();
  }
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;
  // Lets go before the end of the scope.
  void Unlock() RELEASE() {
    FMutex.Unlock();
    FHeld = false;
  }

 private:
  friend class TCondition;
  TMutex& FMutex;
  bool FHeld = true;
};

class SCOPED_CAPABILITY TRecursiveLock {
 public:
  explicit TRecursiveLock(TRecursiveMutex& mutex) ACQUIRE(mutex) : FMutex(mutex) { FMutex.Lock(); }
  ~TRecursiveLock() RELEASE() { FMutex.Unlock(); }
  TRecursiveLock(const TRecursiveLock&) = delete;
  TRecursiveLock& operator=(const TRecursiveLock&) = delete;

 private:
  TRecursiveMutex& FMutex;
};

class SCOPED_CAPABILITY TWriteLock {
 public:
  explicit TWriteLock(TSharedMutex& mutex) ACQUIRE(mutex) : FMutex(mutex) { FMutex.Lock(); }
  ~TWriteLock() RELEASE() {
    if (FHeld) FMutex.Unlock();
  }
  TWriteLock(const TWriteLock&) = delete;
  TWriteLock& operator=(const TWriteLock&) = delete;
  // Lets go before the end of the scope.
  void Unlock() RELEASE() {
    FMutex.Unlock();
    FHeld = false;
  }

 private:
  TSharedMutex& FMutex;
  bool FHeld = true;
};

class SCOPED_CAPABILITY TReadLock {
 public:
  explicit TReadLock(TSharedMutex& mutex) ACQUIRE_SHARED(mutex) : FMutex(mutex) {
    FMutex.LockShared();
  }
  ~TReadLock() RELEASE() { FMutex.UnlockShared(); }
  TReadLock(const TReadLock&) = delete;
  TReadLock& operator=(const TReadLock&) = delete;

 private:
  TSharedMutex& FMutex;
};

// A condition variable bound to a TLock. Spurious wake-ups are the caller's
// to handle: wait in a loop on the condition the waiter is waiting for.
class TCondition {
 public:
  void Wait(TLock& lock) {
    Waiting(lock, [&](auto& held) { FCond.wait(held); });
  }
  // False when the deadline passed without a notification.
  template <class Clock, class Duration>
  bool WaitUntil(TLock& lock, const std::chrono::time_point<Clock, Duration>& deadline) {
    bool notified = true;
    Waiting(lock, [&](auto& held) {
      notified = FCond.wait_until(held, deadline) == std::cv_status::no_timeout;
    });
    return notified;
  }
  void NotifyOne() { FCond.notify_one(); }
  void NotifyAll() { FCond.notify_all(); }

 private:
  // The TLock keeps ownership: adopt the held mutex for the wait, then hand
  // it back without unlocking.
  template <class F>
  static void Waiting(TLock& lock, F&& wait) {
    std::unique_lock<std::mutex> held(lock.FMutex.FMutex, std::adopt_lock);
    wait(held);
    held.release();
  }
  std::condition_variable FCond;
};

}  // namespace q7
