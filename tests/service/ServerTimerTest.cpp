#include "service/ServerTimer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace q7 {
namespace {

TEST(ServerTimerTest, PassesGoOnAfterAFailedOne) {
  std::mutex lock;
  std::condition_variable done;
  int calls = 0;
  TServerTimer timer;
  timer.Start(
      [&] {
        std::lock_guard guard(lock);
        ++calls;
        done.notify_all();
        if (calls == 1) throw std::runtime_error("first pass fails");
      },
      std::chrono::milliseconds(1));
  {
    std::unique_lock guard(lock);
    ASSERT_TRUE(done.wait_for(guard, std::chrono::seconds(30), [&] { return calls >= 3; }));
  }
  timer.Stop();
  EXPECT_FALSE(timer.Running());
  EXPECT_GE(timer.Passes(), 2u);
}

TEST(ServerTimerTest, StopDoesNotWaitForTheNextPass) {
  int calls = 0;
  TServerTimer timer;
  timer.Start([&] { ++calls; }, std::chrono::hours(1));
  EXPECT_TRUE(timer.Running());
  timer.Stop();
  EXPECT_EQ(calls, 0);
  timer.Stop();  // again: nothing
  // And it starts again.
  timer.Start([&] { ++calls; }, std::chrono::hours(1));
  EXPECT_TRUE(timer.Running());
}

}  // namespace
}  // namespace q7
