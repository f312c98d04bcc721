// The thread of a table or tournament as other threads see it: several may
// wait for its end at once (the server's stop, the destructor, an
// operator's start), it knows itself, and a second start waits for the join.
#include "core/JoinableThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <vector>

namespace q7 {
namespace {

constexpr auto kPatience = std::chrono::seconds(60);

// A body that runs until released.
struct TLatch {
  std::promise<void> Release;
  std::shared_future<void> Released = Release.get_future().share();
};

TEST(JoinableThreadTest, EveryWaiterReturnsOnceTheThreadHasEnded) {
  TJoinableThread thread;
  TLatch latch;
  std::atomic<bool> ended{false};
  ASSERT_TRUE(thread.Start([&] {
    latch.Released.wait();
    ended = true;
  }));
  std::vector<std::future<bool>> waiters;
  for (int i = 0; i < 4; ++i)
    waiters.push_back(std::async(std::launch::async, [&] {
      thread.Join();
      return ended.load();
    }));
  // Nobody returns while the thread runs.
  for (auto& waiter : waiters)
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  latch.Release.set_value();
  for (auto& waiter : waiters) {
    ASSERT_EQ(waiter.wait_for(kPatience), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
  }
  EXPECT_FALSE(thread.Started());
}

TEST(JoinableThreadTest, ASecondStartWaitsForTheJoinAndTheThreadKnowsItself) {
  TJoinableThread thread;
  EXPECT_TRUE(thread.OnThreadOrNone());  // no thread: the caller owns the object
  thread.Join();                          // nothing to wait for
  std::promise<bool> seen;
  ASSERT_TRUE(thread.Start([&] {
    thread.Join();  // its own end it cannot wait for: returns at once
    seen.set_value(thread.OnThreadOrNone());
  }));
  auto answer = seen.get_future();
  ASSERT_EQ(answer.wait_for(kPatience), std::future_status::ready);
  EXPECT_TRUE(answer.get());
  EXPECT_FALSE(thread.OnThreadOrNone());  // the test's thread is not it
  EXPECT_TRUE(thread.Started());          // ended, but not yet joined
  EXPECT_FALSE(thread.Start([] {}));
  thread.Join();
  EXPECT_FALSE(thread.Started());
  std::atomic<bool> ran{false};
  ASSERT_TRUE(thread.Start([&] { ran = true; }));
  thread.Join();
  EXPECT_TRUE(ran);
}

// Starts and joins from many threads at once: each start either runs its
// body or is refused, every join returns, and nothing is left running.
TEST(JoinableThreadTest, StartsAndJoinsFromManyThreadsAgree) {
  TJoinableThread thread;
  std::atomic<int> started{0}, ran{0};
  std::vector<std::future<void>> callers;
  for (int i = 0; i < 4; ++i)
    callers.push_back(std::async(std::launch::async, [&] {
      for (int round = 0; round < 200; ++round) {
        if (thread.Start([&] { ++ran; })) ++started;
        thread.Join();
      }
    }));
  for (auto& caller : callers) ASSERT_EQ(caller.wait_for(kPatience), std::future_status::ready);
  thread.Join();
  EXPECT_FALSE(thread.Started());
  EXPECT_GT(started.load(), 0);
  EXPECT_EQ(ran.load(), started.load());
}

}  // namespace
}  // namespace q7
