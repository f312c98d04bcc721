// The player connections grid: column keys and the texts of one session.
#include <gtest/gtest.h>

#include "accounts/ConnSettings.h"

namespace q7::test {
namespace {

// ColumnName gives a fixed name per index and "" past the last one (index 12 here). Every Column
// value stays empty until LoadFrom runs.
TEST(ConnSettingsTest, ColumnsAndTheirTexts) {
  TConnSettings columns;
  EXPECT_STREQ(TConnSettings::ColumnName(0), "SessionID");
  EXPECT_STREQ(TConnSettings::ColumnName(11), "PacketsOut");
  EXPECT_STREQ(TConnSettings::ColumnName(12), "");
  EXPECT_EQ(columns.Column(3).AdminKey, "connLanguage");
  EXPECT_TRUE(columns.Column(3).isNum());
  EXPECT_FALSE(columns.Column(7).isNum());
  for (int i = 0; i < TConnSettings::kColumnCount; ++i) EXPECT_EQ(columns.Column(i).Value, "");

  TConnValues v;
  v.SessionID = "17";
  v.Player = "bob";
  v.Language = 2;
  v.Created = {2026, 3, 1, 18, 5, 9};
  v.PacketsIn = 5'000'000'000;
  // LoadFrom writes each field as text. Dates become "YYYY-MM-DD HH:MM" without seconds, and an
  // unset date gives zeros. An unset counter gives "0", and a counter past 32 bits is written in
  // full.
  columns.LoadFrom(v);
  EXPECT_EQ(columns.ID.Value, "17");
  EXPECT_EQ(columns.Language.Value, "2");
  EXPECT_EQ(columns.Created.Value, "2026-03-01 18:05");
  EXPECT_EQ(columns.LoggedIn.Value, "0000-00-00 00:00");
  EXPECT_EQ(columns.PacketsIn.Value, "5000000000");
  EXPECT_EQ(columns.PacketsOut.Value, "0");
}

}  // namespace
}  // namespace q7::test
