// Pausing a running tournament under a manual clock: the level and run
// clocks stand still while it is paused and go on where they stood; a pause
// after the hands in play waits for every table in play to hold; requests in
// other states change nothing.
#include "tournaments/TournamentFixture.h"
#include "tournaments/TourneyPackets.h"

namespace q7::test {
namespace {

class TourneyPauseTest : public TournamentFixture {
 protected:
  void Minutes(int m) { FClock.Advance(std::chrono::minutes(m)); }
  static int64_t LobbyLevelSeconds(const TTournament& t) {
    return t.LobbyInput(false).LevelSeconds;
  }
};

TEST_F(TourneyPauseTest, TheLevelClockStandsStillWhilePaused) {
  TTournamentConfig c = SitAndGo(2);
  c.LevelDuration = 10;
  TTournament& t = Started(c, {"Ann", "Bob"});
  Minutes(4);
  t.PlayPass();
  EXPECT_EQ(LobbyLevelSeconds(t), 6 * 60);

  EXPECT_EQ(t.RequestPause(true), tsPlaying);
  EXPECT_EQ(t.Status(), tsPaused);
  EXPECT_EQ(t.RequestPause(true), tsPaused);  // a second request finds it paused
  Minutes(30);
  t.PlayPass();
  EXPECT_EQ(t.Figures().Level, 1);
  const TTourneyLobbyInput paused = t.LobbyInput(false);
  EXPECT_EQ(paused.LevelSeconds, 6 * 60);  // the lobby clock stands still
  EXPECT_EQ(paused.LevelSecondsRaw, 0);    // the status list's clock does not
  EXPECT_EQ(paused.RunSeconds, 4 * 60);
  EXPECT_EQ(TourneyTimeText(paused), "0:04");

  ASSERT_TRUE(t.Resume());
  EXPECT_FALSE(t.Resume());
  EXPECT_EQ(t.Status(), tsPlaying);
  EXPECT_EQ(t.LobbyInput(false).LevelSecondsRaw, 6 * 60);
  Minutes(5);
  t.PlayPass();
  EXPECT_EQ(t.Figures().Level, 1);
  Minutes(1);
  t.PlayPass();
  EXPECT_EQ(t.Figures().Level, 2);
  EXPECT_EQ(t.LobbyInput(false).RunSeconds, 10 * 60);
}

TEST_F(TourneyPauseTest, APauseAfterTheHandWaitsForEveryTableInPlay) {
  TTournamentConfig c = SitAndGo(4);
  c.Seats = 2;  // two tables
  TTournament& t = Started(c, {"Ann", "Bob", "Cid", "Dan"});
  EXPECT_EQ(t.RequestPause(false), tsPlaying);
  EXPECT_TRUE(t.PauseAfterHand());
  EXPECT_EQ(t.Status(), tsPlaying);
  t.TableHolds(1);
  t.TableHolds(1);
  EXPECT_EQ(t.Status(), tsPlaying);
  t.TableHolds(2);
  EXPECT_EQ(t.Status(), tsPaused);
  EXPECT_FALSE(t.PauseAfterHand());
  ASSERT_TRUE(t.Resume());
  // A report with no pause asked for changes nothing.
  t.TableHolds(1);
  t.TableHolds(2);
  EXPECT_EQ(t.Status(), tsPlaying);
}

TEST_F(TourneyPauseTest, OnlyAStartingOrPlayingRunPauses) {
  TTournament& t = Tourney(SitAndGo(2));
  for (TTrnyStatus status :
       {tsClosed, tsClosing, tsRegistering, tsSync, tsBreak, tsResetting}) {
    TTournamentTestAccess::SetStatus(t, status);
    EXPECT_EQ(t.RequestPause(true), status);
    EXPECT_EQ(t.RequestPause(false), status);
    EXPECT_EQ(t.Status(), status);
    EXPECT_FALSE(t.PauseAfterHand());
    EXPECT_FALSE(t.Resume());
  }
  TTournamentTestAccess::SetStatus(t, tsStarting);
  EXPECT_EQ(t.RequestPause(true), tsStarting);
  EXPECT_EQ(t.Status(), tsPaused);
  TTournamentTestAccess::SetStatus(t, tsRegistering);
}

}  // namespace
}  // namespace q7::test
