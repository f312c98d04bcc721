#pragma once
// Where the players of one tournament run sit: the tables (numbered 1 to
// 100, each with its seats and its queue of players waiting for a seat), the
// active tables in play, kept sorted, and each player's table, seat and the
// table he was last moved from. The seating rules work on it: the first
// seating and each shootout round's (FirstSeating.h), late entrants
// (LateSeating.h), levelling and breaking tables (Balancing.h) and the
// shootout rounds (Shootout.h).
//
// The model knows players only by a TPlayerId that the caller chooses: the
// tournament numbers its entries (an index into its own list, say) and keeps
// the mapping; the model never sees a live player or table object. A caller:
//   - keeps one TTourneySeating per tournament, reset with every run, and
//     guards it with the tournament's own lock (the model has none; tables
//     call the balancing between hands under the tournament's write lock);
//   - tells it each table's under-the-gun seat (SetUTGPos) before the table
//     seats its queue or balances;
//   - removes a player who leaves the tournament (Remove);
//   - applies what each rule returns to its own tables and players: the
//     seats taken, the moves to announce, the tables closed or opened.
// Not thread-safe; the owner's lock covers every call.
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace q7 {

using TPlayerId = int;
inline constexpr TPlayerId kNoPlayer = -1;
inline constexpr int kMaxTourneyTables = 100;

// Where one player is.
struct TSeatPlace {
  int TableNum = 0;   // his table; 0 between shootout rounds
  int SeatNum = 0;    // 0 while he waits in the table's queue
  int TableLast = 0;  // the table he was moved from, 0 if none
  bool operator==(const TSeatPlace&) const = default;
};

// A player put in a seat.
struct TSeatAssignment {
  TPlayerId Player = kNoPlayer;
  int TableNum = 0;
  int SeatNum = 0;
  int TableLast = 0;  // the table he came from, 0 if none
  bool operator==(const TSeatAssignment&) const = default;
};

class TSeatingTable {
 public:
  TSeatingTable(int number, int seats);

  int Number() const { return FNumber; }
  int Seats() const { return static_cast<int>(FSeat.size()); }
  // The player in seat 1 to Seats, kNoPlayer when empty.
  TPlayerId At(int seat) const;
  const std::deque<TPlayerId>& Queue() const { return FQueue; }
  int Seated() const;
  // Seated and queued: what the active tables are sorted by.
  int Players() const { return Seated() + static_cast<int>(FQueue.size()); }
  int UTGPos() const { return FUTGPos; }
  int RoundWinner() const { return FRoundWinner; }
  // The seated players in seat order from the under-the-gun seat, wrapping.
  std::vector<TPlayerId> FromUTG() const;

 private:
  friend class TTourneySeating;
  int FNumber;
  int FUTGPos = 1;
  int FRoundWinner = 0;
  std::vector<TPlayerId> FSeat;  // seat n at n - 1
  std::deque<TPlayerId> FQueue;
};

class TTourneySeating {
 public:
  explicit TTourneySeating(int seatsPerTable);

  int SeatsPerTable() const { return FSeatsPerTable; }
  // A table once created, nullptr before.
  const TSeatingTable* Table(int number) const;
  // The tables in play, most players first (queued ones count), then the
  // lowest number: the last one has the fewest players, the highest number
  // among equals.
  const std::vector<int>& ActiveTables() const { return FActive; }
  // The last active table, 0 when none.
  int LastActive() const { return FActive.empty() ? 0 : FActive.back(); }
  bool IsActive(int number) const;
  // Players seated or queued at the active tables.
  int PlayersRemaining() const;
  // Where the player is; nullptr when he has no place (never seated, or out).
  const TSeatPlace* PlaceOf(TPlayerId player) const;
  // Players known but at no table (lifted off a seat, as shootout round
  // winners are), in the order they were lifted.
  const std::vector<TPlayerId>& Unplaced() const { return FUnplaced; }

  // A new run: every table emptied and out of play (tables stay created),
  // every player forgotten.
  void Reset();
  // The table thread's under-the-gun seat: queued players are seated from it.
  void SetUTGPos(int table, int seat);

  // Building blocks of the rules. Each keeps the active list sorted; a call
  // that would put a player in two places, or in a taken or missing seat,
  // is a fault of the caller and stops the process.
  void CreateTable(int number);
  void Activate(int number);
  void Deactivate(int number);
  // An unplaced player into an empty seat / onto a table's queue.
  void Seat(TPlayerId player, int table, int seat, int tableLast);
  void Enqueue(TPlayerId player, int table, int tableLast);
  // Off his seat or queue; he stays known, with no table and `tableLast`.
  void Lift(TPlayerId player, int tableLast);
  void SetRoundWinner(int table, int seat);

  // The first queued player of the table takes the first empty seat walking
  // up from the under-the-gun seat, wrapping after the last seat; nothing
  // when the queue is empty or the table full.
  std::optional<TSeatAssignment> SeatNextQueued(int table);
  std::vector<TSeatAssignment> SeatQueued(int table);

  struct TRemoval {
    int TableNum = 0;         // where he sat
    bool TableLeft = false;   // his table had nobody left and left play
    bool FinalTable = false;  // ... which leaves one active table
  };
  // A player out of the tournament. A table that no one is left at stops
  // being active at once: it would otherwise stay the smallest table, which
  // the balancing waits for and no hand of its own ever closes.
  TRemoval Remove(TPlayerId player);

 private:
  TSeatingTable& MutableTable(int number);
  void Sort();

  int FSeatsPerTable;
  std::vector<std::optional<TSeatingTable>> FTables;  // table n at n - 1
  std::vector<int> FActive;
  std::unordered_map<TPlayerId, TSeatPlace> FPlaces;
  std::vector<TPlayerId> FUnplaced;
};

}  // namespace q7
