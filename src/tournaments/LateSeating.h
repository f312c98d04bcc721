#pragma once
// The table a late entrant (a first late entry or a re-entry) joins: the
// active table with the fewest players, or, when even that one is full, the
// lowest table number not in play, which is then opened. The entrant waits
// in the table's queue until the table seats him between hands. Pure.
#include "core/ErrorText.h"
#include "tournaments/SeatingModel.h"

namespace q7 {

struct TLateSeat {
  TErrorText Error;     // empty on success; nothing changed otherwise
  int TableNum = 0;     // the table he is queued at
  bool Opened = false;  // a table not in play was opened for him: the caller
                        // creates it where missing, starts its thread and
                        // raises its highest table number
};

// `player` has no place yet (a new entry, or one that went out before).
[[nodiscard]] TLateSeat SeatLateEntrant(TTourneySeating& seating, TPlayerId player);

}  // namespace q7
