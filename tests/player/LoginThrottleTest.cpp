// The per-address wait after a wrong password: turns one penalty apart,
// other addresses untouched, a bound on what waits, and the tick's wrap.
#include <gtest/gtest.h>

#include "player/LoginThrottle.h"

namespace q7 {
namespace {

TEST(LoginThrottle, TurnsFollowOnePenaltyApartAfterAFailure) {
  TLoginThrottle throttle(1000, 3000);
  EXPECT_EQ(throttle.Reserve("a", 100), 0u) << "no failure, no wait";
  throttle.Failed("a", 100);
  EXPECT_EQ(throttle.Reserve("b", 100), 0u) << "another address";
  EXPECT_EQ(throttle.Reserve("a", 600), 500u);
  EXPECT_EQ(throttle.Reserve("a", 600), 1500u);
  EXPECT_EQ(throttle.Reserve("a", 700), 2400u);
  EXPECT_EQ(throttle.Reserve("a", 700), TLoginThrottle::kRefused) << "over 3 s of turns";
  // The first held login fails when its turn comes: the turns already
  // given stand, the next free one is still a second after the last.
  throttle.Failed("a", 1100);
  EXPECT_EQ(throttle.Reserve("a", 3000), 1100u);
  EXPECT_EQ(throttle.Reserve("a", 5100), 0u) << "every turn has passed";
  EXPECT_EQ(throttle.Addresses(), 0u);
}

TEST(LoginThrottle, FailureKeepsTheLaterOfTwoTurns) {
  TLoginThrottle throttle(1000, 10000);
  throttle.Failed("a", 0);
  EXPECT_EQ(throttle.Reserve("a", 0), 1000u);
  EXPECT_EQ(throttle.Reserve("a", 0), 2000u);
  throttle.Failed("a", 500);  // an earlier turn must not come back
  EXPECT_EQ(throttle.Reserve("a", 500), 2500u);
}

TEST(LoginThrottle, WorksAcrossTheWrapOfTheTick) {
  TLoginThrottle throttle(1000, 10000);
  const uint32_t nearWrap = 0xFFFFFE00u;
  throttle.Failed("a", nearWrap);
  EXPECT_EQ(throttle.Reserve("a", nearWrap + 100), 900u);
  EXPECT_EQ(throttle.Reserve("a", nearWrap + 4000), 0u);
}

TEST(LoginThrottle, PassedAddressesAreSweptAsTheTableGrows) {
  TLoginThrottle throttle(1000, 10000);
  for (int i = 0; i < 1000; ++i) throttle.Failed("10.0." + std::to_string(i), 0);
  EXPECT_EQ(throttle.Addresses(), 1000u);
  for (int i = 0; i < 1000; ++i) throttle.Failed("10.1." + std::to_string(i), 5000);
  EXPECT_LE(throttle.Addresses(), 1064u) << "the ones from tick 0 are gone";
}

}  // namespace
}  // namespace q7
