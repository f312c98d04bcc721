/*
 * Balances one table before its hand. It seats its queue first, then either sends players on to
 * the last active table while it has more than its share, or closes and sends everyone on when the
 * players fit on fewer tables and it is the last active table.
 */
#include "tournaments/Balancing.h"

namespace q7 {
namespace {

void Move(TTourneySeating& seating, int from, TPlayerId player, TBalance& result) {
  // The receiving table is looked up on each move, so a closing table's players follow whichever
  // table is last at the time. The seat is read before Lift frees it.
  const int to = seating.LastActive();
  const int fromSeat = seating.PlaceOf(player)->SeatNum;
  seating.Lift(player, from);
  seating.Enqueue(player, to, from);
  result.Moves.push_back({player, fromSeat, to});
}

int Count(const TTourneySeating& seating, int table) {
  return seating.Table(table)->Players();
}

}  // namespace

TBalance BalanceTables(TTourneySeating& seating, int table) {
  TBalance result;
  if (!seating.IsActive(table)) return result;
  result.Seated = seating.SeatQueued(table);
  // A queue the table had no room for would be left behind when it closes:
  // such players go after the seated ones.
  std::vector<TPlayerId> players = seating.Table(table)->FromUTG();
  const std::deque<TPlayerId>& unseated = seating.Table(table)->Queue();
  players.insert(players.end(), unseated.begin(), unseated.end());
  const int tables = static_cast<int>(seating.ActiveTables().size());
  if (tables < 2) return result;

  const int remaining = seating.PlayersRemaining();
  const int seats = seating.SeatsPerTable();
  // With 20 players, 9 seats and 3 tables, three tables are still needed, so the table sheds
  // players above 6. With 17 players two tables suffice, so the last table closes.
  if ((remaining + seats - 1) / seats >= tables) {
    const int target = remaining / tables;
    for (TPlayerId player : players) {
      const int count = Count(seating, table);
      if (count <= target || count <= Count(seating, seating.LastActive()) + 1) break;
      Move(seating, table, player, result);
    }
  } else if (seating.LastActive() == table) {
    seating.Deactivate(table);
    result.Closed = true;
    for (TPlayerId player : players) Move(seating, table, player, result);
    result.FinalTable = seating.ActiveTables().size() == 1;
  }
  return result;
}

}  // namespace q7
