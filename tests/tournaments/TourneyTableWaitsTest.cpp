// A tournament table between hands while the tournament holds play: it
// deals nothing during a pause, a synchronisation or a break, says so once
// (banner, level clock), reports the wait to the tournament, and plays on
// when the tournament does; on a break the players can vote to end it and
// buy their add-ons.
#include "tournaments/TourneyTableFixture.h"

namespace q7::test {
namespace {

TEST_F(TourneyTableTest, TheTableWaitsWhileTheTournamentHoldsPlay) {
  struct TCase {
    TTrnyStatus Status;
    bool (TTourneyTable::*Reached)() const;
    std::string Middle;  // the banner while it lasts
    bool ClockStands;
  };
  const std::vector<TCase> cases = {
      {tsPaused, &TTourneyTable::OnPause, "Middle=Table is on pause", true},
      {tsSync, &TTourneyTable::OnSync, "Middle= ", false},
      {tsBreak, &TTourneyTable::OnBreak, "Middle=Tournament is on break", true},
  };
  TTournament& t = Started(SitAndGo(3), Names(3));
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Middle);
    FBots.Clear();
    TTournamentTestAccess::SetStatus(t, c.Status);
    EXPECT_EQ(table.PlayOneHand(), hoNoHand);
    EXPECT_TRUE((table.*c.Reached)());
    EXPECT_TRUE(FBots.Of("Deal").empty());
    EXPECT_TRUE(Has(FBots.Of("TableBanners"), c.Middle)) << FBots.Of("TableBanners").size();
    EXPECT_EQ(Has(FBots.Of("LevelTimer"), "Pause=Yes"), c.ClockStands);
    // Told once: another pass of the table loop says nothing new.
    FBots.Clear();
    EXPECT_EQ(table.PlayOneHand(), hoNoHand);
    EXPECT_TRUE(FBots.Of("TableBanners").empty());

    TTournamentTestAccess::SetStatus(t, tsPlaying);
    EXPECT_EQ(table.PlayOneHand(), hoPlayed);
    EXPECT_FALSE((table.*c.Reached)());
    EXPECT_TRUE(Has(FBots.Of("TableBanners"), "Middle= "));
    EXPECT_TRUE(Has(FBots.Of("LevelTimer"), "Pause=No"));
  }
}

TEST_F(TourneyTableTest, APauseAfterTheHandHoldsTheTableUntilPlayResumes) {
  TTournament& t = Started(SitAndGo(3), Names(3));
  TTourneyTable& table = MakeTable(t);
  ASSERT_EQ(t.RequestPause(false), tsPlaying);
  FBots.Clear();
  EXPECT_EQ(table.PlayOneHand(), hoNoHand);
  EXPECT_TRUE(table.OnPause());
  EXPECT_TRUE(FBots.Of("Deal").empty());
  EXPECT_TRUE(Has(FBots.Of("LevelTimer"), "Pause=Yes"));
  // The only table in play held: the tournament is paused.
  EXPECT_EQ(t.Status(), tsPaused);
  EXPECT_EQ(table.PlayOneHand(), hoNoHand);
  ASSERT_TRUE(t.Resume());
  EXPECT_EQ(table.PlayOneHand(), hoPlayed);
  EXPECT_FALSE(table.OnPause());
  EXPECT_TRUE(Has(FBots.Of("LevelTimer"), "Pause=No"));
}

// The chop vote holds play while it runs; its end lets play go on only when
// the vote was what paused it.
TEST_F(TourneyTableTest, TheEndOfAChopVoteKeepsAnOperatorsPause) {
  TTournament& t = Started(SitAndGo(3), Names(3));
  t.PauseForChop(true);
  EXPECT_EQ(t.Status(), tsPaused);
  t.PauseForChop(false);
  EXPECT_EQ(t.Status(), tsPlaying);

  EXPECT_EQ(t.RequestPause(true), tsPlaying);
  t.PauseForChop(true);
  t.PauseForChop(false);
  EXPECT_EQ(t.Status(), tsPaused);
  EXPECT_TRUE(t.Resume());
  EXPECT_EQ(t.Status(), tsPlaying);
}

