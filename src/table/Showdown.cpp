/*
 * Decides at the end of a hand who shows cards and in what order, and whether the hand is an
 * all-in showdown; both read the same per-seat flags and pot eligibility.
 */
#include "table/Showdown.h"

namespace q7 {

bool AllInShowdown(std::span<const TShowdownSeat> seats) {
  int holding = 0, withChips = 0;
  for (const TShowdownSeat& s : seats) {
    if (!s.InHand) continue;
    ++holding;
    if (s.HasChips) ++withChips;
  }
  return holding >= 2 && withChips <= 1;
}

TShowdownPlan PlanShowdown(std::span<const TShowdownSeat> seats, int pots, int lastAggressor,
                           int firstToAct) {
  TShowdownPlan plan;
  const int count = static_cast<int>(seats.size());
  // With no seats there is nothing to plan, and the modulo by count below would divide by zero.
  if (count == 0) return plan;
  // The loop stops at the first pot with two or more contenders.
  for (int pot = 1; pot <= pots && !plan.Contested; ++pot) {
    int contenders = 0;
    for (const TShowdownSeat& s : seats)
      if (s.InHand && s.Eligible >= pot) ++contenders;
    plan.Contested = contenders >= 2;
  }
  const bool aggressorShows =
      lastAggressor >= 0 && lastAggressor < count && seats[lastAggressor].InHand;
  // A missing or folded aggressor makes the walk start at firstToAct, wrapped into range even when
  // negative.
  const int start = aggressorShows ? lastAggressor : ((firstToAct % count) + count) % count;
  for (int step = 0; step < count; ++step) {
    const int seat = (start + step) % count;
    if (!seats[seat].InHand) continue;
    // When no pot is contested nobody shows; holders who have not chosen yet are offered the
    // choice instead.
    if (plan.Contested)
      plan.ShowOrder.push_back(seat);
    else if (!seats[seat].Chose)
      plan.Offered.push_back(seat);
  }
  return plan;
}

}  // namespace q7
