/*
 * Checks the property records and their type names. PropTypeName and EditTypeName map each enum
 * value by position to a fixed name, and any value past the last to "?". The record constructors
 * fill their fields, and isNum tells the number types apart.
 */
#include "settings/PropRecord.h"

#include <gtest/gtest.h>

#include "settings/EditType.h"

namespace q7 {
namespace {

TEST(PropTypeTest, AdminConsoleNames) {
  const char* names[] = {"ptStr",  "ptMemo",   "ptInt",    "ptCur",   "ptPick", "ptMix",  "ptDate",
                         "ptRake", "ptBlinds", "ptPayout", "ptColor", "ptHash", "ptFile", "ptAP"};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(PropTypeName(static_cast<TPropType>(i)), names[i]);
  // The 14 names follow the enum order 0 to 13; both the value just past the end and a far-off 255
  // give "?".
  EXPECT_EQ(PropTypeName(static_cast<TPropType>(14)), "?");
  EXPECT_EQ(PropTypeName(static_cast<TPropType>(255)), "?");
}

TEST(EditTypeTest, AdminConsoleWords) {
  const char* words[] = {"Bool", "Color",  "Currency", "File", "Folder", "Graphic", "Hash",
                         "Key",  "Lookup", "Memo",     "None", "Pick",   "Text"};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(EditTypeName(static_cast<TEditType>(i)), words[i]);
  EXPECT_EQ(EditTypeName(static_cast<TEditType>(13)), "?");
}

TEST(PropRecordTest, CreationOrderAndStartingValues) {
  TAcctProp prop(ptPick, "acctGender", "Gender", "Unspecified", "Male|Female|Unspecified",
                 "The player's gender.");
  EXPECT_EQ(prop.PropType, ptPick);
  EXPECT_EQ(prop.AdminKey, "acctGender");
  EXPECT_EQ(prop.PropLabel, "Gender");
  EXPECT_EQ(prop.Default, "Unspecified");
  // Value starts as a copy of Default.
  EXPECT_EQ(prop.Value, "Unspecified");
  EXPECT_EQ(prop.PickList, "Male|Female|Unspecified");
  EXPECT_EQ(prop.Help, "The player's gender.");
  // The edit and API fields start off and empty whatever the constructor arguments are.
  EXPECT_FALSE(prop.canEdit);
  EXPECT_FALSE(prop.apiInclude);
  EXPECT_EQ(prop.apiList, "");

  // The two-argument form leaves Value empty.
  TConnProp conn(ptInt, "connPort");
  EXPECT_EQ(conn.AdminKey, "connPort");
  EXPECT_EQ(conn.Value, "");
}

TEST(PropRecordTest, NumbersAreIntegersAndAmounts) {
  for (int i = 0; i < 14; ++i) {
    auto type = static_cast<TPropType>(i);
    SCOPED_TRACE(PropTypeName(type));
    TRingProp ring(type, "ringX", "", "", "", "");
    TTrnyProp trny(type, "trnyX", "", "", "", "");
    TConnProp conn(type, "connX");
    bool number = type == ptInt || type == ptCur;
    EXPECT_EQ(ring.isNum(), number);
    EXPECT_EQ(ring.isStr(), !number);
    EXPECT_EQ(trny.isNum(), number);
    // TConnProp counts only ptInt as a number, while TRingProp and TTrnyProp also count ptCur;
    // isStr is the complement of isNum.
    EXPECT_EQ(conn.isNum(), type == ptInt);
  }
}

}  // namespace
}  // namespace q7
