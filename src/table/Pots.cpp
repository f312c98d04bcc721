/*
 * Keeps one hand's pots, per board, with each seat's contribution. Collect sweeps the bets in
 * layers sized by LayerSize. It opens a side pot once an all-in seat's pot is full, records what
 * each seat put in and the highest pot it may win, and returns unmatched chips. TakeRake
 * recomputes each board-1 pot's rake from its gross. RunTwice halves every pot onto a second
 * board, after which the accessors answer per board.
 */
#include "table/Pots.h"

#include <algorithm>

#include "table/GameRules.h"

namespace q7 {
namespace {

int CountWithBet(std::span<const TPotSeat> seats) {
  return static_cast<int>(std::count_if(seats.begin(), seats.end(),
                                        [](const TPotSeat& s) { return s.Bet > Amount(); }));
}

// Half of `amount` rounded down to whole chips.
Amount HalfDown(Amount amount, Amount chip) {
  return WholeChips(Amount::FromRaw(amount.Raw() / 2), chip);
}

}  // namespace

TRakeRule RakeRuleFor(std::span<const Amount> percents, std::span<const Amount> caps, int dealt) {
  // The entry index is dealt - 2, so two players dealt use entry 0; a missing entry leaves that
  // part zero, meaning no rake or no cap.
  const int index = dealt - 2;
  if (index < 0 || index > 8) return {};
  TRakeRule rule;
  if (index < static_cast<int>(percents.size())) rule.Percent = percents[index];
  if (index < static_cast<int>(caps.size())) rule.Cap = caps[index];
  return rule;
}

bool MayRake(bool firstRound, int playersHoldingCards) {
  // Later rounds may always rake; the first round may rake only while two or more players hold
  // cards.
  return !firstRound || playersHoldingCards >= 2;
}

TPots::TPots(int seatCount, Amount smallestChip)
    : FChip(smallestChip), FEligible(static_cast<size_t>(std::max(seatCount, 0)), 0) {
  // Starts with one empty main pot on board 1 and every seat eligible for no pot.
  FPots[0].push_back(NewPot());
}

TPots::TPot TPots::NewPot() const {
  TPot pot;
  // PutIn has one entry per seat so it can be indexed by seat directly.
  pot.PutIn.assign(FEligible.size(), Amount());
  return pot;
}

Amount TPots::LayerSize(std::span<const TPotSeat> seats) const {
  int liveWithBet = 0;
  Amount largestDead, smallestAllIn, smallest;
  for (const TPotSeat& s : seats) {
    if (s.Bet <= Amount()) continue;
    if (smallest.IsZero() || s.Bet < smallest) smallest = s.Bet;
    if (!s.InHand) {
      largestDead = std::max(largestDead, s.Bet);
      continue;
    }
    ++liveWithBet;
    if (s.AllIn && (smallestAllIn.IsZero() || s.Bet < smallestAllIn)) smallestAllIn = s.Bet;
  }
  // One live bet against folded players' bets: only the dead money is matched.
  if (liveWithBet == 1 && largestDead > Amount()) return largestDead;
  // With two or more live bets and an all-in among them, the smallest all-in bet caps the layer: A
  // all-in for 40 against B and C at 100 gives 40, then 60 each from B and C into a side pot.
  if (liveWithBet >= 2 && smallestAllIn > Amount()) return smallestAllIn;
  return smallest;
}

TCollectResult TPots::Collect(std::span<TPotSeat> seats) {
  TCollectResult result;
  const int count = std::min(static_cast<int>(seats.size()), SeatCount());
  // Seats beyond the pots' seat count are left untouched.
  seats = seats.first(static_cast<size_t>(count));
  // The loop stops with at most one seat still betting, and that seat's excess becomes the refund
  // below.
  while (CountWithBet(seats) >= 2) {
    // A pot capped by an all-in player who has nothing left in front of him
    // is closed: the next chips start a side pot.
    for (int s = 0; s < count; ++s) {
      // Eligibility equal to the pot count means the seat's pot is the newest. After the new pot
      // is added the test fails for that seat, and the break opens at most one pot per pass.
      if (seats[s].AllIn && seats[s].Bet.IsZero() && FEligible[s] == Count()) {
        FPots[0].push_back(NewPot());
        break;
      }
    }
    const Amount layer = LayerSize(seats);
    TPot& pot = FPots[0].back();
    TPotLayer moved;
    moved.Pot = Count();
    for (int s = 0; s < count; ++s) {
      if (seats[s].Bet <= Amount()) continue;
      const Amount part = std::min(layer, seats[s].Bet);
      seats[s].Bet -= part;
      pot.Chips += part;
      pot.PutIn[s] += part;
      // Every seat that adds to a layer becomes eligible up to this pot, folded seats included,
      // until the clean-up below resets them.
      FEligible[s] = Count();
      moved.Seats.emplace_back(s, part);
    }
    result.Layers.push_back(std::move(moved));
  }
  for (int s = 0; s < count; ++s) {
    if (seats[s].Bet > Amount()) result.Refunds.emplace_back(s, seats[s].Bet);
    seats[s].Bet = Amount();
    // Folded seats keep their PutIn chips in the pots but can win none of them.
    if (!seats[s].InHand) FEligible[s] = 0;
  }
  return result;
}

void TPots::AddDeadMoney(int seat, Amount chips) {
  // Out-of-range seats and amounts of zero or less are ignored, and eligibility is not changed.
  if (seat < 0 || seat >= SeatCount() || chips <= Amount()) return;
  TPot& pot = FPots[0].back();
  pot.Chips += chips;
  pot.PutIn[static_cast<size_t>(seat)] += chips;
}

std::vector<TRakeChange> TPots::TakeRake(const TRakeRule& rule) {
  std::vector<TRakeChange> changes;
  if (rule.Percent <= Amount()) return changes;
  Amount lower;
  for (int n = 0; n < Count(); ++n) {
    TPot& pot = FPots[0][static_cast<size_t>(n)];
    // Percent is a fixed-point Amount, hence the division by 100 * kScale; the 128-bit product
    // keeps Percent times gross from overflowing. Example: 5 % of a gross of 200 is a rake of 10.
    const __int128 gross = static_cast<__int128>(rule.Percent.Raw()) *
                           (pot.Chips + pot.Raked).Raw() / (100 * Amount::kScale);
    Amount rake = WholeChips(Amount::FromRaw(static_cast<int64_t>(gross)), FChip);
    // The cap counts the rake already taken from earlier pots (`lower`), so a pot may get only the
    // cap's remainder or nothing.
    if (rule.Cap > Amount() && lower + rake > rule.Cap) rake = std::max(rule.Cap - lower, Amount());
    if (rake != pot.Raked) {
      // The pot's chips move by the difference, so a higher rake takes chips out and a lower one
      // puts them back.
      pot.Chips += pot.Raked - rake;
      pot.Raked = rake;
      changes.push_back({n + 1, rake, pot.Chips});
    }
    lower += rake;
  }
  return changes;
}

void TPots::RunTwice() {
  if (FRunTwice) return;
  FRunTwice = true;
  FPots[1].clear();
  for (TPot& pot : FPots[0]) {
    TPot second = NewPot();
    // Example with a smallest chip of 1: a pot of 7 puts 3 on board 2 and leaves 4 on board 1.
    second.Chips = HalfDown(pot.Chips, FChip);
    second.Raked = HalfDown(pot.Raked, FChip);
    pot.Chips -= second.Chips;
    pot.Raked -= second.Raked;
    for (size_t s = 0; s < pot.PutIn.size(); ++s) {
      second.PutIn[s] = HalfDown(pot.PutIn[s], FChip);
      pot.PutIn[s] -= second.PutIn[s];
    }
    FPots[1].push_back(std::move(second));
  }
}

const TPots::TPot* TPots::Find(int board, int pot) const {
  // Boards and pots are numbered from 1; anything out of range gives null, and the accessors then
  // return zero.
  if (board < 1 || board > Boards() || pot < 1 || pot > Count()) return nullptr;
  return &FPots[board - 1][static_cast<size_t>(pot - 1)];
}

Amount TPots::Chips(int board, int pot) const {
  const TPot* p = Find(board, pot);
  return p ? p->Chips : Amount();
}

Amount TPots::Raked(int board, int pot) const {
  const TPot* p = Find(board, pot);
  return p ? p->Raked : Amount();
}

Amount TPots::PutIn(int board, int pot, int seat) const {
  const TPot* p = Find(board, pot);
  if (!p || seat < 0 || seat >= SeatCount()) return Amount();
  return p->PutIn[static_cast<size_t>(seat)];
}

int TPots::Eligible(int seat) const {
  return seat >= 0 && seat < SeatCount() ? FEligible[static_cast<size_t>(seat)] : 0;
}

Amount TPots::Total() const {
  Amount total;
  for (int b = 0; b < Boards(); ++b)
    for (const TPot& pot : FPots[b]) total += pot.Chips;
  return total;
}

Amount TPots::RakeTotal() const {
  Amount total;
  for (int b = 0; b < Boards(); ++b)
    for (const TPot& pot : FPots[b]) total += pot.Raked;
  return total;
}

}  // namespace q7
