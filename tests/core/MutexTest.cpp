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
  ASSERT_TRUE(box.Lock.TryLock());
  box.Lock.Unlock();
}

}  // namespace
}  // namespace q7
