/*
 * Checks how TLangVar turns stored custom texts into shown texts. Blank or whitespace-only texts
 * show the default, the exact %blank% marker shows as empty, and Value with true returns the raw
 * stored text. Indexes outside columns 0 to 5 read the default and ignore writes, and an entry
 * with an empty key is a caption.
 */
#include "language/LangVar.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(LangVarTest, PlayersSeeTheDefaultForBlankAndNothingForTheBlankMarker) {
  struct TCase {
    const char* Custom;
    const char* Shown;
  };
  const TCase cases[] = {
      {"", "Fold"},
      {"   ", "Fold"},
      {"\t\r\n ", "Fold"},
      {"%blank%", ""},
      {"  %blank% ", ""},
      {"%BLANK%", "%BLANK%"},    // the marker is exact
      {" Passen ", " Passen "},  // untrimmed
      {"%blank% x", "%blank% x"},
  };
  for (const TCase& c : cases) {
    // Every case gets a fresh variable, so column 3 holds only that case's text.
    TLangVar var("TableButtonFold", "Fold", "Fold button", "", true);
    var.SetValue(3, c.Custom);
    EXPECT_EQ(var.Value(3), c.Shown) << '"' << c.Custom << '"';
    EXPECT_EQ(var.Value(3, true), c.Custom);
    EXPECT_EQ(var.Values()[3], c.Shown);
    // Values lists the shown text of every column. Column 1 was never set, so it shows the
    // default.
    EXPECT_EQ(var.Values()[1], "Fold");
  }
}

TEST(LangVarTest, IndexesOutsideTheColumnsReadTheDefaultAndAreNotWritten) {
  TLangVar var("GameYes", "Yes", "Yes word", "", true);
  for (int i = 1; i <= 5; ++i) var.SetValue(i, "Ja" + std::to_string(i));
  // Column 6 and -1 lie outside the columns, so these writes are dropped.
  var.SetValue(6, "six");
  var.SetValue(-1, "minus");
  for (int index : {-1, 0, 6, 100}) {
    EXPECT_EQ(var.Value(index), "Yes") << index;
    // Out-of-range indexes give the default even when asking for the raw text.
    EXPECT_EQ(var.Value(index, true), "Yes") << index;
  }
  EXPECT_EQ(var.Value(5), "Ja5");
  var.SetValue(0, "Yes!");
  EXPECT_EQ(var.Value(0), "Yes!");
  var.SetValue(2, "");
  // The fallback reads column 0 at call time, so it sees "Yes!" rather than the constructor's
  // default.
  EXPECT_EQ(var.Value(2), "Yes!");  // falls back to the changed default
}

TEST(LangVarTest, CaptionEntriesHaveNoKey) {
  TLangVar caption("", "", "Dealer Chat", "These are Dealer and System messages", false);
  EXPECT_TRUE(caption.IsCaption());
  EXPECT_EQ(caption.GetDesc(), "Dealer Chat");
  EXPECT_FALSE(caption.GetSend());
  TLangVar text("DealerPot", "Pot", "Pot name", "", false);
  EXPECT_FALSE(text.IsCaption());
  EXPECT_EQ(text.GetKey(), "DealerPot");
}

}  // namespace
}  // namespace q7
