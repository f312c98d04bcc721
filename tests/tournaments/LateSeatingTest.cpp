#include "tournaments/LateSeating.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// Tables with the given numbers of players (0: created, not in play).
TTourneySeating Tables(int seats, const std::vector<int>& counts) {
  TTourneySeating seating(seats);
  for (int number = 1; number <= static_cast<int>(counts.size()); ++number) {
    seating.CreateTable(number);
    for (int seat = 1; seat <= counts[number - 1]; ++seat) {
      seating.Seat(number * 100 + seat, number, seat, 0);
    }
    if (counts[number - 1] > 0) seating.Activate(number);
  }
  return seating;
}

TEST(LateSeatingTest, TheTableWithFewestPlayers) {
  TTourneySeating seating = Tables(6, {6, 4, 4});
  const TLateSeat got = SeatLateEntrant(seating, 1);
  ASSERT_TRUE(got.Error.empty());
  EXPECT_EQ(got.TableNum, 3);  // the higher number of the two smallest
  EXPECT_FALSE(got.Opened);
  EXPECT_EQ(*seating.PlaceOf(1), (TSeatPlace{3, 0, 0}));
  EXPECT_EQ(seating.Table(3)->Queue().size(), 1u);
  // Table 3 now counts 5 with its queue: the next one goes to table 2.
  EXPECT_EQ(SeatLateEntrant(seating, 2).TableNum, 2);
}

TEST(LateSeatingTest, EveryTableFullOpensTheLowestUnusedNumber) {
  // Table 2 closed earlier; tables 1 and 3 are full.
  TTourneySeating seating = Tables(3, {3, 0, 3});
  TLateSeat got = SeatLateEntrant(seating, 1);
  ASSERT_TRUE(got.Error.empty());
  EXPECT_EQ(got.TableNum, 2);
  EXPECT_TRUE(got.Opened);
  EXPECT_TRUE(seating.IsActive(2));
  // Then a table that was never created.
  seating.Enqueue(2, 2, 0);
  seating.Enqueue(3, 2, 0);
  got = SeatLateEntrant(seating, 4);
  EXPECT_EQ(got.TableNum, 4);
  EXPECT_TRUE(got.Opened);
  ASSERT_NE(seating.Table(4), nullptr);
}

TEST(LateSeatingTest, Refusals) {
  TTourneySeating full = Tables(2, std::vector<int>(kMaxTourneyTables, 2));
  TLateSeat got = SeatLateEntrant(full, 1);
  EXPECT_FALSE(got.Error.empty());
  EXPECT_EQ(full.PlaceOf(1), nullptr);

  TTourneySeating seating = Tables(6, {3});
  got = SeatLateEntrant(seating, 101);  // seated already
  EXPECT_FALSE(got.Error.empty());
  EXPECT_EQ(seating.Table(1)->Players(), 3);
}

}  // namespace
}  // namespace q7
