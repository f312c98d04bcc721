/*
 * Exercises the tournament seating model: seating and queueing players at tables, seating queued
 * players from the under-the-gun seat, ordering active tables, removing players and resetting.
 * FourAtTableOne builds the common start of one six-seat table with four players, which leaves
 * seats 3 and 5 empty. Each test then queues, removes or reorders players against that state and
 * checks the tables and the players' places.
 */
#include "tournaments/SeatingModel.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// Table 1 (6 seats) with players 0..3 in seats 1, 2, 4 and 6.
TTourneySeating FourAtTableOne() {
  TTourneySeating seating(6);
  seating.CreateTable(1);
  const int seats[] = {1, 2, 4, 6};
  for (int i = 0; i < 4; ++i) seating.Seat(i, 1, seats[i], 0);
  seating.Activate(1);
  return seating;
}

TEST(SeatingModelTest, QueuedPlayersSitFromTheUnderTheGunSeat) {
  struct TCase {
    int UTG;
    std::vector<int> Seats;  // taken by the two queued players, in turn
  };
  // Only seats 3 and 5 are empty. The first queued player takes the first empty seat at or after
  // the UTG seat, wrapping past 6. UTG 4 gives 5 then 3, UTG 6 wraps round to 3 then 5, and UTG 0
  // acts like seat 1.
  const TCase cases[] = {{1, {3, 5}}, {4, {5, 3}}, {5, {5, 3}}, {6, {3, 5}}, {0, {3, 5}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.UTG);
    TTourneySeating seating = FourAtTableOne();
    // The third argument passes unchanged into the assignment and the place: 7 here and 0 for the
    // second player.
    seating.Enqueue(10, 1, 7);
    seating.Enqueue(11, 1, 0);
    seating.SetUTGPos(1, c.UTG);
    const std::vector<TSeatAssignment> seated = seating.SeatQueued(1);
    ASSERT_EQ(seated.size(), 2u);
    EXPECT_EQ(seated[0], (TSeatAssignment{10, 1, c.Seats[0], 7}));
    EXPECT_EQ(seated[1], (TSeatAssignment{11, 1, c.Seats[1], 0}));
    EXPECT_EQ(*seating.PlaceOf(10), (TSeatPlace{1, c.Seats[0], 7}));
    EXPECT_TRUE(seating.Table(1)->Queue().empty());
  }
}

TEST(SeatingModelTest, AFullTableKeepsItsQueue) {
  TTourneySeating seating = FourAtTableOne();
  seating.Enqueue(10, 1, 0);
  seating.Enqueue(11, 1, 0);
  seating.Enqueue(12, 1, 0);
  // Only seats 3 and 5 are free, so two of the three queued players sit. The third stays in the
  // queue with seat number 0.
  EXPECT_EQ(seating.SeatQueued(1).size(), 2u);
  EXPECT_EQ(seating.Table(1)->Queue().size(), 1u);
  EXPECT_EQ(seating.PlaceOf(12)->SeatNum, 0);
}

TEST(SeatingModelTest, PlayersFromTheUnderTheGunSeat) {
  TTourneySeating seating = FourAtTableOne();
  seating.SetUTGPos(1, 4);
  // The order starts at seat 4 (player 2), goes to seat 6, then wraps round to seats 1 and 2.
  EXPECT_EQ(seating.Table(1)->FromUTG(), (std::vector<TPlayerId>{2, 3, 0, 1}));
}

TEST(SeatingModelTest, ActiveTablesSortByPlayersThenNumber) {
  TTourneySeating seating(9);
  // Even k seats a player and odd k queues one, so a count of 3 is two seated and one queued, and
  // 5 is three seated and two queued.
  const int counts[] = {3, 5, 3, 5};  // tables 1..4; queued players count
  TPlayerId next = 0;
  for (int number = 1; number <= 4; ++number) {
    seating.CreateTable(number);
    for (int k = 0; k < counts[number - 1]; ++k) {
      if (k % 2)
        seating.Enqueue(next++, number, 0);
      else
        seating.Seat(next++, number, k + 1, 0);
    }
    seating.Activate(number);
  }
  // Queued players count toward a table's total. Tables 2 and 4 hold five and tables 1 and 3 hold
  // three, so the order is by count descending, then by number ascending. LastActive is the last
  // entry of that list.
  EXPECT_EQ(seating.ActiveTables(), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(seating.LastActive(), 3);
  EXPECT_EQ(seating.PlayersRemaining(), 16);
  // Player 1 is the one queued at table 1 (k = 1), so table 1 drops to two and now sorts last.
  seating.Remove(1);  // table 1 drops to 2
  EXPECT_EQ(seating.LastActive(), 1);
}

TEST(SeatingModelTest, RemovingTheLastPlayerOfATableTakesItOutOfPlay) {
  TTourneySeating seating(6);
  seating.CreateTable(1);
  seating.CreateTable(2);
  seating.Seat(0, 1, 1, 0);
  seating.Seat(1, 1, 2, 0);
  seating.Seat(2, 2, 3, 0);
  seating.Enqueue(3, 2, 0);
  seating.Activate(1);
  seating.Activate(2);

  TTourneySeating::TRemoval removal = seating.Remove(2);
  EXPECT_EQ(removal.TableNum, 2);
  EXPECT_FALSE(removal.TableLeft);
  EXPECT_EQ(seating.PlaceOf(2), nullptr);
  // Removing table 2's last, queued player takes the table out of play and leaves table 1 alone as
  // the final table.
  removal = seating.Remove(3);  // the queued one
  EXPECT_TRUE(removal.TableLeft);
  EXPECT_TRUE(removal.FinalTable);
  EXPECT_EQ(seating.ActiveTables(), (std::vector<int>{1}));
  EXPECT_EQ(seating.Remove(3).TableNum, 0);  // out already
}

TEST(SeatingModelTest, ResetEmptiesEveryTable) {
  TTourneySeating seating = FourAtTableOne();
  seating.Enqueue(10, 1, 0);
  seating.SetUTGPos(1, 4);
  seating.Reset();
  ASSERT_NE(seating.Table(1), nullptr);
  EXPECT_EQ(seating.Table(1)->Players(), 0);
  // Reset keeps the created table but sets its UTG position back to 1.
  EXPECT_EQ(seating.Table(1)->UTGPos(), 1);
  EXPECT_TRUE(seating.ActiveTables().empty());
  EXPECT_EQ(seating.PlaceOf(0), nullptr);
  EXPECT_EQ(seating.Table(2), nullptr);
}

}  // namespace
}  // namespace q7
