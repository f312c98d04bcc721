// The connection table: limits, whitelist, activity and the idle sweep.
#include <gtest/gtest.h>

#include <map>

#include "net/ConnectData.h"
#include "platform/Clock.h"

namespace q7 {
namespace {

// A kill target that only counts calls, so tests can see which records were closed.
class TCountKills : public TKillable {
 public:
  void Kill() override { ++Kills; }
  int Kills = 0;
};

class ConnectDataTest : public ::testing::Test {
 protected:
  // Routes the table's time reads to the manual clock; the destructor removes it again so that no
  // test leaves a dangling clock behind.
  ConnectDataTest() { SetClock(&FClock); }
  ~ConnectDataTest() override { SetClock(nullptr); }

  // Each record gets its own counter, kept in FTargets in creation order so that tests can index
  // it.
  TConnectRecPtr Rec(const std::string& ip, bool http = false, bool admin = false) {
    auto target = std::make_shared<TCountKills>();
    FTargets.push_back(target);
    return std::make_shared<TConnectRec>(target, ip, "", http, admin);
  }

  std::map<std::string, std::string> FSettings;
  TManualClock FClock;
  std::vector<std::shared_ptr<TCountKills>> FTargets;
  // Settings are read through the lambda on each use, so a change to FSettings in the middle of a
  // test takes effect at once; unset keys fall back to DefaultNetSetting.
  TConnectData FTable{TNetSettings([this](std::string_view key) {
    auto found = FSettings.find(std::string(key));
    return found != FSettings.end() ? found->second : DefaultNetSetting(key);
  })};
};

TEST_F(ConnectDataTest, PerAddressLimitRefusesTheThirdAndSparesTheWhitelist) {
  FSettings["MaxWSConnectionsIP"] = "2";
  EXPECT_EQ(FTable.AddTCP(Rec("1.1.1.1")), caAccepted);
  auto second = Rec("1.1.1.1");
  EXPECT_EQ(FTable.AddTCP(second), caAccepted);
  // A third TCP record from the same address exceeds the limit of 2.
  EXPECT_EQ(FTable.AddTCP(Rec("1.1.1.1")), caAddressLimit);
  EXPECT_EQ(FTable.AddTCP(Rec("2.2.2.2")), caAccepted);
  FTable.RemoveConn(*second);
  // Removing a record frees its place under the per-address limit.
  EXPECT_EQ(FTable.AddTCP(Rec("1.1.1.1")), caAccepted) << "a closed one frees its place";
  FSettings["MaxWhitelist"] = "9.9.9.9\r\n1.1.*.*";
  // The pattern 1.1.*.* covers the address, so it passes the full limit. Whitelist entries may be
  // separated by CRLF, as here, or by commas, as in the next test.
  EXPECT_EQ(FTable.AddTCP(Rec("1.1.1.1")), caAccepted);
  // Returns the number of refusals counted and resets it, so the second call gives 0.
  EXPECT_EQ(FTable.ClearTCPRejects(), 1u);
  EXPECT_EQ(FTable.ClearTCPRejects(), 0u);
  EXPECT_EQ(FTable.HTTPCount(), 0u) << "the HTTP list is separate";
}

TEST_F(ConnectDataTest, TotalLimitRefusesEvenANewAddressUnlessWhitelisted) {
  FSettings["MaxHTTPConnections"] = "100";
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(FTable.AddHTTP(Rec("10.0.0." + std::to_string(i), true)), caAccepted);
  }
  // The total of 100 refuses even an address with no other connection.
  EXPECT_EQ(FTable.AddHTTP(Rec("10.0.1.1", true)), caTotalLimit);
  FSettings["MaxWhitelist"] = "5.5.5.5, 10.0.1.1";
  EXPECT_TRUE(FTable.IsWhitelisted("10.0.1.1"));
  EXPECT_FALSE(FTable.IsWhitelisted("10.0.1.2"));
  EXPECT_EQ(FTable.AddHTTP(Rec("10.0.1.1", true)), caAccepted);
  EXPECT_EQ(FTable.ClearHTTPRejects(), 1u);
  EXPECT_EQ(FTable.HTTPCount(), 101u);
}

TEST_F(ConnectDataTest, SweepClosesWhatIsIdleForTheWholePeriodAndSkipsTheRest) {
  FSettings["ConnectionSweep"] = "5";
  auto quiet = Rec("1.1.1.1", true);
  auto busy = Rec("1.1.1.2", true);
  auto ws = Rec("1.1.1.3");
  ASSERT_EQ(FTable.AddHTTP(quiet), caAccepted);
  ASSERT_EQ(FTable.AddHTTP(busy), caAccepted);
  ASSERT_EQ(FTable.AddTCP(ws), caAccepted);
  FClock.Advance(std::chrono::minutes(3));
  FTable.Tick(*busy);
  FClock.Advance(std::chrono::minutes(2));
  // quiet has been idle for the full 5 minutes. busy was ticked at minute 3, so it has been idle
  // for only 2, and only quiet is closed.
  EXPECT_EQ(FTable.KillIdleHTTP(), 1);
  EXPECT_TRUE(quiet->Killed());
  EXPECT_FALSE(busy->Killed());
  EXPECT_EQ(FTargets[0]->Kills, 1);
  EXPECT_EQ(FTargets[1]->Kills, 0);
  // A killed record that is removed later changes nothing else.
  FTable.RemoveConn(*quiet);  // its connection ends later: nothing happens
  EXPECT_EQ(FTable.HTTPCount(), 1u);
  // The TCP list is swept on its own schedule; ws has been idle for the full 5 minutes.
  EXPECT_EQ(FTable.KillIdleTCP(), 1);
  EXPECT_EQ(FTable.KillIdleHTTP(), 0);
  FSettings["ConnectionSweep"] = "0";
  FClock.Advance(std::chrono::hours(1));
  EXPECT_EQ(FTable.KillIdleHTTP(), 0) << "sweep off";
}

TEST_F(ConnectDataTest, SweepWorksAcrossTheTickWrap) {
  FSettings["ConnectionSweep"] = "2";
  // The tick counter starts just below its 32-bit wrap, so it wraps during the wait, and idle time
  // must still come out as 2 minutes: 119 seconds is not enough, but 120 seconds is.
  FClock.SetTick(0xFFFFFFFFu - 1000);
  auto rec = Rec("1.1.1.1");
  ASSERT_EQ(FTable.AddTCP(rec), caAccepted);
  FClock.Advance(std::chrono::seconds(119));
  EXPECT_EQ(FTable.KillIdleTCP(), 0);
  FClock.Advance(std::chrono::seconds(1));
  EXPECT_EQ(FTable.KillIdleTCP(), 1);
}

TEST_F(ConnectDataTest, AdminRecordsAreNeverListedAndTicksIgnoreUnlistedRecords) {
  auto admin = Rec("1.1.1.1", true, true);
  // Removing or ticking a record that was never listed is harmless.
  FTable.RemoveConn(*admin);
  FTable.Tick(*admin);
  EXPECT_EQ(FTable.HTTPCount(), 0u);
  auto rec = Rec("1.1.1.1");
  uint32_t stamped = rec->LastTick();
  FClock.Advance(std::chrono::seconds(5));
  FTable.Tick(*rec);
  // Tick only stamps records that are in a list, and this one was never added.
  EXPECT_EQ(rec->LastTick(), stamped) << "not in the list";
  FTable.SetID(*rec, "0000000A");
  EXPECT_EQ(rec->ID(), "0000000A");
}

}  // namespace
}  // namespace q7
