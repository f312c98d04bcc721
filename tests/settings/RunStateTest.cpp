/*
 * Checks TRunState. Its counters hand out eight-digit uppercase hex identifiers, each kind
 * counting on its own, and session IDs stay unique across threads. Its byte counters empty when
 * taken. A TScopedRunState replaces the object RunState() returns until its scope ends, and
 * FontFamily falls back to the main font.
 */
#include "settings/RunState.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "settings/SystemSettings.h"

namespace q7 {
namespace {

TEST(RunStateTest, IdentifiersCountUpInHex) {
  TRunState globals;
  EXPECT_EQ(globals.NextAdminID(), "A-00000001");
  EXPECT_EQ(globals.NextAdminID(), "A-00000002");
  EXPECT_EQ(globals.NextBlackListKey(), "00000001");
  for (int i = 0; i < 9; ++i) globals.NextSessionID();
  // Nine calls use 1 to 9, so the tenth gives 10, written 0000000A.
  EXPECT_EQ(globals.NextSessionID(), "0000000A");
  globals.ResetSessionID();
  EXPECT_EQ(globals.NextSessionID(), "00000001");
  EXPECT_EQ(globals.NextAdminID(), "A-00000003");  // the others go on
}

TEST(RunStateTest, IdentifiersAreUniqueAcrossThreads) {
  TRunState globals;
  std::vector<std::vector<std::string>> taken(4);
  std::vector<std::thread> threads;
  for (auto& list : taken) {
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) list.push_back(globals.NextSessionID());
    });
  }
  for (auto& t : threads) t.join();
  std::set<std::string> all;
  for (const auto& list : taken) all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), 4000u);
  // Four threads of 1000 calls take 1 to 4000 once each, and 4000 is FA0 in hex.
  EXPECT_EQ(*all.rbegin(), "00000FA0");
}

TEST(RunStateTest, TakingTrafficStartsAgainFromZero) {
  TRunState globals;
  globals.AddBytesIn(1000);
  globals.AddBytesIn(24);
  globals.AddBytesOut(7);
  EXPECT_EQ(globals.TakeBytesIn(), 1024u);
  EXPECT_EQ(globals.BytesIn(), 0u);
  EXPECT_EQ(globals.TakeBytesOut(), 7u);
  EXPECT_EQ(globals.TakeBytesOut(), 0u);
}

// The service installs its own; a test's installation ends with its scope,
// even when an assertion leaves early.
TEST(RunStateTest, AnInstalledRunStateIsTheOneEveryLayerSees) {
  TRunState& defaults = RunState();
  {
    TRunState mine;
    TScopedRunState installed(mine);
    EXPECT_EQ(&RunState(), &mine);
    mine.SetRunning(true);
    EXPECT_TRUE(RunState().Running());
    // Bound as its TServerRun base, the same object reports the same running flag.
    TServerRun& listenersView = RunState();
    EXPECT_TRUE(listenersView.Running()) << "one flag for both";
  }
  EXPECT_EQ(&RunState(), &defaults);
  // The default state was not touched inside the scope, so it still reports not running.
  EXPECT_FALSE(RunState().Running());
}

TEST(RunStateTest, FontFamilyFallsBackToTheMainFont) {
  TSystemSettings settings;
  settings.Var(vtFontFamily).SetsValue("Verdana");
  settings.Var(vtFontFamily2).SetsValue("Noto Sans");
  settings.Var(vtFontFamily3).SetsValue("  ");
  SetSettings(&settings);
  TRunState globals;
  EXPECT_EQ(globals.FontFamily(0), "Verdana");
  // Indexes 0 and 1 both read vtFontFamily, and 2 reads vtFontFamily2. A blank vtFontFamily3 and
  // an index past the settings fall back to the main font.
  EXPECT_EQ(globals.FontFamily(1), "Verdana");
  EXPECT_EQ(globals.FontFamily(2), "Noto Sans");
  EXPECT_EQ(globals.FontFamily(3), "Verdana");
  EXPECT_EQ(globals.FontFamily(9), "Verdana");
  SetSettings(nullptr);
}

}  // namespace
}  // namespace q7
