/*
 * Checks that the demo list built for a fixed local time holds two games, a six-seat sit-and-go
 * and an hourly tournament, and that each one passes the settings validator once loaded into a
 * settings object.
 */
#include "tournaments/DemoTournaments.h"

#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

TEST(DemoTournamentsTest, ASitAndGoAndAnHourlyTournamentBothValid) {
  TDateTime at{2026, 3, 2, 12, 34, 56, 0};
  std::chrono::system_clock::time_point now;
  ASSERT_TRUE(LocalToInstant(at, now));
  const std::vector<TTournamentConfig> list = DemoTournaments(now);
  ASSERT_EQ(list.size(), 2u);
  TTrnySettings settings;
  for (const TTournamentConfig& game : list) {
    // Defaults are restored before each load, so each game is validated over the same base.
    settings.ResetDefaults();
    settings.LoadFrom(game);
    EXPECT_EQ(settings.Validate(true), "") << game.GameID;
  }
  const TTournamentConfig& sng = list[0];
  EXPECT_EQ(sng.Seats, 6);
  EXPECT_EQ(sng.MaxEntrants, 6);
  EXPECT_EQ(sng.GameType, "No Limit Hold'em");
  EXPECT_TRUE(sng.StartFull && sng.PrimaryCurrency && sng.AutoStart);
  const TTournamentConfig& hourly = list[1];
  // From 12:34:56 the hourly game is expected to start at 13:00, the next whole hour, and to
  // repeat every 60 minutes.
  EXPECT_EQ(hourly.StartTime, "2026-03-02 13:00");
  EXPECT_EQ(hourly.RecurMinutes, 60);
  EXPECT_TRUE(hourly.AutoStart);
}

}  // namespace
}  // namespace q7
