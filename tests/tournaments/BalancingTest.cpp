#include "tournaments/Balancing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "tournaments/FirstSeating.h"
#include "tournaments/support/ScriptedGenerator.h"

namespace q7 {
namespace {

// Tables 1, 2, ... with the given numbers of players in seats 1 up; player
// n * 100 + s sits in seat s of table n.
TTourneySeating Tables(int seats, const std::vector<int>& counts) {
  TTourneySeating seating(seats);
  for (int number = 1; number <= static_cast<int>(counts.size()); ++number) {
    seating.CreateTable(number);
    for (int seat = 1; seat <= counts[number - 1]; ++seat) {
      seating.Seat(number * 100 + seat, number, seat, 0);
    }
    seating.Activate(number);
  }
  return seating;
}

std::vector<int> Counts(const TTourneySeating& seating, int tables) {
  std::vector<int> counts;
  for (int number = 1; number <= tables; ++number)
    counts.push_back(seating.Table(number)->Players());
  return counts;
}

TEST(BalancingTest, LevellingTowardsTheSmallestTable) {
  // 9, 9 and 5 players, 23 remaining, 9 seats: the target is 7.
  TTourneySeating seating = Tables(9, {9, 9, 5});
  TBalance got = BalanceTables(seating, 1);
  EXPECT_EQ(got.Moves, (std::vector<TSeatMove>{{101, 1, 3}, {102, 2, 3}}));
  EXPECT_EQ(Counts(seating, 3), (std::vector<int>{7, 9, 7}));
  EXPECT_FALSE(got.Closed);
  EXPECT_EQ(*seating.PlaceOf(101), (TSeatPlace{3, 0, 1}));
  // Table 2 gives one to the last of the two 7-player tables, table 3.
  got = BalanceTables(seating, 2);
  EXPECT_EQ(got.Moves, (std::vector<TSeatMove>{{201, 1, 3}}));
  EXPECT_EQ(Counts(seating, 3), (std::vector<int>{7, 8, 8}));
  // Nothing more to level.
  for (int number = 1; number <= 3; ++number)
    EXPECT_TRUE(BalanceTables(seating, number).Moves.empty());
}

TEST(BalancingTest, MovesStartFromTheUnderTheGunSeat) {
  TTourneySeating seating = Tables(9, {9, 5});
  seating.SetUTGPos(1, 8);
  const TBalance got = BalanceTables(seating, 1);
  EXPECT_EQ(got.Moves, (std::vector<TSeatMove>{{108, 8, 2}, {109, 9, 2}}));
}

TEST(BalancingTest, MovedPlayersSitFromTheReceivingTablesUnderTheGunSeat) {
  TTourneySeating seating = Tables(9, {9, 5});
  ASSERT_EQ(BalanceTables(seating, 1).Moves.size(), 2u);
  seating.SetUTGPos(2, 4);
  const TBalance got = BalanceTables(seating, 2);
  EXPECT_EQ(got.Seated, (std::vector<TSeatAssignment>{{101, 2, 6, 1}, {102, 2, 7, 1}}));
  EXPECT_TRUE(got.Moves.empty());
  EXPECT_EQ(seating.Table(2)->Seated(), 7);
}

TEST(BalancingTest, TheSmallestTableClosesWhenThePlayersFitOnFewer) {
  // 18 players on three 9-seat tables fit on two.
  TTourneySeating seating = Tables(9, {6, 6, 6});
  EXPECT_TRUE(BalanceTables(seating, 1).Moves.empty());  // not the last table
  EXPECT_TRUE(BalanceTables(seating, 2).Moves.empty());
  const TBalance got = BalanceTables(seating, 3);
  EXPECT_TRUE(got.Closed);
  EXPECT_FALSE(got.FinalTable);
  // Each goes to the smallest table at that moment: table 2 on equal counts.
  std::vector<int> to;
  for (const TSeatMove& m : got.Moves) to.push_back(m.ToTable);
  EXPECT_EQ(to, (std::vector<int>{2, 1, 2, 1, 2, 1}));
  EXPECT_EQ(seating.ActiveTables(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Counts(seating, 3), (std::vector<int>{9, 9, 0}));
}

TEST(BalancingTest, ClosingToTheFinalTable) {
  TTourneySeating seating = Tables(9, {5, 3});
  EXPECT_FALSE(BalanceTables(seating, 1).Closed);
  const TBalance got = BalanceTables(seating, 2);
  EXPECT_TRUE(got.Closed);
  EXPECT_TRUE(got.FinalTable);
  EXPECT_EQ(got.Moves.size(), 3u);
  EXPECT_EQ(seating.ActiveTables(), (std::vector<int>{1}));
  EXPECT_TRUE(BalanceTables(seating, 2).Moves.empty());  // out of play now
  EXPECT_EQ(BalanceTables(seating, 1).Seated.size(), 3u);
  EXPECT_EQ(seating.Table(1)->Seated(), 8);
}

TEST(BalancingTest, AClosingTableTakesItsQueueAlong) {
  TTourneySeating seating = Tables(9, {5, 2});
  seating.Enqueue(900, 2, 0);
  const TBalance got = BalanceTables(seating, 2);
  EXPECT_EQ(got.Seated.size(), 1u);  // seated first, then moved on
  EXPECT_EQ(got.Moves.size(), 3u);
  EXPECT_EQ(seating.PlaceOf(900)->TableNum, 1);
}

TEST(BalancingTest, NothingWithOneTable) {
  TTourneySeating seating = Tables(9, {4});
  const TBalance got = BalanceTables(seating, 1);
  EXPECT_TRUE(got.Moves.empty());
  EXPECT_FALSE(got.Closed);
}

// The whole life of a large tournament: 1,000 entrants on 100 tables of 10,
// tables playing hands in a random order with random eliminations, down to
// the final table and its winner. After every hand each remaining player is
// in exactly one place at a table in play, no table holds more than its
// seats, and the table that balanced obeys the rule: it closed, or it holds
// no more than R div A players or no more than one more than the smallest
// table. Whenever every table has played once without eliminations the
// tables differ by at most one player and no more tables play than needed.
class TTournamentRun {
 public:
  explicit TTournamentRun(uint64_t seed) : FSeating(10), FGenerator({}, seed), FRandom(seed) {}

  void Start() {
    std::vector<TPlayerId> players(1000);
    std::iota(players.begin(), players.end(), 0);
    const TFirstSeating first = SeatPlayers(FSeating, players, FGenerator);
    ASSERT_TRUE(first.Error.empty());
    ASSERT_EQ(first.Tables, 100);
    FIn.insert(players.begin(), players.end());
    CheckPlaces();
  }

  // One table's turn: it balances, plays a hand, and some of its players go
  // out. True when the balancing moved anyone or closed the table.
  bool PlayHand(int table, bool eliminations) {
    const int remaining = FSeating.PlayersRemaining();
    const int tables = static_cast<int>(FSeating.ActiveTables().size());
    const bool closing = (remaining + 9) / 10 < tables;
    const bool wasLast = FSeating.LastActive() == table;
    const TBalance got = BalanceTables(FSeating, table);
    if (got.Closed) {
      EXPECT_TRUE(closing && wasLast);
      ++FClosed;
    } else if (FSeating.IsActive(table) && tables >= 2 && !closing) {
      const int count = FSeating.Table(table)->Players();
      const int smallest = FSeating.Table(FSeating.LastActive())->Players();
      EXPECT_TRUE(count <= remaining / tables || count <= smallest + 1)
          << "table " << table << " keeps " << count << ", smallest " << smallest;
    }
    if (eliminations && FSeating.IsActive(table)) Eliminate(table);
    CheckPlaces();
    return got.Closed || !got.Moves.empty();
  }

  // Every table in play takes its turn, in a random order. True when any
  // balancing moved anyone or closed a table.
  bool Round(bool eliminations) {
    std::vector<int> order = FSeating.ActiveTables();
    std::shuffle(order.begin(), order.end(), FRandom);
    bool changed = false;
    for (int table : order) {
      changed |= PlayHand(table, eliminations);
      if (::testing::Test::HasFailure()) break;
    }
    return changed;
  }

  // Rounds without eliminations until nothing changes (every round with a
  // close pending closes the smallest table, so it comes): then the tables
  // are level and as few as the players need.
  void CheckLevel() {
    int rounds = 0;
    while (Round(false) && !::testing::Test::HasFailure()) ASSERT_LT(++rounds, 200);
    std::vector<int> counts;
    for (int table : FSeating.ActiveTables()) counts.push_back(FSeating.Table(table)->Players());
    const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
    EXPECT_LE(*high - *low, 1);
    const int remaining = FSeating.PlayersRemaining();
    EXPECT_EQ(static_cast<int>(counts.size()), (remaining + 9) / 10);
  }

  int Remaining() const { return static_cast<int>(FIn.size()); }
  int Closed() const { return FClosed; }
  const TTourneySeating& Seating() const { return FSeating; }

 private:
  void Eliminate(int table) {
    const std::vector<TPlayerId> seated = FSeating.Table(table)->FromUTG();
    if (seated.size() < 2) return;
    // Usually nobody, sometimes one, now and then two or three at once.
    const int roll = static_cast<int>(FRandom() % 20);
    int out = roll < 12 ? 0 : roll < 17 ? 1 : roll < 19 ? 2 : 3;
    out = std::min(out, static_cast<int>(seated.size()) - 1);
    std::vector<TPlayerId> order = seated;
    std::shuffle(order.begin(), order.end(), FRandom);
    for (int k = 0; k < out; ++k) {
      FSeating.Remove(order[k]);
      FIn.erase(order[k]);
    }
  }

  void CheckPlaces() {
    std::set<TPlayerId> found;
    for (int number = 1; number <= kMaxTourneyTables; ++number) {
      const TSeatingTable* table = FSeating.Table(number);
      if (table == nullptr) continue;
      if (!FSeating.IsActive(number)) {
        ASSERT_EQ(table->Players(), 0) << "players left at closed table " << number;
        continue;
      }
      ASSERT_LE(table->Players(), 10) << "table " << number;
      for (int seat = 1; seat <= table->Seats(); ++seat) {
        const TPlayerId p = table->At(seat);
        if (p == kNoPlayer) continue;
        ASSERT_TRUE(found.insert(p).second) << "player " << p << " twice";
        ASSERT_EQ(*FSeating.PlaceOf(p), (TSeatPlace{number, seat, FSeating.PlaceOf(p)->TableLast}));
      }
      for (TPlayerId p : table->Queue()) {
        ASSERT_TRUE(found.insert(p).second) << "player " << p << " twice";
        ASSERT_EQ(FSeating.PlaceOf(p)->TableNum, number);
        ASSERT_EQ(FSeating.PlaceOf(p)->SeatNum, 0);
      }
    }
    ASSERT_EQ(found, FIn) << "a player was lost";
    ASSERT_EQ(FSeating.PlayersRemaining(), Remaining());
  }

  TTourneySeating FSeating;
  testing::TScriptedGenerator FGenerator;
  std::mt19937_64 FRandom;
  std::set<TPlayerId> FIn;
  int FClosed = 0;
};

TEST(BalancingTest, ThousandEntrantsDownToTheFinalTable) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    TTournamentRun run(seed);
    run.Start();
    int rounds = 0;
    while (run.Remaining() > 1 && !::testing::Test::HasFailure()) {
      run.Round(true);
      if (++rounds % 25 == 0) run.CheckLevel();
    }
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(run.Closed(), 99);
    EXPECT_EQ(run.Seating().ActiveTables().size(), 1u);
    EXPECT_EQ(run.Remaining(), 1);
  }
}

}  // namespace
}  // namespace q7
