// Tournament tables on the shared engine under the manual clock: a
// sit-and-go played to its winner with prizes paid and every chip kept,
// players who went out in one hand ranked by their stacks as it started,
// absent players who keep posting and are folded, and the chop vote.
#include <map>
#include <numeric>

#include "cards/TourneyChop.h"
#include "tournaments/TourneyTableFixture.h"

namespace q7::test {
namespace {

TEST_F(TourneyTableTest, SixPlayerSitAndGoPlaysToItsWinnerWithPrizesPaid) {
  const auto names = Names(6);
  TTournament& t = Started(SitAndGo(6), names);
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  FBots.Style = {{"player1", "shove"}, {"player3", "shove"}, {"player5", "shove"}};
  EXPECT_EQ(table.ID(), "Sunday - Table 1");

  const int hands = PlayToEnd(table, 6 * 1500);
  EXPECT_GT(hands, 0);
  EXPECT_EQ(t.Status(), tsResetting);
  EXPECT_EQ(t.PlayersRemaining(), 0);
  EXPECT_TRUE(table.Seated().empty());

  // Places 1 to 6 once each; the pool of 6 x 100 pays 50/30/20 %.
  const std::vector<TTourneyPlayer> finished = t.FinishedList();
  ASSERT_EQ(finished.size(), 6u);
  std::map<int, TTourneyPlayer> byPlace;
  for (const TTourneyPlayer& p : finished) byPlace[p.Place] = p;
  ASSERT_EQ(byPlace.size(), 6u);
  EXPECT_EQ(byPlace.begin()->first, 1);
  EXPECT_EQ(AmountToStr(byPlace[1].Winnings), "300");
  EXPECT_EQ(AmountToStr(byPlace[2].Winnings), "180");
  EXPECT_EQ(AmountToStr(byPlace[3].Winnings), "120");
  for (int place = 4; place <= 6; ++place) EXPECT_TRUE(byPlace[place].Winnings.IsZero());
  // Each paid: 1000 - 110 buy-in and fee + the prize.
  for (int place = 1; place <= 6; ++place)
    EXPECT_EQ(Balance(byPlace[place].Player), A(890) + byPlace[place].Winnings) << place;
  ExpectTotalsZero();
  EXPECT_FALSE(FBots.Of("Chat").empty());
}

TEST_F(TourneyTableTest, PlayersOutInOneHandRankByTheirStartingStacks) {
  const auto names = Names(3);
  TTournament& t = Started(SitAndGo(3), names);
  // p1 covers both; p2 and p3 both go all in against him. p3 starts the
  // hand with more chips, so if both bust he finishes above p2.
  TTournamentTestAccess::SetLastChips(t, "player1", 3500);
  TTournamentTestAccess::SetLastChips(t, "player2", 400);
  TTournamentTestAccess::SetLastChips(t, "player3", 600);
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  FBots.Style = {{"player1", "shove"}, {"player2", "shove"}, {"player3", "shove"}};
  // Under the fixed generator key player1 wins the first hand against both.
  ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  const std::vector<TTourneyPlayer> finished = t.FinishedList();
  ASSERT_EQ(finished.size(), 3u);
  // Both went out in the same hand: the smaller starting stack is lower;
  // then the last player left won.
  EXPECT_EQ(finished[0].Player, "player2");
  EXPECT_EQ(finished[0].Place, 3);
  EXPECT_EQ(finished[1].Player, "player3");
  EXPECT_EQ(finished[1].Place, 2);
  EXPECT_EQ(finished[2].Player, "player1");
  EXPECT_EQ(finished[2].Place, 1);
  EXPECT_EQ(finished[2].LastChips, 4500);
  EXPECT_TRUE(table.Seated().empty());
  t.PlayPass();
  EXPECT_EQ(t.Status(), tsResetting);
  ExpectTotalsZero();
}

TEST_F(TourneyTableTest, AbsentPlayersPostAndAreFoldedWithoutBeingAsked) {
  const auto names = Names(3);
  TTournament& t = Started(SitAndGo(3), names);
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  FBots.Style = {{"player1", "call"}, {"player2", "call"}, {"player3", "absent"}};
  for (int hand = 0; hand < 6; ++hand) ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  // p3 never clicked Ready: he stays seated, absent, and is only ever
  // offered "Ready"; his blinds still went in and he never won a pot
  // against two players who always call.
  EXPECT_NE(table.SeatOf("player3"), 0);
  for (const std::string& line : FBots.Of("Buttons"))
    if (line.find("player3@") != std::string::npos) {
      EXPECT_NE(line.find("Ready"), std::string::npos) << line;
    }
  int64_t p3 = 0;
  for (const TTourneyPlayer& p : t.PlayerList())
    if (p.Player == "player3") p3 = p.Chips;
  EXPECT_LT(p3, 1500);
  EXPECT_GT(p3, 0);
  EXPECT_EQ(ChipsInPlay(), 4500);
}


// Four players paid two equal prizes: once two are left they are both due
// the same, so the table stops and they share the pool of 4 x 100 (evenly,
// or half evenly and half by their chips).
TEST_F(TourneyTableTest, EqualPrizesLeftEndTheTournamentByTheAutomaticChop) {
  for (const std::string chop : {"Equal", "50/50"}) {
    SCOPED_TRACE(chop);
    SeedGeneratorWithKey(std::array<uint8_t, 32>{});  // both deal the same hands
    TTournamentConfig c = SitAndGo(4);
    c.GameID = "Chop " + chop;
    c.Payout = "2-9, 50.00, 50.00";
    c.AutoChop = chop;
    TTournament& t = Started(c, Names(4));
    TTourneyTable table(FContext, t, 1, FBots, &FTimer);
    FBots.Table = &table;
    FBots.Style = {{"player1", "shove"}, {"player2", "shove"}};
    PlayToEnd(table, 4 * 1500);
    ASSERT_EQ(t.Status(), tsResetting);
    EXPECT_TRUE(table.Seated().empty());
    EXPECT_TRUE(Has(FBots.Of("Chat"), "Auto chop activated"));

    std::map<int, TTourneyPlayer> byPlace;
    for (const TTourneyPlayer& p : t.FinishedList()) byPlace[p.Place] = p;
    ASSERT_EQ(byPlace.size(), 4u);
    const TTourneyPlayer &first = byPlace[1], &second = byPlace[2];
    EXPECT_EQ(AmountToStr(first.Winnings + second.Winnings), "400");
    // Both keep their own bounty, as a chop's players do.
    EXPECT_EQ(first.KO, first.Player);
    EXPECT_EQ(second.KO, second.Player);
    if (chop == "Equal") {
      EXPECT_EQ(AmountToStr(first.Winnings), "200");
    } else {
      // Half of each prize evenly, the other half of the pool by chips:
      // the bigger stack (first place) takes at least as much.
      EXPECT_GE(first.Winnings, second.Winnings);
      EXPECT_GE(second.Winnings, A(100));
    }
    ExpectTotalsZero();
    FBots.Clear();
  }
}

// Three players at the final table of a tournament that offers the chop to
// three: everybody ticks the box before the next hand.
class TourneyChopTest : public TourneyTableTest {
 protected:
  TTournament& Final(const std::vector<std::string>& answers) {
    TTournamentConfig c = SitAndGo(3);
    c.PlayerChopMax = 3;
    TTournament& t = Started(c, Names(3));
    MakeTable(t);
    for (size_t i = 0; i < answers.size(); ++i) FBots.ChopAnswer["player" + std::to_string(i + 1)] = answers[i];
    for (const std::string& name : Names(3))
      FTable->QueueAdd("Command=ICMChop|Player=" + name + "|Checked=Yes");
    return t;
  }
};

TEST_F(TourneyChopTest, AcceptedChopPaysTheSharesAndEndsTheTournament) {
  TTournament& t = Final({"Accept", "Accept", "Accept"});
  TTournamentTestAccess::SetLastChips(t, "player1", 2500);
  TTournamentTestAccess::SetLastChips(t, "player2", 1500);
  TTournamentTestAccess::SetLastChips(t, "player3", 500);
  ASSERT_TRUE(t.ChopOnOffer());
  EXPECT_EQ(FTable->PlayOneHand(), hoNoHand);  // the vote ended it before a card was dealt
  EXPECT_TRUE(FBots.Of("Deal").empty());
  // The shares are the ICM shares of the 3 x 100 pool (65 % / 35 %).
  const std::vector<int64_t> stacks = {2500, 1500, 500};
  const std::vector<Amount> prizes = {A(195), A(105)};
  const TChopPlan plan = CalcChopShares(stacks, prizes, Cents(1));
  ASSERT_TRUE(plan.Error.empty());
  std::map<std::string, TTourneyPlayer> byName;
  for (const TTourneyPlayer& p : t.FinishedList()) byName[p.Player] = p;
  ASSERT_EQ(byName.size(), 3u);
  Amount total;
  for (const TChopShare& share : plan.Shares) {
    const TTourneyPlayer& p = byName["player" + std::to_string(share.Index + 1)];
    EXPECT_EQ(AmountToStr(p.Winnings), AmountToStr(share.Share)) << p.Player;
    total += p.Winnings;
  }
  EXPECT_EQ(AmountToStr(total), "300");
  EXPECT_EQ(byName["player1"].Place, 1);
  EXPECT_EQ(byName["player2"].Place, 2);
  EXPECT_EQ(byName["player3"].Place, 3);
  // The smallest stack still gets money he would not have had by place.
  EXPECT_GT(byName["player3"].Winnings, Amount());
  t.PlayPass();
  EXPECT_EQ(t.Status(), tsResetting);
  ExpectTotalsZero();
  const auto proposals = FBots.Of("PlayerText");
  ASSERT_FALSE(proposals.empty());
  EXPECT_NE(proposals.front().find("ICMChopCalc"), std::string::npos);
}

TEST_F(TourneyChopTest, DeclinedChopClosesTheProposalAndPlayGoesOn) {
  TTournament& t = Final({"Accept", "Decline", "Accept"});
  ASSERT_TRUE(t.ChopOnOffer());
  EXPECT_EQ(FTable->PlayOneHand(), hoPlayed);  // declined: the hand is played
  EXPECT_TRUE(t.FinishedList().size() < 3u);
  EXPECT_EQ(t.Status() == tsPlaying || t.Status() == tsResetting, true);
  bool closed = false;
  for (const std::string& line : FBots.Of("PlayerText"))
    closed = closed || line.find("\"No\"") != std::string::npos;
  EXPECT_TRUE(closed);
  // The ticks stay: the vote runs again before the next hand.
  const auto proposals = [&] {
    int n = 0;
    for (const std::string& line : FBots.Of("PlayerText"))
      n += line.find("Show=\"Yes\"") != std::string::npos;
    return n;
  };
  const int before = proposals();
  EXPECT_EQ(before, 3);
  if (t.PlayersRemaining() == 3) {
    FTable->PlayOneHand();
    EXPECT_EQ(proposals(), 6);
  }
  ExpectTotalsZero();
}

TEST_F(TourneyChopTest, SilenceIsNoAnswerAndPreventsTheChop) {
  TTournament& t = Final({"Accept", "", "Accept"});
  EXPECT_EQ(FTable->PlayOneHand(), hoPlayed);
  EXPECT_TRUE(t.FinishedList().size() < 3u);
}

TEST_F(TourneyChopTest, NoChopWhenTheTournamentDoesNotOfferIt) {
  TTournament& t = Started(SitAndGo(3), Names(3));  // PlayerChopMax 0
  EXPECT_FALSE(t.ChopOnOffer());
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  FBots.ChopAnswer = {{"player1", "Accept"}, {"player2", "Accept"}, {"player3", "Accept"}};
  for (const std::string& name : Names(3))
    table.QueueAdd("Command=ICMChop|Player=" + name + "|Checked=Yes");
  EXPECT_EQ(table.PlayOneHand(), hoPlayed);
  EXPECT_TRUE(FBots.Of("PlayerText").empty());
}

}  // namespace
}  // namespace q7::test
