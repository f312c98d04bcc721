/*
 * Tests the GUI thread's rounds. Any number of status requests made before a round lead to one
 * refresh. A refresh reads RunState and the hooks into a TServerStatus and writes logins, up time
 * and, when needed, a corrected start time back into RunState. A round drains the notice queues in
 * a fixed order. The fixture puts a manual clock, settings and the shared RunState() object into
 * one service context.
 */
#include "panel/GUIThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/ServiceContext.h"
#include "core/GUIUpdate.h"
#include "platform/Clock.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

class GUIThreadTest : public ::testing::Test {
 protected:
  GUIThreadTest() {
    FContext.Clock = &FClock;
    FContext.Settings = &FSettings;
    // Stores the address of the object RunState() returns, so the tests see a refresh's
    // write-backs by calling RunState() again.
    FContext.Run = &RunState();
  }
  // RunState() is shared between tests, so a test that set the running flag must not leave it set
  // for the next one.
  ~GUIThreadTest() override { RunState().SetRunning(false); }

  TManualClock FClock;
  TSystemSettings FSettings;
  TServiceContext FContext;
};

TEST_F(GUIThreadTest, ManyRequestsMakeOneRefresh) {
  TGUIThread gui(FContext, {}, nullptr);
  for (int i = 0; i < 50; ++i) gui.RequestStatus();
  gui.Round();
  // The second round has no new request and adds no refresh, so the fifty requests counted once.
  gui.Round();
  EXPECT_EQ(gui.Refreshes(), 1u);
  gui.RequestStatus();
  gui.Round();
  EXPECT_EQ(gui.Refreshes(), 2u);
}

TEST_F(GUIThreadTest, AStoppedServerReportsNoGamesAndNoUpTime) {
  RunState().SetRunning(false);
  TGUIHooks hooks;
  hooks.Logins = [] { return 0; };
  // The game figures are reported only while running, so these 7, 2 and 1 must not show up for a
  // stopped server.
  hooks.Games = [] { return TGameFigures{7, 2, 1}; };
  TGUIThread gui(FContext, std::move(hooks), nullptr);
  gui.RequestStatus();
  gui.Round();
  const TServerStatus status = gui.LastStatus();
  EXPECT_FALSE(status.Running);
  EXPECT_EQ(status.FilledSeats, 0);
  EXPECT_EQ(status.RunningRing, 0);
  EXPECT_EQ(status.RunningTrny, 0);
  EXPECT_EQ(status.UpTime, "");
  EXPECT_GT(status.Threads, 0);
  EXPECT_GT(status.MemoryKB, 0u);
  EXPECT_EQ(RunState().UpTime(), "");
}

TEST_F(GUIThreadTest, ARunningServerCountsItsGamesAndItsUpTime) {
  // Fixes "now" at 20000 days after the clock's epoch, so the start time and the later instants
  // are exact.
  FClock.SetNow(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)));
  TDateTime start = ToUTC(FClock.Now());
  RunState().SetServerStartTime(start);
  RunState().SetRunning(true);
  // Adds 1 day, 1 hour, 1 minute and 5 seconds. UpSeconds counts all 90065 seconds, while the text
  // stops at minutes.
  FClock.Advance(std::chrono::seconds(86400 + 3600 + 60 + 5));
  TGUIHooks hooks;
  hooks.Logins = [] { return 3; };
  hooks.Games = [] { return TGameFigures{7, 2, 1}; };
  TGUIThread gui(FContext, std::move(hooks), nullptr);
  gui.RequestStatus();
  gui.Round();
  TServerStatus status = gui.LastStatus();
  EXPECT_EQ(status.Logins, 3);
  EXPECT_EQ(status.FilledSeats, 7);
  EXPECT_EQ(status.RunningRing, 2);
  EXPECT_EQ(status.RunningTrny, 1);
  EXPECT_EQ(status.UpSeconds, 86400 + 3600 + 65);
  EXPECT_EQ(status.UpTime, "1 day  1 hr  1 min");
  EXPECT_EQ(RunState().Logins(), 3);
  EXPECT_EQ(RunState().UpTime(), "1 day  1 hr  1 min");
  // The clock set back before the start: the server counts as started now.
  FClock.SetNow(std::chrono::system_clock::time_point(std::chrono::hours(24 * 19999)));
  gui.RequestStatus();
  gui.Round();
  // A clock earlier than the start gives 0 up seconds rather than a negative count.
  EXPECT_EQ(gui.LastStatus().UpSeconds, 0);
  EXPECT_EQ(RunState().ServerStartTime(), ToUTC(FClock.Now()));
}

TEST_F(GUIThreadTest, TheQueuesAreDrainedInTheirOrder) {
  std::vector<std::string> seen;
  // Builds one receiver per queue. Each receiver appends "queue command=key" to seen, so the
  // vector records the order in which the receivers were called.
  auto record = [&](const char* queue) {
    return [&seen, queue](const std::string& command, const std::string& key) {
      seen.push_back(std::string(queue) + " " + command + "=" + key);
    };
  };
  TGUIHooks hooks;
  hooks.Accounts = record("accounts");
  hooks.AdminSessions = record("admins");
  hooks.Sessions = record("sessions");
  hooks.RingGames = record("ring");
  // No tournament receiver: its notices are drained all the same.
  GUITournaments().QueueAdd("Ref", "Cup");
  GUIRingGames().QueueAdd("Ref", "Table 1");
  GUIAccounts().QueueAdd("Ref", "bob");
  // The same notice queued twice reaches the receiver once, as the single "accounts Ref=bob" below
  // shows.
  GUIAccounts().QueueAdd("Ref", "bob");
  GUISessions().QueueAdd("Add", "00000001");
  TGUIThread gui(FContext, std::move(hooks), nullptr);
  gui.Round();
  // The ring notice was queued before the account and session notices, yet it comes last: the
  // drain order is fixed by queue, not by arrival.
  EXPECT_EQ(seen, (std::vector<std::string>{"accounts Ref=bob", "sessions Add=00000001",
                                            "ring Ref=Table 1"}));
  // The tournament queue is emptied even though no receiver takes its notices.
  EXPECT_EQ(GUITournaments().QueueCount(), 0);
}

}  // namespace
}  // namespace q7
