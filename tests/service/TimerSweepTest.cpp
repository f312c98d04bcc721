// The timer's minute sweep under a clock that jumps to each deadline: an
// idle connection is closed by the first sweep that finds it idle for its
// `ConnectionSweep` minutes, and not before.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "net/ConnectData.h"
#include "service/TimerFixture.h"
#include "service/TimerThread.h"
#include "table/TableTimer.h"

namespace q7::test {
namespace {

class TCountKills : public TKillable {
 public:
  void Kill() override { ++Kills; }
  int Kills = 0;
};

class TimerSweepTest : public TTimerFixture {};

TEST_F(TimerSweepTest, IdleConnectionsGoAtTheFirstSweepPastTheirLimit) {
  SetLocal("2024-03-09 12:00:00");
  Set(vtConnectionSweep, "2");
  TConnectData table{TNetSettings(SettingReader())};
  auto idle = std::make_shared<TCountKills>();
  auto busy = std::make_shared<TCountKills>();
  auto idleRec = std::make_shared<TConnectRec>(idle, "10.0.0.1", "", true, false);
  auto busyRec = std::make_shared<TConnectRec>(busy, "10.0.0.2", "", false, false);
  ASSERT_EQ(table.AddHTTP(idleRec), caAccepted);
  ASSERT_EQ(table.AddTCP(busyRec), caAccepted);
  const uint32_t listed = FClock.TickCount();

  std::mutex lock;
  std::condition_variable swept;
  std::vector<uint32_t> sweeps;  // ticks after the listing
  std::vector<int> closed;       // connections closed by each sweep
  TTimerJobs jobs;
  jobs.Sweeps = [&] {
    table.Tick(*busyRec);  // the other one keeps talking
    const int n = table.KillIdleHTTP() + table.KillIdleTCP();
    std::lock_guard guard(lock);
    sweeps.push_back(FClock.TickCount() - listed);
    closed.push_back(n);
    swept.notify_all();
  };
  TDateTime lastMaintenance = LocalNow();
  TJumpTableTimer jump(FClock);
  TTimerThread timer(FContext, lastMaintenance);
  timer.Start(std::move(jobs), &jump);
  {
    std::unique_lock guard(lock);
    ASSERT_TRUE(swept.wait_for(guard, std::chrono::seconds(60), [&] { return sweeps.size() >= 3; }));
  }
  timer.Stop();
  EXPECT_EQ(sweeps[0], 60000u);
  EXPECT_EQ(sweeps[1], 120000u);
  // The two-minute sweep finds it idle exactly its limit.
  EXPECT_EQ(closed[0], 0);
  EXPECT_EQ(closed[1], 1);
  EXPECT_EQ(closed[2], 0);
  EXPECT_EQ(idle->Kills, 1);
  EXPECT_EQ(busy->Kills, 0);
  EXPECT_EQ(table.HTTPCount(), 0u);
  EXPECT_EQ(table.TCPCount(), 1u);
}

}  // namespace
}  // namespace q7::test
