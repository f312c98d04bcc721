#include "protection/InvalidLogins.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace q7 {
namespace {

using std::chrono::seconds;

class InvalidLoginsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&FClock); }
  void TearDown() override { SetClock(nullptr); }

  TManualClock FClock;
  int FMax = 3;
  TInvalidLogins FLogins{[this] { return FMax; }};
};

TEST_F(InvalidLoginsTest, BlocksAtTheLimitAndFreesOneFailureAtATime) {
  FLogins.AddIP("10.0.0.1");
  FClock.Advance(seconds(60));
  FLogins.AddIP("10.0.0.1");
  EXPECT_FALSE(FLogins.IsBlocked("10.0.0.1"));
  FLogins.AddIP("10.0.0.1");
  EXPECT_TRUE(FLogins.IsBlocked("10.0.0.1"));
  // Only that address: the match is exact.
  EXPECT_FALSE(FLogins.IsBlocked("10.0.0.10"));
  EXPECT_FALSE(FLogins.IsBlocked("10.0.0.2"));

  // Five minutes after the first failure one more attempt is allowed.
  FClock.Advance(seconds(239));
  EXPECT_TRUE(FLogins.IsBlocked("10.0.0.1"));
  FClock.Advance(seconds(1));
  EXPECT_FALSE(FLogins.IsBlocked("10.0.0.1"));
  FLogins.AddIP("10.0.0.1");
  EXPECT_TRUE(FLogins.IsBlocked("10.0.0.1"));
}

TEST_F(InvalidLoginsTest, ZeroLimitLeavesNoTrace) {
  FMax = 0;
  for (int i = 0; i < 10; ++i) FLogins.AddIP("10.0.0.1");
  EXPECT_EQ(FLogins.Count(), 0u);
  EXPECT_FALSE(FLogins.IsBlocked("10.0.0.1"));
}

TEST_F(InvalidLoginsTest, OldFailuresAreForgotten) {
  FLogins.AddIP("10.0.0.1");
  FLogins.AddIP("10.0.0.2");
  FClock.Advance(seconds(300));
  FLogins.AddIP("10.0.0.3");
  EXPECT_EQ(FLogins.Count(), 1u);
}

TEST_F(InvalidLoginsTest, ReadsTheSettingByDefault) {
  TInvalidLogins fromSettings;  // BadPasswordMax defaults to 0: off
  fromSettings.AddIP("10.0.0.1");
  EXPECT_FALSE(fromSettings.IsBlocked("10.0.0.1"));
  EXPECT_EQ(fromSettings.Count(), 0u);
}

}  // namespace
}  // namespace q7
