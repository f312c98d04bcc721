/*
 * Seats a fresh set of players at random. CheckFresh refuses the call before anything changes.
 * Otherwise the players are shuffled and tables 1 to ceiling(count / seats) are created. The
 * players are then dealt round those tables in shuffled order, each into a drawn empty seat, and
 * finally the tables are activated.
 */
#include "tournaments/FirstSeating.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "cards/Generator.h"

namespace q7 {
namespace {

TErrorText CheckFresh(const TTourneySeating& seating, std::span<const TPlayerId> players) {
  if (players.empty()) return "There are no players to seat";
  const int tables =
      (static_cast<int>(players.size()) + seating.SeatsPerTable() - 1) / seating.SeatsPerTable();
  if (tables > kMaxTourneyTables) {
    return std::to_string(players.size()) + " players need more than " +
           std::to_string(kMaxTourneyTables) + " tables";
  }
  if (!seating.ActiveTables().empty()) return "Tables are still in play";
  for (int number = 1; number <= tables; ++number) {
    const TSeatingTable* table = seating.Table(number);
    if (table != nullptr && table->Players() > 0) {
      return "Table " + std::to_string(number) + " still has players";
    }
  }
  std::unordered_set<TPlayerId> seen;
  for (TPlayerId player : players) {
    const TSeatPlace* place = seating.PlaceOf(player);
    // Rejects kNoPlayer, a player listed twice and a player already at a table; a placement with
    // TableNum 0 passes.
    if (player == kNoPlayer || !seen.insert(player).second ||
        (place != nullptr && place->TableNum != 0)) {
      return "A player to seat is seated already or named twice";
    }
  }
  return {};
}

// The (k + 1)-th empty seat of the table in seat order.
int EmptySeat(const TSeatingTable& table, int k) {
  for (int seat = 1; seat <= table.Seats(); ++seat) {
    // Counts k down over empty seats only; returns 0 when the table has fewer than k + 1 empty
    // seats.
    if (table.At(seat) == kNoPlayer && k-- == 0) return seat;
  }
  return 0;
}

}  // namespace

TFirstSeating SeatPlayers(TTourneySeating& seating, std::span<const TPlayerId> players,
                          TGenerator& generator) {
  TFirstSeating result;
  result.Error = CheckFresh(seating, players);
  if (!result.Error.empty()) return result;

  result.Order.assign(players.begin(), players.end());
  // Fisher–Yates shuffle from the back; a single player is left as he is.
  for (int i = static_cast<int>(result.Order.size()); i >= 2; --i) {
    std::swap(result.Order[i - 1], result.Order[generator.RandomBelow(i)]);
  }
  const int seats = seating.SeatsPerTable();
  result.Tables = (static_cast<int>(players.size()) + seats - 1) / seats;
  for (int number = 1; number <= result.Tables; ++number) seating.CreateTable(number);

  int table = 1;
  // Every table starts empty and each pass round the tables fills one seat at each, so `free`
  // drops by one per pass. With 20 players and 9 seats (3 tables), players 1 to 3 draw among 9
  // empty seats and players 4 to 6 among 8.
  int free = seats;
  for (TPlayerId player : result.Order) {
    const int seat = EmptySeat(*seating.Table(table), generator.RandomBelow(free));
    const TSeatPlace* before = seating.PlaceOf(player);
    // A player's earlier table is kept as TableLast; a player with no placement gets 0.
    const int tableLast = before != nullptr ? before->TableLast : 0;
    seating.Seat(player, table, seat, tableLast);
    result.Seated.push_back({player, table, seat, tableLast});
    if (++table > result.Tables) {
      table = 1;
      --free;
    }
  }
  for (int number = 1; number <= result.Tables; ++number) seating.Activate(number);
  result.FinalTable = result.Tables == 1;
  return result;
}

}  // namespace q7
