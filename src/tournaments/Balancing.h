#pragma once
// Levelling and breaking tables in the standard format (not shootouts). A
// table balances only itself, from its own thread, before each of its hands:
// it sends players to the smallest table while it has more than its share,
// and when the players fit on fewer tables and it is the smallest, it closes
// and sends every player on. A table never takes players from another. Pure.
//
// Before calling, the caller sets the table's under-the-gun seat
// (TTourneySeating::SetUTGPos); afterwards it seats and announces as the
// result says: the queued players seated at this table, the players who
// left it (to announce here; they wait in the receiving table's queue, which
// that table seats between its own hands), whether this table closed, and
// whether one table is left, the final table.
#include <vector>

#include "tournaments/SeatingModel.h"

namespace q7 {

struct TSeatMove {
  TPlayerId Player = kNoPlayer;
  int FromSeat = 0;
  int ToTable = 0;  // queued there
  bool operator==(const TSeatMove&) const = default;
};

struct TBalance {
  std::vector<TSeatAssignment> Seated;  // this table's queue, seated first
  std::vector<TSeatMove> Moves;         // players who left this table, in order
  bool Closed = false;                  // this table left play
  bool FinalTable = false;              // its closing left one table in play
};

// Seats the table's queue, then (with at least two tables in play; R players
// remaining, S seats per table, A tables in play, its players listed from its
// under-the-gun seat):
//   - when ceiling(R / S) >= A, while the table has more than R div A players
//     and more than one more than the last active table, its next player
//     moves to that table (the last table is looked up again after each);
//   - otherwise, when the table is the last active one, it leaves play and
//     each of its players moves, in turn, to whichever table is last then.
// A table not in play balances nothing.
[[nodiscard]] TBalance BalanceTables(TTourneySeating& seating, int table);

}  // namespace q7
