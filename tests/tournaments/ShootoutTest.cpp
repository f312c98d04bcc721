#include "tournaments/Shootout.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tournaments/LateSeating.h"
#include "tournaments/support/ScriptedGenerator.h"

namespace q7 {
namespace {

using testing::TScriptedGenerator;

// Nine players on three 3-seat tables.
class ShootoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<TPlayerId> players(9);
    std::iota(players.begin(), players.end(), 0);
    ASSERT_EQ(SeatPlayers(FSeating, players, FGenerator).Tables, 3);
  }

  // Everybody but one player of the table goes out; returns the one left.
  TPlayerId PlayDown(int table) {
    std::vector<TPlayerId> players = FSeating.Table(table)->FromUTG();
    for (size_t k = 1; k < players.size(); ++k) FSeating.Remove(players[k]);
    return players[0];
  }

  TTourneySeating FSeating{3};
  TScriptedGenerator FGenerator{{}, 5};
};

TEST_F(ShootoutTest, ThreeTablesPlayDownAndTheWinnersMeet) {
  const std::vector<TPlayerId> none;
  EXPECT_EQ(MarkRoundWinner(FSeating, 1), kNoPlayer);  // three still play

  const TPlayerId first = PlayDown(1);
  EXPECT_EQ(MarkRoundWinner(FSeating, 1), first);
  EXPECT_EQ(FSeating.Table(1)->RoundWinner(), FSeating.PlaceOf(first)->SeatNum);
  EXPECT_EQ(MarkRoundWinner(FSeating, 1), kNoPlayer);  // once
  // The first table waits for the others.
  EXPECT_FALSE(NextRound(FSeating, 1, none, FGenerator).TableLeft);
  EXPECT_FALSE(NextRound(FSeating, 2, none, FGenerator).TableLeft);  // no winner of its own

  const TPlayerId second = PlayDown(2);
  ASSERT_EQ(MarkRoundWinner(FSeating, 2), second);
  EXPECT_FALSE(NextRound(FSeating, 2, none, FGenerator).TableLeft);
  const TPlayerId third = PlayDown(3);
  ASSERT_EQ(MarkRoundWinner(FSeating, 3), third);

  // Every table has its winner: each leaves as it calls; the last starts the round.
  TNextRound got = NextRound(FSeating, 3, none, FGenerator);
  EXPECT_TRUE(got.TableLeft);
  EXPECT_EQ(got.Winner, third);
  EXPECT_FALSE(got.RoundStarted);
  EXPECT_EQ(*FSeating.PlaceOf(third), (TSeatPlace{0, 0, 3}));
  EXPECT_EQ(FSeating.Table(3)->RoundWinner(), 0);
  ASSERT_TRUE(NextRound(FSeating, 1, none, FGenerator).TableLeft);

  const std::vector<TPlayerId> playerList = {second, first, third};
  got = NextRound(FSeating, 2, playerList, FGenerator);
  ASSERT_TRUE(got.RoundStarted);
  EXPECT_EQ(got.Winner, second);
  EXPECT_EQ(got.Seating.Tables, 1);
  EXPECT_TRUE(got.Seating.FinalTable);
  EXPECT_EQ(FSeating.ActiveTables(), (std::vector<int>{1}));
  EXPECT_EQ(FSeating.Table(1)->Seated(), 3);
  for (const TSeatAssignment& a : got.Seating.Seated) {
    EXPECT_EQ(a.TableNum, 1);
    EXPECT_EQ(a.TableLast, a.Player == first ? 1 : a.Player == second ? 2 : 3);
  }
  EXPECT_TRUE(FSeating.Unplaced().empty());
}

TEST_F(ShootoutTest, TheNewRoundShufflesFromTheTournamentsOrder) {
  std::vector<TPlayerId> winners;
  for (int table = 1; table <= 3; ++table) {
    winners.push_back(PlayDown(table));
    ASSERT_NE(MarkRoundWinner(FSeating, table), kNoPlayer);
  }
  ASSERT_TRUE(NextRound(FSeating, 3, {}, FGenerator).TableLeft);
  ASSERT_TRUE(NextRound(FSeating, 2, {}, FGenerator).TableLeft);
  // Draws of 0 for the shuffle: i = 3 swaps positions 2 and 0, i = 2 swaps 1 and 0.
  TScriptedGenerator scripted({0, 0});
  const std::vector<TPlayerId> playerList = {winners[1], winners[2], winners[0]};
  const TNextRound got = NextRound(FSeating, 1, playerList, scripted);
  ASSERT_TRUE(got.RoundStarted);
  EXPECT_EQ(got.Seating.Order, (std::vector<TPlayerId>{winners[2], winners[0], winners[1]}));
}

TEST_F(ShootoutTest, AQueuedLastPlayerIsSeatedAsTheWinner) {
  // Table 2 empties; a late entrant, finding tables 1 and 3 full, reopens it
  // and waits in its queue as its only player.
  const TPlayerId last = PlayDown(2);
  EXPECT_TRUE(FSeating.Remove(last).TableLeft);
  const TLateSeat late = SeatLateEntrant(FSeating, 50);
  ASSERT_EQ(late.TableNum, 2);
  EXPECT_EQ(MarkRoundWinner(FSeating, 2), 50);
  EXPECT_NE(FSeating.PlaceOf(50)->SeatNum, 0);
  EXPECT_EQ(FSeating.PlaceOf(50)->SeatNum, FSeating.Table(2)->RoundWinner());
}

}  // namespace
}  // namespace q7
