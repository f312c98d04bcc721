// The table's wait: it serves the queue, sleeps until its deadline, and
// goes back to its caller after every wake-up so that a click is acted on
// at once rather than at the end of the turn's second.
#include <gtest/gtest.h>

#include <deque>

#include "platform/Clock.h"
#include "table/TableEngine.h"
#include "table/TableTimer.h"

namespace q7 {
namespace {

// Each sleep is one step of a script: a wake-up (a command arrives, the
// clock stands still) or the deadline reached (the clock jumps to it).
class TScriptedTimer : public TTableTimer {
 public:
  explicit TScriptedTimer(TManualClock& clock) : FClock(clock) {}
  uint32_t Tick() override { return FClock.TickCount(); }
  std::chrono::system_clock::time_point Now() override { return FClock.Now(); }
  void Sleep(TCondition&, TLock&, uint32_t deadline) override {
    ++Sleeps;
    const bool wake = !Wakes.empty() && Wakes.front();
    if (!Wakes.empty()) Wakes.pop_front();
    if (wake) {
      if (OnWake) OnWake();
      return;
    }
    if (deadline != kNoDeadline) FClock.Advance(std::chrono::milliseconds(TicksLeft(Tick(), deadline)));
  }
  std::deque<bool> Wakes;  // true: a wake-up; false (or none left): the deadline
  std::function<void()> OnWake;
  int Sleeps = 0;

 private:
  TManualClock& FClock;
};

class TTestEngine : public TTableEngine {
 public:
  TTestEngine(TManualClock& clock, TScriptedTimer& timer) : TTableEngine(clock, &timer) {}
  void ServiceTable() override {
    ++Services;
    while (auto command = QueueNext()) Served.push_back(*command);
  }
  bool ClosingNow() const override { return Closing; }
  bool IsPaused() const override { return Paused; }
  int Services = 0;
  std::vector<std::string> Served;
  bool Closing = false;
  bool Paused = false;
};

struct TableEngineTest : ::testing::Test {
  TManualClock Clock;
  TScriptedTimer Timer{Clock};
  TTestEngine Engine{Clock, Timer};
};

TEST_F(TableEngineTest, AWakeUpReturnsBeforeTheDeadlineWithTheCommandServed) {
  const uint32_t deadline = Engine.Tick() + 1000;
  Timer.Wakes = {true};
  Timer.OnWake = [&] { Engine.Served.push_back("Click"); };
  EXPECT_TRUE(Engine.WaitUntilTick(deadline));
  EXPECT_LT(static_cast<int32_t>(Engine.Tick() - deadline), 0);
  EXPECT_EQ(Engine.Served, std::vector<std::string>{"Click"});
  EXPECT_EQ(Timer.Sleeps, 1);
  EXPECT_EQ(Engine.Services, 2);  // before the sleep and after the wake-up
}

TEST_F(TableEngineTest, WithoutAWakeUpTheWaitLastsUntilTheDeadline) {
  const uint32_t deadline = Engine.Tick() + 1500;
  EXPECT_TRUE(Engine.WaitUntilTick(deadline));
  EXPECT_EQ(Engine.Tick(), deadline);
  EXPECT_TRUE(Engine.WaitUntilTick(deadline));  // passed already: no sleep
  EXPECT_EQ(Timer.Sleeps, 1);
}

TEST_F(TableEngineTest, ACommandQueuedBeforeTheWaitIsServedFirst) {
  Engine.QueueAdd("SeatRequest");
  EXPECT_TRUE(Engine.WaitUntilTick(Engine.Tick() + 100));
  EXPECT_EQ(Engine.Served, std::vector<std::string>{"SeatRequest"});
}

TEST_F(TableEngineTest, APausedTableServesPastTheDeadlineUntilThePauseEnds) {
  Engine.Paused = true;
  const uint32_t deadline = Engine.Tick() + 10;
  Timer.Wakes = {true, true, true};
  int wakes = 0;
  Timer.OnWake = [&] { Engine.Paused = ++wakes < 3; };
  EXPECT_TRUE(Engine.WaitUntilTick(deadline));
  EXPECT_EQ(wakes, 3);
  EXPECT_EQ(Timer.Sleeps, 3);
}

TEST_F(TableEngineTest, ClosingNowEndsTheWait) {
  Timer.Wakes = {true};
  Timer.OnWake = [&] { Engine.Closing = true; };
  EXPECT_FALSE(Engine.WaitUntilTick(Engine.Tick() + 1000));
}

}  // namespace
}  // namespace q7
