/*
 * Table-driven tests of the start decision. CheckStart takes a config, the number of players
 * waiting, the start-now votes and an outside reason. It returns the reason chosen and the number
 * of players who start. The cases show the order in which the conditions are tried, and they show
 * that the player count is capped at the maximum entrants.
 */
#include "tournaments/StartCheck.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(StartCheckTest, Decisions) {
  struct TCase {
    const char* Name;
    int MaxEntrants, StartMin, MinPlayers;
    bool Full, OnDemand;
    int Waiting, Votes;
    TStartReason Outside;
    TStartReason Want;
    int WantPlayers;
  };
  // A single waiting player never starts, even with an admin reason. Votes that reach StartMin win
  // over a full table, and a full table wins over on demand. A StartMin of 0 turns voting off.
  // Twelve waiting for nine places gives a full start with 9 players.
  const TCase cases[] = {
      {"nobody", 9, 0, 2, true, true, 0, 0, srNone, srNone, 0},
      {"one player, even from outside", 9, 0, 2, true, true, 1, 0, srAdmin, srNone, 0},
      {"two-seat sit-and-go fills", 2, 0, 2, true, false, 2, 0, srNone, srFull, 2},
      {"not full yet", 9, 0, 2, true, false, 8, 0, srNone, srNone, 0},
      {"overflow is capped, full", 9, 0, 2, true, false, 12, 0, srNone, srFull, 9},
      {"votes reach the setting", 9, 3, 2, true, true, 5, 3, srNone, srNow, 5},
      {"votes short", 9, 3, 2, false, false, 5, 2, srNone, srNone, 0},
      {"start now off", 9, 0, 2, false, false, 5, 5, srNone, srNone, 0},
      {"votes before full", 2, 1, 2, true, true, 2, 1, srNone, srNow, 2},
      {"full before on demand", 4, 0, 2, true, true, 4, 0, srNone, srFull, 4},
      {"on demand reached", 90, 0, 5, false, true, 5, 0, srNone, srDemand, 5},
      {"on demand short", 90, 0, 5, false, true, 4, 0, srNone, srNone, 0},
      {"timer with whoever is there", 90, 0, 5, false, false, 3, 0, srTimer, srTimer, 3},
      {"API start caps at the maximum", 9, 0, 2, false, false, 20, 0, srAPI, srAPI, 9},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTournamentConfig config;
    config.MaxEntrants = c.MaxEntrants;
    config.StartMin = c.StartMin;
    config.MinPlayers = c.MinPlayers;
    config.StartFull = c.Full;
    config.StartOnDemand = c.OnDemand;
    // The votes count only against StartMin. The outside reason is the caller's request, such as a
    // timer, an admin or the API.
    const TStartDecision got = CheckStart(config, c.Waiting, c.Votes, c.Outside);
    EXPECT_EQ(got.Reason, c.Want);
    EXPECT_EQ(got.Players, c.WantPlayers);
  }
}

TEST(StartCheckTest, ReasonKeys) {
  // Only srNone maps to an empty key. The other reasons map to the text keys checked here.
  EXPECT_EQ(StartReasonKey(srNone), "");
  EXPECT_EQ(StartReasonKey(srTimer), "TourneyStartTimer");
  EXPECT_EQ(StartReasonKey(srDemand), "TourneyStartOnDemand");
  EXPECT_EQ(StartReasonKey(srAPI), "TourneyStartAPI");
}

}  // namespace
}  // namespace q7
