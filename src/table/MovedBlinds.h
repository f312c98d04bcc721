#pragma once
// The button and the blinds of a tournament table in a game with blinds.
// Every seated player posts (nobody owes a blind), but a player newly
// seated at the table (moved in, or a late entrant) is "moved": he is not
// dealt in until the button has passed him, and the button never stops on
// him. Pure; THand applies the plan as it applies a ring table's.
#include <span>

#include "table/BettingBlinds.h"

namespace q7 {

// `seats`: Occupied and Moved are read (every occupied seat plays).
// `oldButton`: the previous hand's button, -1 for none.
//   - The button moves to the next occupied seat that is not moved; when
//     the search comes back round to the old button, every mark is cleared
//     and the button stays.
//   - The small blind is the first occupied seat after the button that is
//     not moved (heads-up: the button); coming back to the button clears
//     every mark. The seats after the small blind up to and including the
//     button lose their marks.
//   - The big blind is the next occupied seat after the small blind; when
//     that is the button, the button posts the small blind instead.
// The seats still moved (between the button and the small blind) are
// listed in PlaysAfter and do not play this hand (Playing false).
// Cancelled with fewer than two occupied seats.
TBlindPlan AssignMovedBlinds(std::span<const TBlindSeat> seats, int oldButton);

}  // namespace q7
