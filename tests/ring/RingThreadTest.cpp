// The table thread: it wakes for a queued command, serves it, and closes
// when told, paying everybody back.
#include <thread>

#include "ring/RingFixture.h"

namespace q7::test {
namespace {

// The manual clock stands still while the thread sleeps for real, so no
// reservation expires behind the test's back.
class RingThreadTest : public RingFixture {
 protected:
  TClockTableTimer FRealTimer{FClock};

  // The table publishes its seats after each change; wait for a state.
  bool WaitFor(const std::function<bool()>& condition) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::yield();
    }
    return true;
  }
};

TEST_F(RingThreadTest, AQueuedCommandWakesTheTableAndAStopClosesIt) {
  Player("Ann", A(1000));
  FTable = std::make_unique<TRingGame>(FContext, Config(), "Test", nullptr, &FRealTimer);
  TRingGame& table = *FTable;
  table.StartGame("Test");
  EXPECT_TRUE(table.ThreadRunning());
  table.QueueAdd("Command=SeatRequest|Player=Ann|Seat=2");
  table.QueueAdd("Command=SeatPlayer|Player=Ann|BuyIn=600");
  ASSERT_TRUE(WaitFor([&] { return table.PlayerToSeat("Ann") == 2; }));
  EXPECT_EQ(Balance("Ann"), A(400));
  EXPECT_EQ(table.StatusText(), "Playing: 1");
  table.StopGameNow("Test");
  table.WaitClosed();
  EXPECT_EQ(table.Status(), rsClosed);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(table.Players(), 0);
  // It starts again.
  table.StartGame("Test");
  table.QueueAdd("Command=SeatRequest|Player=Ann|Seat=1");
  ASSERT_TRUE(WaitFor([&] { return table.SeatView()[0].Status == ssReserved; }));
  table.StopGameAfterHand("Test");
  table.WaitClosed();
  EXPECT_EQ(table.Status(), rsClosed);
  ExpectMoneyExact();
}

TEST_F(RingThreadTest, APausedTableStillServesItsQueue) {
  Player("Ann", A(1000));
  FTable = std::make_unique<TRingGame>(FContext, Config(), "Test", nullptr, &FRealTimer);
  TRingGame& table = *FTable;
  table.StartGame("Test");
  table.PauseNow();
  EXPECT_EQ(table.Status(), rsPaused);
  table.QueueAdd("Command=SeatRequest|Player=Ann|Seat=2");
  ASSERT_TRUE(WaitFor([&] { return table.SeatView()[1].Status == ssReserved; }));
  table.Resume();
  EXPECT_EQ(table.Status(), rsRunning);
  table.StopGameNow("Test");
  table.WaitClosed();
}

}  // namespace
}  // namespace q7::test
