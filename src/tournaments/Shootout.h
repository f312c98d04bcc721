#pragma once
// Shootout rounds: tables are not balanced; each plays down to one player,
// the round winner, and waits. When every table in play has its winner, the
// winners are seated again at random on as few tables as they fill, and the
// next round begins. Pure apart from the draws of the new seating.
//
// The table thread, before each hand: MarkRoundWinner while it has no
// winner; once it has one, NextRound instead of playing. The caller does the
// rest of a new round (status, starting chips, level 1, messages).
#include <span>

#include "tournaments/FirstSeating.h"
#include "tournaments/SeatingModel.h"

namespace q7 {

class TGenerator;

// When the table has no round winner yet and exactly one player left (a
// queued one is seated first), his seat becomes the round winner; returns
// him, or kNoPlayer when nothing changed.
TPlayerId MarkRoundWinner(TTourneySeating& seating, int table);

struct TNextRound {
  bool TableLeft = false;        // the table left play (false: it still waits)
  TPlayerId Winner = kNoPlayer;  // its winner, lifted off his seat
  bool RoundStarted = false;     // it was the last: the winners are seated anew
  TFirstSeating Seating;         // when RoundStarted: the new seats, the tables
                                 // in play and whether one is the final table
};

// Does nothing until every table in play has a round winner. Then `table`
// leaves play and its winner his seat (his TableLast is the table). When it
// was the last table in play, every winner waiting is seated as at the start
// (FirstSeating.h); `playerList` is the tournament's order of its remaining
// players, which the shuffle starts from (winners it does not name follow in
// the order their tables finished).
[[nodiscard]] TNextRound NextRound(TTourneySeating& seating, int table,
                                   std::span<const TPlayerId> playerList, TGenerator& generator);

}  // namespace q7
