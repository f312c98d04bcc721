/*
 * Checks TTrafficMeter, which drains the listeners' counters through the function it is given.
 * Each drain feeds both a running total and a line that TakeLine empties. Also checks the text of
 * the traffic line.
 */
#include "service/TrafficMeter.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(TrafficMeterTest, TheLineAndTheTotalsDoNotStealFromEachOther) {
  TTraffic counters;  // the listeners' counters
  TTrafficMeter meter([&] {
    TTraffic taken = counters;
    counters = {};
    return taken;
  });
  counters = {100, 10};
  EXPECT_EQ(meter.Totals().In, 100u);  // read first by the metrics
  counters = {50, 5};
  const TTraffic line = meter.TakeLine();
  EXPECT_EQ(line.In, 150u);
  EXPECT_EQ(line.Out, 15u);
  EXPECT_EQ(meter.TakeLine().In, 0u);
  counters = {7, 7};
  // ResetLine still drains the 7 and 7 into the totals but drops them from the line, so totals are
  // 100+50+7 = 157 in and 10+5+7 = 22 out.
  meter.ResetLine();  // the game server stopped
  EXPECT_EQ(meter.TakeLine().In, 0u);
  const TTraffic totals = meter.Totals();
  EXPECT_EQ(totals.In, 157u);
  EXPECT_EQ(totals.Out, 22u);
}

TEST(TrafficMeterTest, TheTrafficLine) {
  // Total is in plus out, 1000+24 = 1024, and CPU shows one decimal.
  EXPECT_EQ(TrafficLineText("600", {1000, 24}, 12, 3.25, 20480),
            "Traffic - Seconds: 600, Bytes in: 1000, Bytes out: 24, Total: 1024, Threads: 12, "
            "CPU: 3.2%, Memory: 20480 kb");
  EXPECT_EQ(TrafficLineText("60", {}, 0, 0, 0),
            "Traffic - Seconds: 60, Bytes in: 0, Bytes out: 0, Total: 0, Threads: 0, CPU: 0.0%, "
            "Memory: 0 kb");
}

}  // namespace
}  // namespace q7