TEST_F(TourneyTableTest, EveryPlayerLeftVotingEndsTheBreak) {
  TTournament& t = Started(SitAndGo(3), Names(3));
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  TTournamentTestAccess::SetStatus(t, tsBreak);
  EXPECT_EQ(table.PlayOneHand(), hoNoHand);
  EXPECT_TRUE(Has(FBots.Of("EndBreak"), "Caption=End break early (0/3)"));
  table.QueueAdd("Command=EndBreak|Player=player1|Checked=Yes");
  table.QueueAdd("Command=EndBreak|Player=player2|Checked=Yes");
  table.QueueAdd("Command=EndBreak|Player=player2|Checked=No");
  table.QueueAdd("Command=EndBreak|Player=player3|Checked=Yes");
  table.ServiceTable();
  EXPECT_TRUE(Has(FBots.Of("EndBreak"), "Caption=End break early (2/3)"));
  EXPECT_FALSE(TTournamentTestAccess::EndBreakEarly(t));
  table.QueueAdd("Command=EndBreak|Player=player2|Checked=Yes");
  table.ServiceTable();
  EXPECT_TRUE(TTournamentTestAccess::EndBreakEarly(t));
  EXPECT_TRUE(Has(FBots.Of("Chat"), "Players agree to end break"));
  // Out of a break a vote counts for nothing and the box has no caption.
  TTournamentTestAccess::SetStatus(t, tsPlaying);
  FBots.Clear();
  table.PlayOneHand();
  ASSERT_FALSE(FBots.Of("EndBreak").empty());
  EXPECT_EQ(FBots.Of("EndBreak").front().find("(0/3)"), std::string::npos);
}

class TourneyAddOnTest : public TourneyTableTest {
 protected:
  TTournament& WithAddOns() {
    TTournamentConfig c = SitAndGo(3);
    c.RebuyLevels = 1;
    c.MaxRebuys = 1;
    c.RebuyCost = A(100);
    c.RebuyFee = A(10);
    c.AddOnChips = 2000;
    TTournament& t = Started(c, Names(3));
    MakeTable(t);
    for (const std::string& name : Names(3)) FBots.Languages[name] = 0;
    return t;
  }
};

TEST_F(TourneyAddOnTest, AddOnsAreSoldOncePerPlayerDuringTheBreak) {
  TTournament& t = WithAddOns();
  ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
  // Asked for outside a break, the add-on waits for one.
  const int64_t before = Chips("player1");
  TTournamentTestAccess::SetPeriods(t, false, true);
  FTable->QueueAdd("Command=AddOn|Player=player1");
  FTable->ServiceTable();
  EXPECT_EQ(Chips("player1"), before);
  TTournamentTestAccess::SetStatus(t, tsBreak);
  EXPECT_EQ(FTable->PlayOneHand(), hoNoHand);
  // Every seated player is offered it, and the one who asked has it.
  EXPECT_EQ(FBots.Of("MessageAddon").size(), 3u);
  EXPECT_TRUE(Has(FBots.Of("MessageAddon"), "2000 chip add-on now available"));
  EXPECT_EQ(Chips("player1"), before + 2000);
  EXPECT_EQ(Balance("player1"), A(1000 - 110 - 110));
  EXPECT_TRUE(Has(FBots.Of("Chat"), "player1 buys add-on"));
  FTable->QueueAdd("Command=AddOn|Player=player1");
  EXPECT_EQ(FTable->PlayOneHand(), hoNoHand);
  EXPECT_TRUE(Has(FBots.Of("Message"), "You have already purchased your one allowed add-on"));
  EXPECT_EQ(Balance("player1"), A(1000 - 110 - 110));
  // The period over, nobody buys.
  TTournamentTestAccess::SetPeriods(t, false, false);
  FTable->QueueAdd("Command=AddOn|Player=player2");
  EXPECT_EQ(FTable->PlayOneHand(), hoNoHand);
  EXPECT_TRUE(Has(FBots.Of("Message"), "Add-on period has ended."));
  EXPECT_EQ(Balance("player2"), A(890));
  ExpectTotalsZero();
}

}  // namespace
}  // namespace q7::test
