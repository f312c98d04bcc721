/*
 * Computes a tournament run's prize pool and the prize of each paid place from a TPrizeInput.
 * ComputePrizes builds the pool from paying entries and rebuys and adds the bonus. When a payout
 * range matches the entrant count, it splits the pool into whole prize units by each item's
 * percent. Units left over from rounding go out one at a time, starting at first place. It also
 * counts how many top places share the first prize for an automatic chop. RoundDiv does all the
 * rounding, with 128-bit intermediates.
 */
#include "tournaments/TourneyPrizes.h"

#include <algorithm>

namespace q7 {
namespace {

using i128 = __int128;

// num / den rounded to the nearest integer, halves to even; den > 0.
int64_t RoundDiv(i128 num, i128 den) {
  // The magnitude is rounded and the sign put back, so negatives round like positives: -5/2 gives
  // -2 (2.5 to even) and -7/2 gives -4.
  const bool negative = num < 0;
  if (negative) num = -num;
  i128 q = num / den;
  const i128 r2 = (num % den) * 2;
  if (r2 > den || (r2 == den && (q % 2) != 0)) ++q;
  return static_cast<int64_t>(negative ? -q : q);
}

}  // namespace

Amount TPrizeResult::Prize(int place) const {
  if (place < 1 || place > static_cast<int>(Prizes.size())) return Amount();
  return Prizes[static_cast<size_t>(place - 1)];
}

TPrizeResult ComputePrizes(const TPrizeInput& in) {
  TPrizeResult out;
  const int64_t n = in.PayingEntrants;
  // Free-ticket entries add nothing to the pool but still count in n for the range choice and for
  // a "Yes" bonus; the count of paying entries never drops below 0.
  const int64_t paying = std::max<int64_t>(0, n - in.FreeTickets);
  out.Pool = Amount::FromRaw((in.BuyIn - in.Bounty).Raw() * paying +
                             in.RebuyCost.Raw() * in.RebuysAndAddOns);
  // "Yes" multiplies the bonus by the entrants. "Min" tops the pool up to the bonus, e.g. a bonus
  // of 500 on a pool of 300 adds 200. Any other value adds the bonus as it is.
  if (in.MultiplyBonus == "Yes") {
    out.NetBonus = Amount::FromRaw(in.PrizeBonus.Raw() * n);
  } else if (in.MultiplyBonus == "Min") {
    out.NetBonus = in.PrizeBonus > out.Pool ? in.PrizeBonus - out.Pool : Amount();
  } else {
    out.NetBonus = in.PrizeBonus;
  }
  out.Pool += out.NetBonus;
  // Every prize is a whole multiple of unit raw amounts; a MinPrize of zero or less falls back to
  // 1.
  const int64_t unit = std::max<int64_t>(1, in.MinPrize.Raw());
  const bool positive = out.Pool > Amount();
  if (positive) {
    out.Prizes = {out.Pool};
    out.PrizePlaces = 1;
  }
  const TPayoutRange* range = ChoosePayoutRange(in.Ranges, static_cast<int>(n));
  if (range && positive) {
    out.Prizes.clear();
    out.PrizePlaces = 0;
    // left counts the units not yet handed out; each item's amount is cut to it, so the prizes
    // never add up to more than the pool.
    int64_t left = RoundDiv(out.Pool.Raw(), unit);
    for (const TPayoutItem& item : range->Items) {
      // Pool / unit x percent / 100, the percent itself carrying 4 decimals.
      int64_t amount = RoundDiv(static_cast<i128>(out.Pool.Raw()) * item.Percent.Raw(),
                                static_cast<i128>(unit) * 100 * Amount::FromUnits(1).Raw());
      amount = std::clamp<int64_t>(amount, 0, left);
      for (int k = 0; k < item.Places && out.PrizePlaces < kMaxPayoutPlaces; ++k) {
        amount = std::min(amount, left);
        left -= amount;
        ++out.PrizePlaces;
        out.Prizes.push_back(Amount::FromRaw(amount * unit));
      }
    }
    if (in.AutoChop != "No") {
      if (out.PrizePlaces >= 2) {
        while (out.ChopCount < out.PrizePlaces &&
               out.Prizes[static_cast<size_t>(out.ChopCount)] == out.Prizes.front())
          ++out.ChopCount;
      }
    }
    if (out.Prizes.empty()) out.Prizes.push_back(Amount());
    const size_t places = std::max<size_t>(1, static_cast<size_t>(out.PrizePlaces));
    // Units left after rounding go one each from first place round the paid places, e.g. 2
    // leftover units over 3 places add one unit to places 1 and 2.
    for (size_t i = 0; left > 0; i = (i + 1) % places, --left)
      out.Prizes[i] += Amount::FromRaw(unit);
  } else if (in.AutoChop != "No" && !positive && !in.PayoutTickets.empty()) {
    while (out.ChopCount < static_cast<int>(in.PayoutTickets.size()) &&
           in.PayoutTickets[static_cast<size_t>(out.ChopCount)] == in.PayoutTickets.front())
      ++out.ChopCount;
  }
  // Only first place holding the first prize is no chop, so a count of 1 becomes 0.
  if (out.ChopCount == 1) out.ChopCount = 0;
  if (out.PrizePlaces == 0 && !out.Prizes.empty() && out.Prizes.front() > Amount())
    out.PrizePlaces = 1;
  // An empty or negative pool pays nothing, whatever the branches above set.
  if (!positive) {
    out.PrizePlaces = 0;
    out.Prizes.clear();
  }
  return out;
}

}  // namespace q7
