// Knockouts at a tournament table: who is named as the knocker, the
// bounties (whole or progressive) paid to him from the house, the winner's
// own bounty, a resigned player's bounty paid to nobody, the knockout and
// hand events, and the table packet's bounty of each seat.
#include "core/Strings.h"
#include "tournaments/TourneyTableFixture.h"

namespace q7::test {
namespace {

class TourneyKnockoutTest : public TourneyTableTest {
 protected:
  static TTournamentConfig Bounty(bool progressive) {
    TTournamentConfig c = SitAndGo(3);
    c.Bounty = A(10);
    c.PKOBounty = progressive;
    return c;
  }
  std::map<std::string, TTourneyPlayer> Finished() const {
    std::map<std::string, TTourneyPlayer> byName;
    for (const TTourneyPlayer& p : FTourney->FinishedList()) byName[p.Player] = p;
    return byName;
  }
};

TEST_F(TourneyKnockoutTest, BountiesArePaidToTheKnockerAndTheWinner) {
  struct TCase {
    bool Progressive;
    std::string PerKnockout;  // what player1 is paid for each of the two
    std::string Own;          // his own bounty as he wins
  };
  const std::vector<TCase> cases = {{false, "10", "10"}, {true, "5", "20"}};
  for (const std::string& name : Names(3)) Player(name, A(1000));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Progressive);
    SeedGeneratorWithKey(std::array<uint8_t, 32>{});
    FBots.Clear();
    const Amount before = Balance("player1");
    TTournament& t = BustTwo(Bounty(c.Progressive));
    ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
    auto out = Finished();
    ASSERT_EQ(out.size(), 3u);
    // Both busted by the same winner name him.
    EXPECT_EQ(out["player2"].KO, "player1");
    EXPECT_EQ(out["player3"].KO, "player1");
    EXPECT_EQ(out["player1"].KO, "player1");
    EXPECT_EQ(out["player1"].KOCount, 3);
    EXPECT_EQ(AmountToStr(out["player1"].Bounties), "30");
    EXPECT_TRUE(out["player2"].Bounties.IsZero());
    // The pool is (100 - 10) x 3; the bounties come on top of the prize.
    EXPECT_EQ(AmountToStr(t.Figures().PrizePool), "270");
    EXPECT_EQ(Balance("player1"), before - A(110) + out["player1"].Winnings + A(30));
    const auto chat = FBots.Of("Chat");
    EXPECT_TRUE(Has(chat, "player1 wins " + c.PerKnockout + " chips for player2 bounty"));
    EXPECT_TRUE(Has(chat, "player1 wins " + c.PerKnockout + " chips for player3 bounty"));
    EXPECT_TRUE(Has(chat, "player1 wins " + c.Own + " chips for own bounty"));
    ExpectTotalsZero();
    FTable.reset();
    FTourney.reset();
  }
}

TEST_F(TourneyKnockoutTest, KnockoutAndHandEventsNameTheTournament) {
  std::vector<std::string> records;
  FContext.QueueCallback = [&](const TPacket& record) { records.push_back(record.Join("|")); };
  Set(vtCallbackEnable, "Yes");
  Set(vtCallbackTourneyKnockout, "Yes");
  Set(vtCallbackHand, "Yes");
  BustTwo(Bounty(false));
  ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
  const std::string hand = FTable->GetHandNumber();
  EXPECT_TRUE(Has(records, "Event=Hand|Hand=" + hand + "|Type=Tourney|Name=Sunday|Table=1"));
  EXPECT_TRUE(Has(records,
                  "Event=TourneyKnockout|Name=Sunday|Table=1|Player=player2|Place=3|"
                  "Bounty=player1|Hand=" +
                      hand));
  EXPECT_TRUE(Has(records,
                  "Event=TourneyKnockout|Name=Sunday|Table=1|Player=player3|Place=2|"
                  "Bounty=player1|Hand=" +
                      hand));
}

TEST_F(TourneyKnockoutTest, AResignedPlayersBountyIsPaidToNobody) {
  TTournamentConfig c = Bounty(false);
  c.CanResign = true;
  TTournament& t = Started(c, Names(3));
  MakeTable(t);
  FTable->QueueAdd("Command=Resign|Player=player2");
  ASSERT_EQ(FTable->PlayOneHand(), hoPlayed);
  auto out = Finished();
  ASSERT_EQ(out.count("player2"), 1u);
  EXPECT_EQ(out["player2"].KO, "[resigned]");
  EXPECT_EQ(out["player2"].Place, 3);
  EXPECT_TRUE(Has(FBots.Of("Chat"), "player2 resigned from tournament"));
  for (const TTourneyPlayer& p : t.PlayerList()) {
    EXPECT_TRUE(p.Bounties.IsZero()) << p.Player;
    EXPECT_EQ(AmountToStr(p.OwnBounty), "10") << p.Player;
  }
  EXPECT_EQ(t.PlayersRemaining(), 2);
  ExpectTotalsZero();
}

TEST_F(TourneyKnockoutTest, TheTableShowsTheBountyOnEachHead) {
  TTournamentConfig c = Bounty(true);
  c.Seats = c.MaxEntrants = 4;
  TTournament& t = Started(c, Names(4));
  MakeTable(t);
  // Two play, two are absent and fold: one of the two goes out first.
  FBots.Style = {
      {"player1", "shove"}, {"player2", "shove"}, {"player3", "absent"}, {"player4", "absent"}};
  for (int hand = 0; hand < 200 && t.FinishedList().empty(); ++hand) FTable->PlayOneHand();
  ASSERT_EQ(t.FinishedList().size(), 1u);
  const std::string packet = FTable->GetTablePacket();
  const size_t at = packet.find("Bounty=[");
  ASSERT_NE(at, std::string::npos);
  const size_t from = at + 8;
  const std::string bounties = packet.substr(from, packet.find(']', from) - from);
  const std::vector<std::string> bySeat = SplitText(bounties, ",");
  bool grown = false;
  for (const TTourneyPlayer& p : t.PlayerList()) {
    const int seat = FTable->SeatOf(p.Player);
    ASSERT_GE(seat, 1);
    ASSERT_LE(static_cast<size_t>(seat), bySeat.size());
    EXPECT_EQ(bySeat[static_cast<size_t>(seat - 1)], AmountToStr(p.OwnBounty)) << p.Player;
    grown = grown || p.OwnBounty > A(10);
  }
  EXPECT_TRUE(grown) << bounties;
}

}  // namespace
}  // namespace q7::test
