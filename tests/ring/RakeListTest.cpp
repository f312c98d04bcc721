#include "ring/RakeList.h"

#include <gtest/gtest.h>

#include "core/AmountText.h"

namespace q7 {
namespace {

std::string Entries(const TRakeList& rake) {
  std::string text;
  for (Amount entry : rake) text += (text.empty() ? "" : " ") + AmountToStr(entry);
  return text;
}

TEST(RakeListTest, ReadingFillsNineEntriesFromTheLastItem) {
  struct TCase {
    const char* Text;
    const char* Entries;
  };
  const TCase cases[] = {
      {"5,4,3", "5 4 3 3 3 3 3 3 3"},      {"", "0 0 0 0 0 0 0 0 0"},
      {"  ", "0 0 0 0 0 0 0 0 0"},         {"2.5", "2.50 2.50 2.50 2.50 2.50 2.50 2.50 2.50 2.50"},
      {" 1 , 2 ,3 ", "1 2 3 3 3 3 3 3 3"}, {"1,2,3,4,5,6,7,8,9,10,11", "1 2 3 4 5 6 7 8 9"},
      {"1,x,3", "1 -1 3 3 3 3 3 3 3"},     {"5,,3", "5 -1 3 3 3 3 3 3 3"},
      {"1,", "1 -1 -1 -1 -1 -1 -1 -1 -1"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Entries(TextToRakeList(c.Text)), c.Entries) << c.Text;
}

TEST(RakeListTest, WritingDropsTrailingRepeats) {
  struct TCase {
    const char* Text;
    const char* Written;
  };
  const TCase cases[] = {
      {"5,4,3", "5,4,3"},
      {"2.5,2.5", "2.50"},
      {"0", "0"},
      {"", "0"},
      {"3,3,4", "3,3,4"},
      {"1,2,1", "1,2,1"},
      {"1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9"},
      {"7,7,7,7,7,7,7,7,8", "7,7,7,7,7,7,7,7,8"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(RakeListToText(TextToRakeList(c.Text)), c.Written) << c.Text;
  }
}

}  // namespace
}  // namespace q7
