/*
 * Checks TServerTimer, which runs a job again and again on a named thread at a given interval.
 * When a pass throws, the error is logged under the thread name and the timer keeps going. Stop
 * returns without waiting for a pending pass, may be called twice, and leaves the timer ready for
 * another Start.
 */
#include "service/ServerTimer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "core/EventLog.h"
#include "core/Log.h"
#include "platform/Clock.h"
#include "support/TempDir.h"
#include "table/TableTimer.h"

namespace q7 {
namespace {

TEST(ServerTimerTest, PassesGoOnAfterAFailedOne) {
  test::TTempDir dir;
  TLogData log(dir.File("Logs"));
  TScopedLog logInstall(log);
  TManualClock clock;
  TJumpTableTimer jump(clock);
  std::mutex lock;
  std::condition_variable done;
  int calls = 0;
  const uint32_t start = clock.TickCount();
  TServerTimer timer;
  timer.Start(
      "QL_Test", "TestThread",
      [&] {
        std::lock_guard guard(lock);
        ++calls;
        // Notifying before the throw lets the waiter count the failing pass too, and the guard
        // still releases the mutex as the exception unwinds.
        done.notify_all();
        if (calls == 1) throw std::runtime_error("first pass fails");
      },
      std::chrono::seconds(10), &jump);
  {
    std::unique_lock guard(lock);
    ASSERT_TRUE(done.wait_for(guard, std::chrono::seconds(30), [&] { return calls >= 3; }));
  }
  timer.Stop();
  EXPECT_FALSE(timer.Running());
  EXPECT_GE(timer.Passes(), 2u);
  // Under the jumping clock each pass came a whole interval after the last.
  EXPECT_EQ((clock.TickCount() - start) % 10000, 0u);
  EXPECT_NE(log.GetAllErrors().find("TestThread error: first pass fails"), std::string::npos);
}

TEST(ServerTimerTest, StopDoesNotWaitForTheNextPass) {
  int calls = 0;
  TServerTimer timer;
  timer.Start("QL_Test", "TestThread", [&] { ++calls; }, std::chrono::hours(1));
  EXPECT_TRUE(timer.Running());
  timer.Stop();
  // With an hour's interval no pass has come due, so calls staying 0 shows that Stop returned
  // without waiting for one.
  EXPECT_EQ(calls, 0);
  timer.Stop();  // again: nothing
  // And it starts again.
  timer.Start("QL_Test", "TestThread", [&] { ++calls; }, std::chrono::hours(1));
  EXPECT_TRUE(timer.Running());
}

}  // namespace
}  // namespace q7
