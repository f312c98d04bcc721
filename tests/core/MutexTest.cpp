#include "core/Mutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace q7 {
namespace {

struct TBox {
  TMutex Lock;
  TCondition Changed;
  int Value GUARDED_BY(Lock) = 0;
};

// These take and give back locks by hand, as the analysis cannot follow:
// that is what the tests below check at run time.
bool TakeBare(TMutex& mutex) NO_THREAD_SAFETY_ANALYSIS {
  return mutex.TryLock();
}
void GiveBack(TMutex& mutex) NO_THREAD_SAFETY_ANALYSIS {
  mutex.Unlock();
}
bool IsFree(TMutex& mutex) {
  if (!TakeBare(mutex)) return false;
  GiveBack(mutex);
  return true;
}
int TakeTwice(TRecursiveMutex& mutex) NO_THREAD_SAFETY_ANALYSIS {
  TRecursiveLock outer(mutex);
  TRecursiveLock inner(mutex);
  return 1;
}

TEST(MutexTest, WaitUntilReportsTheDeadline) {
  TBox box;
  TLock lock(box.Lock);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
  while (box.Changed.WaitUntil(lock, deadline)) {
  }
  EXPECT_EQ(box.Value, 0);
}

TEST(MutexTest, WaitWakesOnNotifyAndKeepsTheLock) {
  TBox box;
  std::thread writer([&] {
    TLock lock(box.Lock);
    box.Value = 7;
    box.Changed.NotifyAll();
  });
  {
    TLock lock(box.Lock);
    while (box.Value == 0) box.Changed.Wait(lock);
    EXPECT_EQ(box.Value, 7);
  }
  writer.join();
  // The scope gave the lock back exactly once.
  ASSERT_TRUE(IsFree(box.Lock));
}

TEST(MutexTest, AnEarlyUnlockIsNotRepeatedAtTheEndOfTheScope) {
  TBox box;
  {
    TLock lock(box.Lock);
    box.Value = 1;
    lock.Unlock();
    // Another owner may take it now; the scope's end must not free it again.
    ASSERT_TRUE(TakeBare(box.Lock));
  }
  GiveBack(box.Lock);
  ASSERT_TRUE(IsFree(box.Lock));
}

TEST(MutexTest, ARecursiveLockMayBeTakenAgainByItsHolder) {
  TRecursiveMutex mutex;
  int passes = TakeTwice(mutex);
  // Both scopes gave it back: another thread takes it.
  std::thread([&] {
    TRecursiveLock lock(mutex);
    ++passes;
  }).join();
  EXPECT_EQ(passes, 2);
}

}  // namespace
}  // namespace q7
