// The prize pool and the places' prizes: bounties, rebuys, the three bonus
// rules, rounding to the prize unit with the leftover to the top places,
// the chop count, and the default structure from 2 to 1,000 entrants.
#include "tournaments/TourneyPrizes.h"

#include <gtest/gtest.h>

#include "core/AmountText.h"
#include "tournaments/TrnyPickLists.h"

namespace q7 {
namespace {

// Whole units of the primary amount.
Amount A(int64_t units) {
  return Amount::FromUnits(units);
}
// Cents(2500) is 25 units, as the pool of 100 from four such entries shows.
Amount Cents(int64_t cents) {
  return Amount::FromRaw(cents * 100);
}

// The prizes as amount texts joined by single blanks; the text is empty when there are none.
std::string Prizes(const TPrizeResult& r) {
  std::string text;
  for (const Amount& p : r.Prizes) text += (text.empty() ? "" : " ") + AmountToStr(p);
  return text;
}

// Fields go in order: buy-in, bounty, rebuy price, bonus, bonus rule, chop rule, prize unit,
// entrants, free entries, rebuys, ranges and tickets. For example, the first case gives 9×(10−2) +
// 2×10 = 92. A Min bonus tops 6×10 = 60 up to 100, a net bonus of 40. A Yes bonus gives 4×10 + 4×5
// = 60. For 33.33×3 = 99.99, the last cent goes to first place.
TEST(TourneyPrizesTest, PoolBonusAndPlaces) {
  struct TCase {
    const char* Name;
    TPrizeInput In;
    const char* Pool;
    const char* NetBonus;
    const char* Prizes;
    int Places;
  } cases[] = {
      {"bounties come off the buy-in, rebuys add",
       {A(10), A(2), A(10), A(0), "No", "No", Cents(1), 9, 0, 2, {}, {}}, "92", "0", "92", 1},
      {"a Min bonus tops the pool up",
       {A(10), A(0), A(0), A(100), "Min", "No", Cents(1), 6, 0, 0, {}, {}}, "100", "40", "100",
       1},
      {"a Min bonus below the pool adds nothing",
       {A(20), A(0), A(0), A(100), "Min", "No", Cents(1), 6, 0, 0, {}, {}}, "120", "0", "120",
       1},
      {"a Yes bonus counts every paying entrant",
       {A(10), A(0), A(0), A(5), "Yes", "No", Cents(1), 4, 0, 0, {}, {}}, "60", "20", "60", 1},
      {"a plain bonus is added once",
       {A(10), A(0), A(0), A(5), "No", "No", Cents(1), 4, 0, 0, {}, {}}, "45", "5", "45", 1},
      {"free ticket entries put nothing in",
       {A(10), A(0), A(0), A(0), "No", "No", Cents(1), 4, 1, 0, {}, {}}, "30", "0", "30", 1},
      {"fractions split 65/35",
       {A(0), A(0), A(0), A(100), "No", "No", Cents(1), 6, 0, 0,
        ReadPayoutRanges("5-7, 65.00, 35.00"), {}},
       "100", "100", "65 35", 2},
      {"the unassigned cent goes to the first place",
       {Cents(2500), A(0), A(0), A(0), "No", "No", Cents(1), 4, 0, 0,
        ReadPayoutRanges("2-9, 33.33, 33.33, 33.33"), {}},
       "100", "0", "33.34 33.33 33.33", 3},
      {"whole chips without fractions: the leftover goes round the places",
       {A(25), A(0), A(0), A(0), "No", "No", A(1), 4, 0, 0,
        ReadPayoutRanges("2-9, 33.00x3"), {}},
       "100", "0", "34 33 33", 3},
      {"no pool pays nobody",
       {A(0), A(0), A(0), A(0), "No", "No", Cents(1), 4, 0, 0,
        ReadPayoutRanges("2-9, 65.00, 35.00"), {}},
       "0", "0", "", 0},
  };
  // SCOPED_TRACE names the failing case in every assertion that fails inside the loop.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPrizeResult r = ComputePrizes(c.In);
    EXPECT_EQ(AmountToStr(r.Pool), c.Pool);
    EXPECT_EQ(AmountToStr(r.NetBonus), c.NetBonus);
    EXPECT_EQ(Prizes(r), c.Prizes);
    EXPECT_EQ(r.PrizePlaces, c.Places);
  }
}

// Under "Equal", the leading equal payouts 30, 30 and 30 make a count of 3, and the fourth payout
// of 10 stops the run.
TEST(TourneyPrizesTest, ChopCountOfEqualLeadingPrizes) {
  TPrizeInput in{A(10), A(0), A(0), A(0), "No", "Equal", Cents(1), 6, 0, 0,
                 ReadPayoutRanges("2-9, 30.00, 30.00, 30.00, 10.00"), {}};
  EXPECT_EQ(ComputePrizes(in).ChopCount, 3);
  in.AutoChop = "No";
  EXPECT_EQ(ComputePrizes(in).ChopCount, 0);
  in.AutoChop = "50/50";
  in.Ranges = ReadPayoutRanges("2-9, 60.00, 40.00");
  EXPECT_EQ(ComputePrizes(in).ChopCount, 0);  // a count of 1 is none
  // Without a pool the leading equal payout tickets count.
  in.BuyIn = A(0);
  // With a zero buy-in there is no pool, so the two leading "Seat" tickets give the count of 2.
  in.PayoutTickets = {"Seat", "Seat", "Gold"};
  EXPECT_EQ(ComputePrizes(in).ChopCount, 2);
}

// Every entrant count of the default structure pays out the whole pool,
// to as many places as its range names.
TEST(TourneyPrizesTest, TheDefaultStructurePaysThePoolExactlyFrom2To1000Entrants) {
  // A pool of 10.99 per entrant leaves odd cents at most sizes, which tests the rounding at every
  // entrant count.
  const std::vector<TPayoutRange> ranges = ReadPayoutRanges(kTrnyDefaultPayout);
  for (int n = 2; n <= 1000; ++n) {
    SCOPED_TRACE(n);
    TPrizeInput in{Cents(1099), A(0), A(0), A(0), "No", "No", Cents(1), n, 0, 0, ranges, {}};
    const TPrizeResult r = ComputePrizes(in);
    Amount total;
    for (const Amount& p : r.Prizes) total += p;
    // Rounding must neither lose nor create a cent.
    ASSERT_EQ(total, r.Pool);
    const TPayoutRange* range = ChoosePayoutRange(ranges, n);
    ASSERT_NE(range, nullptr);
    int places = 0;
    for (const TPayoutItem& item : range->Items) places += item.Places;
    ASSERT_EQ(r.PrizePlaces, places);
    // Prizes never rise as the places go down.
    for (size_t i = 1; i < r.Prizes.size(); ++i) ASSERT_LE(r.Prizes[i], r.Prizes[i - 1]);
  }
}

}  // namespace
}  // namespace q7
