/*
 * Checks the blind schedule helpers: ReadBlindLevels turns comma-separated levels of
 * slash-separated numbers into TBlindLevel values, BlindLevelAt picks a level by its number, and
 * EveryLevelHasAnte and IsBlindSchedule judge a schedule text.
 */
#include "tournaments/TrnyBlinds.h"

#include <gtest/gtest.h>

#include "tournaments/TrnyPickLists.h"

namespace q7 {
namespace {

TEST(TrnyBlindsTest, ReadingLevels) {
  // Blanks around numbers and separators are skipped when reading.
  EXPECT_EQ(ReadBlindLevels(" 10 / 20 / 0 ,15/30/5"),
            (std::vector<TBlindLevel>{{10, 20, 0}, {15, 30, 5}}));
  // An empty text still gives one level, 1/2 with no ante, so callers get a usable list.
  EXPECT_EQ(ReadBlindLevels(""), (std::vector<TBlindLevel>{{1, 2, 0}}));
  EXPECT_EQ(ReadBlindLevels("5/10"), (std::vector<TBlindLevel>{{5, 0, 10}}));
  // An unreadable field reads as 0 instead of rejecting the whole text.
  EXPECT_EQ(ReadBlindLevels("x/20/1/2"), (std::vector<TBlindLevel>{{0, 20, 0}}));
  const std::vector<TBlindLevel> levels = ReadBlindLevels(kTrnyDefaultBlinds);
  ASSERT_EQ(levels.size(), 30u);
  EXPECT_EQ(levels[6], (TBlindLevel{100, 200, 25}));
  // Level numbers start at 1, and a number past the last level returns the last one, so 30 and 31
  // both give 125000/250000/12500.
  EXPECT_EQ(BlindLevelAt(levels, 1), (TBlindLevel{10, 20, 0}));
  EXPECT_EQ(BlindLevelAt(levels, 30), (TBlindLevel{125000, 250000, 12500}));
  EXPECT_EQ(BlindLevelAt(levels, 31), (TBlindLevel{125000, 250000, 12500}));
}

TEST(TrnyBlindsTest, AntesAtEveryLevel) {
  EXPECT_FALSE(EveryLevelHasAnte(kTrnyDefaultBlinds));
  EXPECT_FALSE(EveryLevelHasAnte(" "));
  // An empty ante field counts as no ante, and one such level makes the whole answer false.
  EXPECT_FALSE(EveryLevelHasAnte("10/20/5, 20/40/"));
  EXPECT_TRUE(EveryLevelHasAnte("10/20/5, 20/40/10"));
}

TEST(TrnyBlindsTest, WellFormedSchedules) {
  const std::pair<const char*, bool> cases[] = {
      {kTrnyDefaultBlinds, true},  {" 10 / 20 / 0 ,15/30/5", true},
      {"0/0/0", true},             {"", false},
      {" , ", false},              {"10/20", false},
      {"10/20/0/5", false},        {"10/20/x", false},
      {"10/-20/0", false},         {"10/+20/0", false},
      {"10/20/0,", false},         {"1.5/3/0", false},
      {"99999999999999999999/1/0", false},
  };
  // Reading is lenient, but IsBlindSchedule wants exactly three unsigned whole numbers per entry.
  // Blanks around fields pass, and so do zeros. A sign, a decimal point, a fourth field, a
  // trailing comma or a 20-digit number each fail.
  for (const auto& [schedule, valid] : cases) EXPECT_EQ(IsBlindSchedule(schedule), valid) << schedule;
}

}  // namespace
}  // namespace q7
