/*
 * Chooses a late entrant's table. It normally uses the last active table, which the model's sort
 * leaves with the fewest players. When no table is active or that one is full, the lowest number
 * not in play is created if needed, activated and flagged as opened. The entrant is queued there
 * with no previous table.
 */
#include "tournaments/LateSeating.h"

namespace q7 {
namespace {

// The lowest table number not in play, 0 when all are.
int FirstIdleTable(const TTourneySeating& seating) {
  for (int number = 1; number <= kMaxTourneyTables; ++number) {
    if (!seating.IsActive(number)) return number;
  }
  return 0;
}

}  // namespace

TLateSeat SeatLateEntrant(TTourneySeating& seating, TPlayerId player) {
  TLateSeat result;
  const TSeatPlace* place = seating.PlaceOf(player);
  // A known player with table 0, such as a lifted shootout winner, may still enter.
  if (player == kNoPlayer || (place != nullptr && place->TableNum != 0)) {
    result.Error = "The player is seated already";
    return result;
  }
  result.TableNum = seating.LastActive();
  // Players() counts queued entrants too, so 9 seated plus 1 queued at a 10-seat table counts as
  // full.
  if (result.TableNum == 0 ||
      seating.Table(result.TableNum)->Players() >= seating.SeatsPerTable()) {
    result.TableNum = FirstIdleTable(seating);
    if (result.TableNum == 0) {
      result.Error = "Every table is full";
      return result;
    }
    seating.CreateTable(result.TableNum);
    seating.Activate(result.TableNum);
    result.Opened = true;
  }
  seating.Enqueue(player, result.TableNum, 0);
  return result;
}

}  // namespace q7
