// Chips at a ring table survive a kill -9: a driver seats players, buys
// in, rebuys and leaves at a live table and is killed with SIGKILL at a
// moment that varies; the real server starts on its data folder, pays the
// chips back, and every account holds exactly what it held before it sat
// down, with the house ring balance back at zero and no error logged.
#include <gtest/gtest.h>

#include <string_view>

#include "support/CrashStream.h"

namespace q7::test {
namespace {

constexpr int kPlayers = 12;
// A log file starts with one, even when no line follows.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

class RingCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(RingCrashTest, KilledWhileSeatingLosesNoChip) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  StreamKillAndRecover(server, "q7ringstream", kPlayers, GetParam());
  if (HasFatalFailure()) return;
  // The house held the chips only until recovery paid them back: nothing
  // is reported as left on the tables.
  std::string errors = server.TodaysLog("ErrorLog");
  if (errors.rfind(kUtf8Bom, 0) == 0) errors.erase(0, kUtf8Bom.size());
  EXPECT_EQ(errors, "");

  std::string report;
  EXPECT_EQ(VerifyStream(server, "q7ringstream", kPlayers, report), 0) << report;
}

INSTANTIATE_TEST_SUITE_P(KillPoints, RingCrashTest, ::testing::Values(200, 1400, 5000, 12000));

}  // namespace
}  // namespace q7::test
