#pragma once
// The pots of one hand: bets swept into a main pot and side pots layer by
// layer after every betting round (a short all-in starts a side pot), the
// uncalled part of a bet handed back, the rake taken from each pot as it
// grows, and the division of every pot into two for a board run twice.
// Who wins what is PotAward.h; docs/pots.md has the rules.
//
// A plain value owned by the table thread for the length of a hand. Seats
// are indexed from 0 (seat number - 1); pots and boards are numbered from 1
// as the packets and the history number them.
#include <span>
#include <utility>
#include <vector>

#include "core/Amount.h"

namespace q7 {

// One seat as the pots see it when the bets are collected.
struct TPotSeat {
  bool InHand = false;  // holds cards (at the ante sweep: is being dealt in)
  bool AllIn = false;   // no chips behind
  Amount Bet;           // in front of the seat; Collect takes it all
};

// One layer swept into a pot: the seats and what each put in.
struct TPotLayer {
  int Pot = 1;
  std::vector<std::pair<int, Amount>> Seats;
};

struct TCollectResult {
  std::vector<TPotLayer> Layers;
  // The uncalled part of a bet, back to its seat's stack (at most one seat).
  std::vector<std::pair<int, Amount>> Refunds;
};

// The rake that applies to a hand: a percentage of each pot (5.5 is 5.5 %)
// and the most the hand pays (0 for no cap).
struct TRakeRule {
  Amount Percent;
  Amount Cap;
};
// The rule for `dealt` players from a table's two rake lists (entry 0 for two
// players dealt in, up to entry 8 for ten); no rake outside 2 to 10 players.
TRakeRule RakeRuleFor(std::span<const Amount> percents, std::span<const Amount> caps, int dealt);
// No flop, no drop: nothing is raked when the hand ends in its first betting
// round (fewer than two players still hold cards then).
bool MayRake(bool firstRound, int playersHoldingCards);

// A pot whose rake changed: its new rake and the chips left in it.
struct TRakeChange {
  int Pot = 1;
  Amount Raked;
  Amount Chips;
};

class TPots {
 public:
  TPots(int seatCount, Amount smallestChip);

  // Sweeps the bets in front of the seats into the pots and clears them;
  // seats that no longer hold cards drop out of every pot.
  TCollectResult Collect(std::span<TPotSeat> seats);
  // A dead blind: chips that go straight into the current pot (and count as
  // the seat's chips in it) instead of staying in front of the seat.
  void AddDeadMoney(int seat, Amount chips);
  // Recomputes the rake of every pot of board 1 from its gross (the chips
  // in it plus its rake so far), truncated to whole smallest chips and
  // capped over the pots in order; returns the pots whose rake changed.
  std::vector<TRakeChange> TakeRake(const TRakeRule& rule);
  // Divides every pot, its rake and each seat's share of it in two: board 2
  // gets half rounded down to whole smallest chips, board 1 keeps the rest.
  // Once only; later calls change nothing.
  void RunTwice();

  int SeatCount() const { return static_cast<int>(FEligible.size()); }
  Amount SmallestChip() const { return FChip; }
  int Count() const { return static_cast<int>(FPots[0].size()); }  // pots, 1 = main
  int Boards() const { return FRunTwice ? 2 : 1; }
  Amount Chips(int board, int pot) const;
  Amount Raked(int board, int pot) const;
  // Chips the seat put into the pot (before rake).
  Amount PutIn(int board, int pot, int seat) const;
  // The highest pot the seat may win, 0 for none.
  int Eligible(int seat) const;
  Amount Total() const;      // the chips in every pot, after rake
  Amount RakeTotal() const;  // the rake of every pot

 private:
  struct TPot {
    Amount Chips;
    Amount Raked;
    std::vector<Amount> PutIn;  // per seat
  };
  const TPot* Find(int board, int pot) const;
  TPot NewPot() const;
  Amount LayerSize(std::span<const TPotSeat> seats) const;

  Amount FChip;
  std::vector<int> FEligible;
  std::vector<TPot> FPots[2];
  bool FRunTwice = false;
};

}  // namespace q7
