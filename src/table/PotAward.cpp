/*
 * Decides the winners and shares of each pot on each board. AwardPots walks the pots from the
 * highest down and carries a pot's chips into the next lower one when no seat holding cards may
 * win it. EligibleFor picks the contenders and orders them clockwise from the odd-chip seat.
 * AwardOne applies the game's rule, with Best finding the top value. SplitChips divides each award
 * in whole smallest chips, the earliest seats taking the odd chips. TAwardContext bundles what one
 * board needs so the helpers share it without copying.
 */
#include "table/PotAward.h"

#include <algorithm>

#include "table/GameRules.h"

namespace q7 {
namespace {

// Seats in clockwise order from `start`.
std::vector<int> Clockwise(std::vector<int> seats, int start, int seatCount) {
  // Distance is the clockwise step count from start, so start itself sorts first: with nine seats
  // and start 7, seats 2, 8, 7 come out 7, 8, 2.
  const auto distance = [&](int s) { return ((s - start) % seatCount + seatCount) % seatCount; };
  std::sort(seats.begin(), seats.end(), [&](int a, int b) { return distance(a) < distance(b); });
  return seats;
}

// Holds references and a span only, so it must not outlive the AwardPots board iteration that
// builds it.
struct TAwardContext {
  const TPots& Pots;
  std::span<const bool> InHand;
  const std::vector<TSeatValues>& Values;
  const TAwardRules& Rules;
  int Board;
};

TSeatValues ValuesOf(const TAwardContext& c, int seat) {
  // A seat with no entry gets the TSeatValues defaults, High 0 and Low kNoLow.
  return seat < static_cast<int>(c.Values.size()) ? c.Values[static_cast<size_t>(seat)]
                                                  : TSeatValues{};
}

// The seats with the best value among `eligible` (low: smallest wins).
std::vector<int> Best(const TAwardContext& c, const std::vector<int>& eligible, bool low,
                      THandValue& best) {
  best = low ? kNoLow : 0;
  bool first = true;
  for (int s : eligible) {
    const THandValue v = low ? ValuesOf(c, s).Low : ValuesOf(c, s).High;
    // The first eligible seat seeds best, so the starting value matters only for an empty list.
    // Every seat tied at best is a winner.
    if (first || (low ? v < best : v > best)) best = v;
    first = false;
  }
  std::vector<int> winners;
  for (int s : eligible)
    if ((low ? ValuesOf(c, s).Low : ValuesOf(c, s).High) == best) winners.push_back(s);
  return winners;
}

TPotAward Award(const TAwardContext& c, int pot, TPotHalf half, Amount chips,
                const std::vector<int>& winners, THandValue value) {
  TPotAward award;
  award.Board = c.Board;
  award.Pot = pot;
  award.Half = half;
  award.Chips = chips;
  award.Value = value;
  award.Shares = SplitChips(chips, winners, c.Pots.SmallestChip());
  return award;
}

void AwardOne(const TAwardContext& c, int pot, Amount chips, const std::vector<int>& eligible,
              std::vector<TPotAward>& out) {
  // A lone contender wins without any comparison, and its award carries Value 0.
  if (eligible.size() == 1) {
    TPotAward award = Award(c, pot, phWhole, chips, eligible, 0);
    award.Uncontested = true;
    out.push_back(std::move(award));
    return;
  }
  THandValue best = 0;
  if (c.Rules.Razz) {
    const auto winners = Best(c, eligible, true, best);
    out.push_back(Award(c, pot, phWhole, chips, winners, best));
    return;
  }
  if (c.Rules.HiLo) {
    THandValue bestLow = kNoLow;
    const auto lowWinners = Best(c, eligible, true, bestLow);
    const auto highWinners = Best(c, eligible, false, best);
    // A best low still at kNoLow means nobody qualified, so the whole pot goes high and is marked
    // NoLow.
    if (bestLow >= kNoLow) {
      TPotAward award = Award(c, pot, phWhole, chips, highWinners, best);
      award.NoLow = true;
      out.push_back(std::move(award));
      return;
    }
    // The low half is rounded down to whole smallest chips and the high half takes the rest, so
    // the odd chip goes high: 5 chips of 1 split 3 high, 2 low.
    const Amount lowHalf = WholeChips(Amount::FromRaw(chips.Raw() / 2), c.Pots.SmallestChip());
    out.push_back(Award(c, pot, phHigh, chips - lowHalf, highWinners, best));
    out.push_back(Award(c, pot, phLow, lowHalf, lowWinners, bestLow));
    return;
  }
  const auto winners = Best(c, eligible, false, best);
  out.push_back(Award(c, pot, phWhole, chips, winners, best));
}

// Who may win pot n: the seats holding cards that reach it; when nobody
// does, every seat holding cards; when nobody holds cards, its contributors.
std::vector<int> EligibleFor(const TAwardContext& c, int pot, bool anyone) {
  std::vector<int> seats;
  const int count = c.Pots.SeatCount();
  for (int s = 0; s < count; ++s) {
    const bool holds = s < static_cast<int>(c.InHand.size()) && c.InHand[static_cast<size_t>(s)];
    // Without `anyone`, only holders whose highest eligible pot reaches this pot qualify.
    if (holds && (anyone || c.Pots.Eligible(s) >= pot)) seats.push_back(s);
  }
  if (seats.empty() && anyone)
    for (int s = 0; s < count; ++s)
      if (c.Pots.PutIn(c.Board, pot, s) > Amount()) seats.push_back(s);
  // Last resort so the chips still have an owner: the odd-chip seat, wrapped into range.
  if (seats.empty() && anyone) seats.push_back(c.Rules.OddChipStart % std::max(count, 1));
  return Clockwise(std::move(seats), c.Rules.OddChipStart, std::max(count, 1));
}

}  // namespace

std::vector<std::pair<int, Amount>> SplitChips(Amount chips, std::span<const int> winners,
                                               Amount smallestChip) {
  std::vector<std::pair<int, Amount>> shares;
  if (winners.empty()) return shares;
  const int64_t n = static_cast<int64_t>(winners.size());
  // A smallest chip of zero or less is treated as one raw unit.
  const Amount chip = smallestChip > Amount() ? smallestChip : Amount::FromRaw(1);
  const int64_t wholeChips = chips.Raw() / chip.Raw();
  const Amount each = chip * (wholeChips / n);
  // Example: 10 chips of 1 among 3 winners gives wholeChips 10, each 3 and oddChips 1, so the
  // shares are 4, 3, 3 in winner order.
  int64_t oddChips = wholeChips % n;
  // Anything below one smallest chip (never there when the bets were whole
  // chips) stays with the first winner, so no chip is lost.
  const Amount dust = chips - chip * wholeChips;
  for (int seat : winners) {
    Amount share = each;
    if (oddChips > 0) {
      share += chip;
      --oddChips;
    }
    shares.emplace_back(seat, share);
  }
  shares.front().second += dust;
  return shares;
}

std::vector<TPotAward> AwardPots(const TPots& pots, std::span<const bool> inHand,
                                 std::span<const std::vector<TSeatValues>> values,
                                 const TAwardRules& rules) {
  std::vector<TPotAward> out;
  // Boards without a value list use this empty one, so every seat gets the default values there.
  static const std::vector<TSeatValues> kNone;
  for (int board = 1; board <= pots.Boards(); ++board) {
    const auto& boardValues = board - 1 < static_cast<int>(values.size())
                                  ? values[static_cast<size_t>(board - 1)]
                                  : kNone;
    const TAwardContext c{pots, inHand, boardValues, rules, board};
    Amount carried;
    // Going from the last side pot down lets a pot that no holder may win pass its chips to the
    // next lower pot in the same loop.
    for (int pot = pots.Count(); pot >= 1; --pot) {
      const Amount chips = pots.Chips(board, pot) + carried;
      carried = Amount();
      if (chips <= Amount()) continue;
      std::vector<int> eligible = EligibleFor(c, pot, false);
      if (eligible.empty() && pot > 1) {
        carried = chips;
        continue;
      }
      // Pot 1 has nowhere to pass its chips, so it falls back to every seat holding cards, then to
      // contributors.
      if (eligible.empty()) eligible = EligibleFor(c, pot, true);
      AwardOne(c, pot, chips, eligible, out);
    }
  }
  return out;
}

}  // namespace q7
