// A scoped installer puts the default back when its scope ends, also when an
// assertion inside the scope fails and returns early.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace q7::test {
namespace {

TEST(ScopedInstallTest, InstallsForTheScopeOnly) {
  TClock* real = &Clock();
  TManualClock manual;
  {
    TScopedClock scoped(manual);
    EXPECT_EQ(&Clock(), &manual);
  }
  EXPECT_EQ(&Clock(), real);
}

TEST(ScopedInstallTest, AFailedAssertionLeavesNothingInstalled) {
  static TManualClock manual;
  TClock* real = &Clock();
  EXPECT_FATAL_FAILURE(
      {
        TScopedClock scoped(manual);
        ASSERT_EQ(Clock().TickCount(), 0u) << "failed while installed";
      },
      "failed while installed");
  EXPECT_EQ(&Clock(), real);
}

}  // namespace
}  // namespace q7::test
