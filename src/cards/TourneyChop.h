#pragma once
// The shares of an ICM chop at a tournament's final table: what each of the
// players still in receives instead of a place prize when they all agree to
// end the tournament. Each share is the player's ICM expectation
// (IcmEquity.h) of the unpaid prizes, rounded to the tournament's prize unit;
// the chip leader's share is what is left, so the shares add up exactly to
// the prizes shared. Pure; any thread.
//
// A caller (the tournament's chop calculation) passes the seated players'
// stacks in seat order and reads back, leader first, each player's position
// in that list with his share:
//
//   TChopPlan plan = CalcChopShares(stacks, prizes, minPrize);
//   if (!plan.Error.empty()) { log it; play on; }
//   for (const TChopShare& s : plan.Shares) players[s.Index].ICMShare = s.Share;
#include <cstdint>
#include <span>
#include <vector>

#include "core/Amount.h"
#include "core/ErrorText.h"

namespace q7 {

struct TChopShare {
  int Index = 0;      // the player's position in the stacks passed in
  int64_t Chips = 0;  // his stack
  Amount Share;       // what he is paid
};

struct TChopPlan {
  TErrorText Error;                // empty on success; nothing else is set otherwise
  std::vector<TChopShare> Shares;  // largest stack first; equal stacks keep the callers' order
  std::vector<Amount> Payouts;     // the prizes shared: places 1 to k, k = min(places, players)
  Amount Total;                    // their sum, which the shares add up to exactly
};

// `stacks`: the players' chips (2 to 10 players, each above 0). `prizes`:
// the prize of every paid place from first place down (at least one). Only
// the first min(places, players) prizes are shared. `minPrize`: the prize
// unit (0.01 or 1 of the currency; any unit above 0 works): every share but
// the chip leader's is a whole number of units.
//
// Rounding the other shares to the nearest unit can leave the leader less
// than nothing when the prizes are only a few units; then every share is
// instead its expectation rounded down, and the units left over go one each
// to the largest remainders (the leader first among equal ones), so nobody's
// share is below 0 and each is within one unit of his expectation.
[[nodiscard]] TChopPlan CalcChopShares(std::span<const int64_t> stacks,
                                       std::span<const Amount> prizes, Amount minPrize);

}  // namespace q7
