// Money in a tournament survives a kill -9: a driver registers and
// unregisters players at a live sit-and-go whose runs start as it fills,
// and is killed with SIGKILL at a moment that varies; the real server
// starts on its data folder, pays the registrations and the runs back, and
// every account holds exactly what it held before, tickets included, with
// the house tourney and fee balances back at zero.
#include <gtest/gtest.h>

#include "support/CrashStream.h"

namespace q7::test {
namespace {

constexpr int kPlayers = 9;

class TourneyCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(TourneyCrashTest, KilledWhileRegisteringAndPlayingLosesNoCent) {
  TServerProcess server("HTTPPort=0\nWSPort=0\n");
  StreamKillAndRecover(server, "q7trnystream", kPlayers, GetParam());
  if (HasFatalFailure()) return;

  std::string report;
  EXPECT_EQ(VerifyStream(server, "q7trnystream", kPlayers, report), 0) << report;
}

INSTANTIATE_TEST_SUITE_P(KillPoints, TourneyCrashTest, ::testing::Values(50, 400, 3000));

}  // namespace
}  // namespace q7::test
