#include "tournaments/FirstSeating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tournaments/support/ScriptedGenerator.h"

namespace q7 {
namespace {

using testing::TScriptedGenerator;

std::vector<TPlayerId> Players(int count) {
  std::vector<TPlayerId> players(count);
  std::iota(players.begin(), players.end(), 0);
  return players;
}

std::vector<int> TableSizes(const TTourneySeating& seating, int tables) {
  std::vector<int> sizes;
  for (int number = 1; number <= tables; ++number) sizes.push_back(seating.Table(number)->Seated());
  return sizes;
}

TEST(FirstSeatingTest, TablesAndTheirSizes) {
  struct TCase {
    int Players, Seats;
    std::vector<int> Sizes;
  };
  const TCase cases[] = {
      {7, 9, {7}},
      {9, 9, {9}},
      {10, 9, {5, 5}},
      {19, 9, {7, 6, 6}},
      {2, 2, {2}},
      {23, 10, {8, 8, 7}},
      {1000, 10, std::vector<int>(100, 10)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Players);
    TTourneySeating seating(c.Seats);
    TScriptedGenerator generator({}, static_cast<uint64_t>(c.Players));
    const TFirstSeating got = SeatPlayers(seating, Players(c.Players), generator);
    ASSERT_TRUE(got.Error.empty()) << got.Error;
    EXPECT_EQ(got.Tables, static_cast<int>(c.Sizes.size()));
    EXPECT_EQ(got.FinalTable, c.Sizes.size() == 1);
    EXPECT_EQ(TableSizes(seating, got.Tables), c.Sizes);
    EXPECT_EQ(seating.PlayersRemaining(), c.Players);
    EXPECT_EQ(seating.ActiveTables().size(), c.Sizes.size());
    std::vector<TPlayerId> order = got.Order;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, Players(c.Players));
    for (const TSeatAssignment& a : got.Seated) {
      EXPECT_EQ(seating.Table(a.TableNum)->At(a.SeatNum), a.Player);
      EXPECT_EQ(*seating.PlaceOf(a.Player), (TSeatPlace{a.TableNum, a.SeatNum, 0}));
    }
  }
}

TEST(FirstSeatingTest, ScriptedDraws) {
  // Five players, 3 seats per table: two tables. The shuffle draws for i = 5
  // down to 2 (swapping positions i - 1 and the draw): 0 -> [4 1 2 3 0],
  // 3 -> unchanged, 0 -> [2 1 4 3 0], 1 -> unchanged. Then seats, round
  // the tables: table 1 draws below 3, table 2 below 3, then both below 2,
  // then table 1 below 1.
  TTourneySeating seating(3);
  TScriptedGenerator generator({0, 3, 0, 1, /*seats*/ 2, 0, 1, 0, 0});
  const TFirstSeating got = SeatPlayers(seating, Players(5), generator);
  ASSERT_TRUE(got.Error.empty());
  EXPECT_EQ(generator.Bounds, (std::vector<int>{5, 4, 3, 2, 3, 3, 2, 2, 1}));
  EXPECT_EQ(got.Order, (std::vector<TPlayerId>{2, 1, 4, 3, 0}));
  const std::vector<TSeatAssignment> want = {
      {2, 1, 3, 0},  // third empty seat of table 1
      {1, 2, 1, 0},  // first of table 2
      {4, 1, 2, 0},  // second empty seat of 1, 2
      {3, 2, 2, 0},  // first empty of 2, 3
      {0, 1, 1, 0},  // the only one left at table 1
  };
  EXPECT_EQ(got.Seated, want);
}

TEST(FirstSeatingTest, EveryEmptySeatIsEquallyLikely) {
  // One player at a 4-seat table many times over: each seat about a quarter.
  TScriptedGenerator generator({}, 99);
  int seen[5] = {};
  for (int round = 0; round < 4000; ++round) {
    TTourneySeating seating(4);
    const TPlayerId one[] = {7};
    const TFirstSeating got = SeatPlayers(seating, one, generator);
    ++seen[got.Seated[0].SeatNum];
  }
  for (int seat = 1; seat <= 4; ++seat) EXPECT_NEAR(seen[seat], 1000, 150) << seat;
}

TEST(FirstSeatingTest, Refusals) {
  TScriptedGenerator generator;
  TTourneySeating seating(2);
  EXPECT_FALSE(SeatPlayers(seating, {}, generator).Error.empty());
  EXPECT_FALSE(SeatPlayers(seating, Players(201), generator).Error.empty());
  const TPlayerId twice[] = {1, 2, 1};
  EXPECT_FALSE(SeatPlayers(seating, twice, generator).Error.empty());
  EXPECT_TRUE(seating.ActiveTables().empty());
  ASSERT_TRUE(SeatPlayers(seating, Players(3), generator).Error.empty());
  // Tables in play already.
  const TPlayerId more[] = {8, 9};
  EXPECT_FALSE(SeatPlayers(seating, more, generator).Error.empty());
  EXPECT_EQ(seating.PlaceOf(8), nullptr);
}

}  // namespace
}  // namespace q7
