/*
 * Runs shootout rounds on the seating model. MarkRoundWinner records a table's last remaining
 * player's seat as its round winner. NextRound does nothing until every active table has one; then
 * it takes its table out of play and lifts the winner into the unplaced list. When the last active
 * table leaves, the waiting winners are ordered and seated afresh through SeatPlayers.
 */
#include "tournaments/Shootout.h"

#include <algorithm>
#include <vector>

namespace q7 {
namespace {

bool EveryTableHasAWinner(const TTourneySeating& seating) {
  // True for an empty list, but NextRound calls this only while its own table is active.
  return std::all_of(seating.ActiveTables().begin(), seating.ActiveTables().end(),
                     [&](int number) { return seating.Table(number)->RoundWinner() != 0; });
}

// The waiting winners in the tournament's order, then any it did not name.
std::vector<TPlayerId> WinnersInOrder(const TTourneySeating& seating,
                                      std::span<const TPlayerId> playerList) {
  const std::vector<TPlayerId>& waiting = seating.Unplaced();
  std::vector<TPlayerId> order;
  for (TPlayerId player : playerList) {
    // Names repeated in playerList are added once.
    if (std::find(waiting.begin(), waiting.end(), player) != waiting.end() &&
        std::find(order.begin(), order.end(), player) == order.end()) {
      order.push_back(player);
    }
  }
  for (TPlayerId player : waiting) {
    if (std::find(order.begin(), order.end(), player) == order.end()) order.push_back(player);
  }
  return order;
}

}  // namespace

TPlayerId MarkRoundWinner(TTourneySeating& seating, int table) {
  const TSeatingTable* t = seating.Table(table);
  // Players() counts the queue, so a table with one queued player and no one seated passes here.
  if (t == nullptr || !seating.IsActive(table) || t->RoundWinner() != 0 || t->Players() != 1) {
    return kNoPlayer;
  }
  (void)seating.SeatQueued(table);
  // After the queue is seated the single player is the only seated one, so the list has exactly
  // one entry.
  const TPlayerId winner = t->FromUTG().front();
  seating.SetRoundWinner(table, seating.PlaceOf(winner)->SeatNum);
  return winner;
}

TNextRound NextRound(TTourneySeating& seating, int table, std::span<const TPlayerId> playerList,
                     TGenerator& generator) {
  TNextRound result;
  const TSeatingTable* t = seating.Table(table);
  if (t == nullptr || !seating.IsActive(table) || t->RoundWinner() == 0 ||
      !EveryTableHasAWinner(seating)) {
    return result;
  }
  result.TableLeft = true;
  // The winner seat may be empty here; the lift is then skipped, but the table still leaves play.
  result.Winner = t->At(t->RoundWinner());
  seating.Deactivate(table);
  // Cleared so the table begins its next round with no winner.
  seating.SetRoundWinner(table, 0);
  if (result.Winner != kNoPlayer) seating.Lift(result.Winner, table);
  // Other tables still play, or there is nobody to seat: no new round yet.
  if (!seating.ActiveTables().empty() || seating.Unplaced().empty()) return result;

  const std::vector<TPlayerId> winners = WinnersInOrder(seating, playerList);
  result.Seating = SeatPlayers(seating, winners, generator);
  // A new round counts only when SeatPlayers reported no error.
  result.RoundStarted = result.Seating.Error.empty();
  return result;
}

}  // namespace q7
