#pragma once
// The random seating that starts a tournament and each round of a shootout:
// the players are shuffled, then dealt round the tables from table 1, each
// into an empty seat drawn at random, so every table receives players in
// turn and every empty seat of a table is equally likely. Pure apart from the
// draws, which come from the generator (a test scripts them).
#include <span>
#include <vector>

#include "core/ErrorText.h"
#include "tournaments/SeatingModel.h"

namespace q7 {

class TGenerator;

struct TFirstSeating {
  TErrorText Error;                     // empty on success; nothing changed otherwise
  std::vector<TPlayerId> Order;         // the players as shuffled
  std::vector<TSeatAssignment> Seated;  // in the order they were seated
  int Tables = 0;                       // tables 1 to Tables are in play
  bool FinalTable = false;              // one table: it is the final table
};

// Seats `players` on ceiling(players / seats per table) tables numbered from
// 1 (created where missing) and makes those the active tables. No table may
// be in play and no player placed already: the model is fresh (a new run) or
// between shootout rounds. A player's TableLast is the table he sat at
// before, 0 for none.
//
// The draws: for i = count down to 2, the players at positions i - 1 and
// RandomBelow(i) trade places (positions from 0); then for each player in
// turn k = RandomBelow(empty seats of the table), and he takes the
// (k + 1)-th empty seat in seat order.
[[nodiscard]] TFirstSeating SeatPlayers(TTourneySeating& seating,
                                        std::span<const TPlayerId> players, TGenerator& generator);

}  // namespace q7
