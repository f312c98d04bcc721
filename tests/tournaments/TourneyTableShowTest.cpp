// What a tournament table shows and how it starts: the level's own blinds
// in Limit games, the stakes in the banner from the first moment, the
// statistics after every hand, and players whose browser is connected
// playing from the first hand.
#include "tournaments/TourneyTableFixture.h"

namespace q7::test {
namespace {

TEST_F(TourneyTableTest, LimitGamesPostTheLevelsBlinds) {
  TTournamentConfig c = SitAndGo(3);
  c.GameType = "Limit Hold'em";
  c.Blinds = "5/20/0, 10/40/0";
  TTournament& t = Started(c, Names(3));
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  const auto bets = FBots.Of("Bet");
  ASSERT_GE(bets.size(), 2u);
  EXPECT_NE(bets[0].find("Bet=5 "), std::string::npos) << bets[0];
  EXPECT_NE(bets[1].find("Bet=20 "), std::string::npos) << bets[1];
  // Limit stakes read big blind / big bet.
  EXPECT_EQ(table.Banners(0).Right, "20/40");
  EXPECT_TRUE(Has(FBots.Of("Chat"), "20 / 40"));
}

TEST_F(TourneyTableTest, TheBannerShowsTheStakesBeforeTheFirstHand) {
  TTournament& t = Started(SitAndGo(3), Names(3));
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  const TTourneyBanners banners = table.Banners(0);
  EXPECT_EQ(banners.Left, "NL Hold'em");
  EXPECT_EQ(banners.Middle, "");
  EXPECT_EQ(banners.Right, "10/20");
  FBots.Table = &table;
  ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  EXPECT_TRUE(Has(FBots.Of("TableBanners"), "Right=10/20"));
}

TEST_F(TourneyTableTest, ConnectedPlayersPlayFromTheFirstHand) {
  TTournament& t = Started(SitAndGo(3), Names(3));
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  FBots.Style = {{"player3", "absent"}};
  // player1 and player2 have the lobby open; player3 has no session.
  FBots.Languages = {{"player1", 0}, {"player2", 0}};
  ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  for (const std::string& line : FBots.Of("Buttons")) {
    if (line.find("Buttons=Ready") == std::string::npos) continue;
    EXPECT_NE(line.find("player3@"), std::string::npos) << line;
  }
  for (const TTourneyPlayer& p : t.PlayerList())
    EXPECT_EQ(p.NoShow, p.Player == "player3") << p.Player;
  EXPECT_TRUE(Has(FBots.Of("Buttons"), "player3@T:Sunday - Table 1 Buttons=Ready"));
}

TEST_F(TourneyTableTest, StatisticsFollowEveryHand) {
  TTournament& t = Started(SitAndGo(3), Names(3));
  TTourneyTable table(FContext, t, 1, FBots, &FTimer);
  FBots.Table = &table;
  FBots.Languages = {{"player1", 0}};
  ASSERT_EQ(table.PlayOneHand(), hoPlayed);
  const auto observers = FBots.Of("ObserverStats");
  ASSERT_EQ(observers.size(), 1u);
  for (const char* caption : {"Running time:", "Level number:", "Next break:", "Largest stack:"})
    EXPECT_NE(observers[0].find(caption), std::string::npos) << caption;
  EXPECT_EQ(observers[0].find("Your rank:"), std::string::npos);
  std::string mine;
  for (const std::string& line : FBots.Of("PlayerText"))
    if (line.find("PlayerStats") != std::string::npos) mine = line;
  ASSERT_FALSE(mine.empty());
  EXPECT_NE(mine.find("PlayerText player1 "), std::string::npos);
  EXPECT_NE(mine.find("Your rank:"), std::string::npos);
  EXPECT_NE(mine.find("/3"), std::string::npos);
  EXPECT_NE(mine.find("Hands dealt:"), std::string::npos);
  EXPECT_EQ(t.PlayersRemaining(), 3);
}

}  // namespace
}  // namespace q7::test
