#include "ring/DemoGames.h"

#include <gtest/gtest.h>

#include "ring/RingSettings.h"

namespace q7 {
namespace {

TEST(DemoGamesTest, EveryDemoGameIsValid) {
  TRingSettings settings;
  for (const TRingGameConfig& game : DemoRingGames()) {
    settings.ResetDefaults();
    settings.LoadFrom(game);
    EXPECT_EQ(settings.Validate(false), "") << game.GameID;
  }
}

}  // namespace
}  // namespace q7
