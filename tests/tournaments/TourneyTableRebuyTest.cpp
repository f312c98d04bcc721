// Rebuys at a tournament table: the offer to a player the hand busted
// (taken, taken twice, declined or left unanswered), and the requests the
// table refuses with their reasons. Money moves in one batch and every
// amount stays accounted for.
#include "tournaments/TourneyTableFixture.h"

namespace q7::test {
namespace {

class TourneyRebuyTest : public TourneyTableTest {
 protected:
  // Builds a three-player sit-and-go that sells rebuys for two levels at 100 plus a 10 fee each. A
  // player may ask only while his stack is at or below the threshold.
  static TTournamentConfig Rebuys(int maxRebuys, int threshold) {
    TTournamentConfig c = SitAndGo(3);
    c.RebuyLevels = 2;
    c.MaxRebuys = maxRebuys;
    c.Threshold = threshold;
    c.RebuyCost = A(100);
    c.RebuyFee = A(10);
    return c;
  }
};

TEST_F(TourneyRebuyTest, ABustedPlayerIsOfferedARebuy) {
  struct TCase {
    std::string Answer;
    int64_t Chips;  // his stack afterwards; -1 when he went out
    int Rebuys;
  };
  // Each rebuy brings 1500 chips and costs 110, so the double rebuy gives 3000 for 220. Both ways
  // of going out leave him with no chips and no rebuy.
  const std::vector<TCase> cases = {
      {"Rebuy", 1500, 1},
      {"Double Rebuy", 3000, 2},
      {"Leave", -1, 0},
      {"", -1, 0},  // no answer within the turn clock
  };
  for (const std::string& name : Names(3)) Player(name, A(10000));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Answer);
    SeedGeneratorWithKey(std::array<uint8_t, 32>{});  // the same hand each time
    FBots.Clear();
    // Taken before BustTwo starts the tournament, so the expected difference also holds the 110
    // buy-in.
    const Amount before = Balance("player2");
    BustTwo(Rebuys(2, 1500));
    // player3 leaves in every case, so only player2's answer decides whether the tournament goes
    // on.
    FBots.RebuyAnswer = {{"player2", c.Answer}, {"player3", "Leave"}};
    ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
    // Offered in turn with the double rebuy, as the threshold reaches the
    // starting chips and two rebuys are allowed.
    EXPECT_TRUE(
        Has(FBots.Of("Buttons"), "player2@T:Sunday - Table 1 Buttons=Leave,Rebuy,Double Rebuy"));
    EXPECT_TRUE(Has(FBots.Of("Chat"), "player2, you have 30 seconds to rebuy"));
    EXPECT_EQ(Chips("player2"), c.Chips);
    EXPECT_EQ(FTable->SeatOf("player2") != 0, c.Chips > 0);
    EXPECT_EQ(Balance("player2"), before - A(110) - A(110 * c.Rebuys));
    EXPECT_EQ(FTable->SeatOf("player3"), 0);
    // If player2 goes out as well, player1 is the last one left, the tournament ends and the count
    // reads 0.
    EXPECT_EQ(FTourney->PlayersRemaining(), c.Chips > 0 ? 2 : 0);
    EXPECT_EQ(Has(FBots.Of("Chat"), "player2 rebuys"), c.Chips > 0);
    ExpectTotalsZero();
    // Both are dropped so that the next case starts a new tournament with the same seed.
    FTable.reset();
    FTourney.reset();
  }
}

TEST_F(TourneyRebuyTest, NoDoubleRebuyWithOneRebuyOrALowThreshold) {
  for (const std::string& name : Names(3)) Player(name, A(10000));
  // One rebuy allows no second, and a threshold of 1000 is below the starting 1500; either case
  // alone takes away the double.
  for (const auto& [max, threshold] : std::vector<std::pair<int, int>>{{1, 1500}, {3, 1000}}) {
    SCOPED_TRACE(max);
    SeedGeneratorWithKey(std::array<uint8_t, 32>{});
    FBots.Clear();
    BustTwo(Rebuys(max, threshold));
    ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
    // The last slot stays empty where the double rebuy would be offered.
    EXPECT_TRUE(Has(FBots.Of("Buttons"), "player2@T:Sunday - Table 1 Buttons=Leave,Rebuy,,"));
    FTable.reset();
    FTourney.reset();
  }
}

TEST_F(TourneyRebuyTest, RefusedRequestsSayWhyAndMoveNothing) {
  Player("poor", A(110));
  TTournament& t = Started(Rebuys(1, 1500), {"player1", "player2", "poor"});
  // 2000 is above the 1500 threshold, while poor's 1000 is under it. His balance, though, is 0
  // once the 110 buy-in is paid.
  TTournamentTestAccess::SetLastChips(t, "player2", 2000);
  TTournamentTestAccess::SetLastChips(t, "poor", 1000);
  MakeTable(t);
  FTable->QueueAdd("Command=Rebuy|Player=player2");
  FTable->QueueAdd("Command=Rebuy|Player=poor");
  ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
  const auto messages = FBots.Of("Message");
  EXPECT_TRUE(Has(messages,
                  "player2@T:Sunday - Table 1 Text=You may only request a rebuy when "
                  "your chip stack is at or below the threshold amount (1500)"));
  EXPECT_TRUE(Has(messages, "poor@T:Sunday - Table 1 Text=Your current balance is 0."));
  // 1000 less the buy-in: the refused rebuy took nothing.
  EXPECT_EQ(Balance("player2"), A(890));
  EXPECT_EQ(Balance("poor"), A(0));
  EXPECT_EQ(t.Figures().RebuyCount, 0);
  ExpectTotalsZero();
}

TEST_F(TourneyRebuyTest, ARebuyIsCountedAgainstTheMaximumAndEndsWithItsPeriod) {
  // A threshold of 5000 lets a player on the starting 1500 rebuy at once.
  TTournament& t = Started(Rebuys(1, 5000), Names(3));
  MakeTable(t);
  FTable->QueueAdd("Command=Rebuy|Player=player1");
  ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
  EXPECT_EQ(Balance("player1"), A(1000 - 110 - 110));
  EXPECT_EQ(t.PlayerList().size(), 3u);
  int64_t total = 0;
  for (const TTourneyPlayer& p : t.PlayerList()) total += p.Chips;
  // Three starting stacks plus the 1500 of player1's one rebuy.
  EXPECT_EQ(total, 3 * 1500 + 1500);
  FBots.Clear();
  FTable->QueueAdd("Command=Rebuy|Player=player1");
  FTable->ServiceTable();
  EXPECT_TRUE(Has(FBots.Of("Message"), "maximum number of rebuys allowed: 1"));
  // With both periods closed, even a player who has not rebought is refused.
  TTournamentTestAccess::SetPeriods(t, false, false);
  FTable->QueueAdd("Command=Rebuy|Player=player2");
  FTable->ServiceTable();
  EXPECT_TRUE(Has(FBots.Of("Message"), "Rebuy period has ended."));
  EXPECT_EQ(Balance("player2"), A(890));
  ExpectTotalsZero();
}

}  // namespace
}  // namespace q7::test
