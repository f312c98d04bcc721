// The Timer event: every CallbackTimer seconds while callbacks are on, the
// count restarting when the interval changes, across the tick's wrap, and
// never as a burst after a late check.
#include "integration/CallbackTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "integration/CallbackFixture.h"

namespace q7::test {
namespace {

class CallbackTimerTest : public CallbackFixture {
 protected:
  // Checks at each of `ticks` (ms); returns the ticks at which an event was due.
  static std::vector<uint32_t> Run(TCallbackTimer& timer, const std::vector<uint32_t>& ticks) {
    std::vector<uint32_t> due;
    for (uint32_t t : ticks)
      if (timer.Check(t)) due.push_back(t);
    return due;
  }
  static std::vector<uint32_t> Seconds(uint32_t from, uint32_t to) {
    std::vector<uint32_t> ticks;
    for (uint32_t s = from; s <= to; ++s) ticks.push_back(s * 1000);
    return ticks;
  }
};

TEST_F(CallbackTimerTest, DueEveryIntervalQueuedWhileCallbacksAreOn) {
  Set("CallbackTimer", "60");
  TCallbackTimer timer(*FManager);
  EXPECT_EQ(Run(timer, Seconds(0, 180)), (std::vector<uint32_t>{60000, 120000, 180000}));
  EXPECT_EQ(FManager->QueueCount(), 3u);
  EXPECT_TRUE(FManager->QueueNext().starts_with("Event=Timer\rTime="));
  Set("CallbackEnable", "No");
  EXPECT_EQ(Run(timer, Seconds(181, 240)), (std::vector<uint32_t>{240000}));
  EXPECT_EQ(FManager->QueueCount(), 2u);
}

TEST_F(CallbackTimerTest, Schedules) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<uint32_t, const char*>> Changes;  // tick -> CallbackTimer
    std::vector<uint32_t> Ticks;
    std::vector<uint32_t> Due;
  };
  const uint32_t nearWrap = 0xFFFFFFFFu - 9999u;  // the tick wraps 10 s later
  const std::vector<TCase> cases{
      {"off", {{0, "0"}}, Seconds(0, 100), {}},
      {"not a number", {{0, "x"}}, Seconds(0, 100), {}},
      // Changed from 60 to 30 at 50 s: counted from 50 s on.
      {"changed", {{0, "60"}, {50000, "30"}}, Seconds(0, 120), {80000, 110000}},
      {"wrap",
       {{nearWrap, "20"}},
       {nearWrap, nearWrap + 10000, nearWrap + 19999, nearWrap + 20000},
       {nearWrap + 20000}},
      // A check 45 s late gives one event and counts on from then.
      {"late", {{0, "10"}}, {0, 10000, 55000, 56000, 64999, 65000}, {10000, 55000, 65000}},
  };
  for (const auto& c : cases) {
    TCallbackTimer timer(*FManager);
    std::vector<uint32_t> due;
    for (uint32_t t : c.Ticks) {
      for (const auto& [at, value] : c.Changes)
        if (at == t) Set("CallbackTimer", value);
      if (timer.Check(t)) due.push_back(t);
    }
    EXPECT_EQ(due, c.Due) << c.Name;
  }
}

}  // namespace
}  // namespace q7::test
