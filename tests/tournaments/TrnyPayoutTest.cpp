/*
 * Checks payout structure texts. ReadPayoutRanges splits '|'-separated ranges of entrant counts,
 * each followed by percent items with an optional place count. IsPayoutStructure judges the same
 * text strictly, and ChoosePayoutRange picks the range that applies to a given number of entrants.
 */
#include "tournaments/TrnyPayout.h"

#include <gtest/gtest.h>

#include "tournaments/TrnyPickLists.h"

namespace q7 {
namespace {

TEST(TrnyPayoutTest, ReadingTheDefaultStructure) {
  const std::vector<TPayoutRange> ranges = ReadPayoutRanges(kTrnyDefaultPayout);
  ASSERT_EQ(ranges.size(), 11u);
  EXPECT_EQ(ranges[0].Low, 2);
  EXPECT_EQ(ranges[0].High, 4);
  ASSERT_EQ(ranges[0].Items.size(), 1u);
  EXPECT_EQ(ranges[0].Items[0].Percent, Amount::FromUnits(100));
  const TPayoutRange& last = ranges.back();
  EXPECT_EQ(last.Low, 701);
  EXPECT_EQ(last.High, 1000);
  // Ten single places, then 10, 20, 30 and 30 places: 100 paid places.
  int places = 0;
  Amount total;
  for (const TPayoutItem& item : last.Items) {
    places += item.Places;
    // Percent times places, added in raw units, must come to exactly 100 percent. At 10000 raw per
    // unit, item 10 pays 0.55 percent to each of 10 places, which is 5.5 percent in all.
    total += Amount::FromRaw(item.Percent.Raw() * item.Places);
  }
  EXPECT_EQ(places, 100);
  EXPECT_EQ(total, Amount::FromUnits(100));
  EXPECT_EQ(last.Items[10].Percent, Amount::FromRaw(5500));
  EXPECT_EQ(last.Items[10].Places, 10);
}

TEST(TrnyPayoutTest, OddItems) {
  const std::vector<TPayoutRange> ranges =
      ReadPayoutRanges(" 5 , 60, 40 | x-9, abc, 1.5x, 2x-3, 1x99999999");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].Low, 5);
  // A single number with no dash makes a range of one entrant count.
  EXPECT_EQ(ranges[0].High, 5);
  EXPECT_EQ(ranges[1].Low, 0);
  // An unreadable low bound reads as 0, and the high bound 9 is kept.
  EXPECT_EQ(ranges[1].High, 9);
  EXPECT_EQ(ranges[1].Items[0].Percent, Amount());
  // The items are abc, 1.5x, 2x-3 and 1x99999999. An unreadable percent gives a zero Amount, and
  // nothing after the x counts as one place. A count of -3 reads as no places, and a huge count is
  // capped at kMaxPayoutPlaces.
  EXPECT_EQ(ranges[1].Items[1].Places, 1);
  EXPECT_EQ(ranges[1].Items[2].Places, 0);
  EXPECT_EQ(ranges[1].Items[3].Places, kMaxPayoutPlaces);
  EXPECT_TRUE(ReadPayoutRanges(" ").empty());
}

TEST(TrnyPayoutTest, WellFormedStructures) {
  const std::pair<const char*, bool> cases[] = {
      {kTrnyDefaultPayout, true},   {"2-4, 100.00", true},
      {" 5 ,60, 40 ", true},        {"2-4,100|5-9,50,0.50x20, 5X2", true},
      {"", false},                  {"2-4", false},
      {"2-4,", false},              {"4-2,100", false},
      {"0-4,100", false},           {"a-4,100", false},
      {"2-4,abc", false},           {"2-4,-5", false},
      {"2-4,1x0", false},           {"2-4,1x", false},
      {"2-4,100|", false},          {"2-4,100||5-7,100", false},
  };
  // Each range needs a low of at least 1, a low not above its high, and at least one item. Each
  // item is a non-negative number, optionally followed by x or X and a count of at least 1. A
  // trailing or doubled '|' makes an empty range and fails.
  for (const auto& [structure, valid] : cases)
    EXPECT_EQ(IsPayoutStructure(structure), valid) << structure;
}

TEST(TrnyPayoutTest, ChoosingARange) {
  const std::vector<TPayoutRange> ranges = ReadPayoutRanges("2-4, 100|5-7, 65, 35|10-20, 50, 50");
  struct TCase {
    int Entrants;
    int Low;  // of the range chosen, 0 for none
  };
  const TCase cases[] = {{1, 0}, {2, 2}, {4, 2},   {5, 5},   {7, 5},
                         {8, 5}, {9, 5}, {10, 10}, {20, 10}, {500, 10}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Entrants);
    // The chosen range is the last one whose low bound the entrants reach. So 8 and 9 fall in the
    // gap after 5-7 and still get it, and 500 gets 10-20 although it is above that range's high.
    // One entrant reaches no range and gets a null pointer.
    const TPayoutRange* range = ChoosePayoutRange(ranges, c.Entrants);
    EXPECT_EQ(range ? range->Low : 0, c.Low);
  }
}

}  // namespace
}  // namespace q7
