#pragma once
// The prize pool of a tournament run and the prize of every paid place,
// recomputed on the start, every late entry, rebuy, add-on and no-show
// removal. Pure integer arithmetic on Amounts (rounding to the nearest
// prize unit, halves to even); any thread.
#include <string>
#include <vector>

#include "core/Amount.h"
#include "tournaments/TrnyPayout.h"

namespace q7 {

struct TPrizeInput {
  Amount BuyIn, Bounty, RebuyCost, PrizeBonus;
  std::string MultiplyBonus = "No";  // "Yes", "No" or "Min"
  std::string AutoChop = "No";
  Amount MinPrize = Amount::FromRaw(100);  // the prize unit
  int PayingEntrants = 0;                  // entrants - no-shows
  int FreeTickets = 0;                     // entries on a ticket that does not fund the pool
  int RebuysAndAddOns = 0;
  std::vector<TPayoutRange> Ranges;
  std::vector<std::string> PayoutTickets;  // by place, trimmed
};

struct TPrizeResult {
  Amount Pool;
  Amount NetBonus;
  std::vector<Amount> Prizes;  // place 1 first; the size is the number of places set
  int PrizePlaces = 0;
  int ChopCount = 0;
  // The prize of `place` (1 for the first); 0 beyond the paid places.
  Amount Prize(int place) const;
};

TPrizeResult ComputePrizes(const TPrizeInput& in);

}  // namespace q7
