/*
 * Tests TPacedClock. It starts equal to its base clock and, from that moment on, advances a whole
 * factor faster. Pacing an already paced clock multiplies the two factors.
 */
#include "platform/PacedClock.h"

#include <gtest/gtest.h>

namespace q7::test {
namespace {

TEST(PacedClockTest, RunsFactorTimesAsFastFromItsStart) {
  TManualClock base;
  base.SetTick(0xFFFFFF00u);  // the base tick wraps on the way
  const auto start = base.Now();
  TPacedClock paced(base, 20);
  EXPECT_EQ(paced.TickCount(), 0xFFFFFF00u);
  EXPECT_EQ(paced.Now(), start);
  base.Advance(std::chrono::milliseconds(300));
  // 300 ms on the base times 20 gives 6000 ticks. The 32-bit tick count wraps past zero while
  // counting them.
  EXPECT_EQ(paced.TickCount(), 0xFFFFFF00u + 6000u);
  EXPECT_EQ(paced.Now() - start, std::chrono::seconds(6));
  EXPECT_EQ(paced.Pace(), 20);
  TPacedClock twice(paced, 3);
  EXPECT_EQ(twice.Pace(), 60);
}

TEST(PacedClockTest, FactorOneIsTheBaseClock) {
  TManualClock base;
  TPacedClock paced(base, 1);
  base.Advance(std::chrono::milliseconds(1234));
  EXPECT_EQ(paced.TickCount(), base.TickCount());
  EXPECT_EQ(paced.Now(), base.Now());
}

}  // namespace
}  // namespace q7::test
