#include "admin/GridLayout.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

const std::vector<TGridColumn> kColumns = {
    {"Player", "acctPlayer", false}, {"Balance", "acctBalance", true}, {"Email", "acctEmail", false}};

TEST(GridLayoutTest, StoredEntriesComeFirstAndTheRestFollowByRight) {
  const struct {
    std::vector<std::string> Stored;
    std::vector<std::string> Fields, Show, Widths;
  } cases[] = {
      // Nothing stored: every column, shown when readable.
      {{}, {"Player", "Balance", "Email"}, {"Yes", "Yes", "No"}, {"125", "125", "125"}},
      // Order, show and width as stored; a missing width is 125.
      {{"Email|Yes|80", "Player|No"}, {"Email", "Player", "Balance"}, {"Yes", "No", "Yes"}, {"80", "125", "125"}},
      // Unknown names and repeats are dropped; a bad width is 125.
      {{"Nope|Yes|10", "balance|Yes|abc", "Balance|No|5"}, {"Balance", "Player", "Email"}, {"Yes", "Yes", "No"},
       {"125", "125", "125"}},
  };
  for (const auto& c : cases) {
    const TGridLayout layout =
        BuildGridLayout(c.Stored, kColumns, [](std::string_view key) { return key != "acctEmail"; });
    EXPECT_EQ(layout.Fields, c.Fields);
    EXPECT_EQ(layout.Show, c.Show);
    EXPECT_EQ(layout.Widths, c.Widths);
  }
  const TGridLayout layout = BuildGridLayout({}, kColumns, {});
  EXPECT_EQ(layout.Numbers, (std::vector<std::string>{"No", "Yes", "No"}));
}

}  // namespace
}  // namespace q7
