#pragma once
// Who turns his cards over at the end of a hand, in which order, and who may
// choose to muck. When any pot has two or more players who may win it,
// every player still holding cards shows: first the last player who bet or
// raised in the final betting round, then clockwise (with no bet in that
// round, clockwise from the first seat to act). A player who is alone in
// every pot he can win takes it without showing and is offered "Show" or
// "Muck" unless he has already chosen. When at least two players hold cards
// and at most one of them has chips, all hands are turned face up at once,
// before the rest of the board is dealt. Pure; any thread.
#include <span>
#include <vector>

namespace q7 {

// One seat at the end of the hand; index = seat number - 1.
struct TShowdownSeat {
  bool InHand = false;    // holds cards
  bool HasChips = false;  // chips behind (or below the cap in Cap Limit)
  int Eligible = 0;       // the highest pot it may win (TPots::Eligible)
  bool Chose = false;     // has already clicked "Show" or "Muck"
};

// At least two players hold cards and at most one of them can still bet.
bool AllInShowdown(std::span<const TShowdownSeat> seats);

struct TShowdownPlan {
  bool Contested = false;      // some pot has two or more players who may win it
  std::vector<int> ShowOrder;  // seats that show, in order
  std::vector<int> Offered;    // seats offered "Show" / "Muck"
};

// `pots`: the number of pots; `lastAggressor`: the seat that made the last
// bet or raise of the final round, -1 when nobody bet; `firstToAct`: the
// first seat to act in that round.
TShowdownPlan PlanShowdown(std::span<const TShowdownSeat> seats, int pots, int lastAggressor,
                           int firstToAct);

}  // namespace q7
