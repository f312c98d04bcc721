/*
 * Checks small text helpers: yes/no conversion, splitting a table ID into tournament name and
 * table number, permission-token syntax, the blinds list format, and AllZero over amounts. Each
 * test is driven by a table of edge cases covering length, spacing and malformed UTF-8.
 */
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

#include <array>

namespace q7 {
namespace {

// TextToBool recognises only "yes" and "no", in any case and without trimming; anything else,
// including the empty text, gives the fallback.
TEST(TextHelpersTest, YesNoAndTextToBool) {
  EXPECT_EQ(YesNo(true), "Yes");
  EXPECT_EQ(YesNo(false), "No");
  const std::tuple<const char*, bool, bool> cases[] = {
      {"yes", false, true}, {"YES", false, true},   {"No", true, false},
      {"nO", true, false},  {"", true, true},       {"", false, false},
      {"y", false, false},  {" yes", false, false}, {"true", false, false},
  };
  for (const auto& [text, fallback, result] : cases)
    EXPECT_EQ(TextToBool(text, fallback), result) << text << " " << fallback;
}

// The split happens at the last " - Table ", so earlier dashes stay in the name. Only four digits
// are read, so 123456 gives 1234. A missing or non-numeric number gives 0, but the name is still
// cut off.
TEST(TextHelpersTest, TableIDSplit) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"Sunday - Table 12", "Sunday", 12},
      {"A - B - Table 3", "A - B", 3},
      {"Solo", "Solo", 0},
      {"Foo-Bar", "Foo-Bar", 0},
      {"Foo - Table x", "Foo", 0},
      {"Foo - Table 123456", "Foo", 1234},
      {"Foo - Table ", "Foo", 0},
      {"", "", 0},
  };
  for (const auto& [id, name, number] : cases) {
    SCOPED_TRACE(id);
    const TTableID split = TableIDSplit(id);
    EXPECT_EQ(split.Tournament, name);
    EXPECT_EQ(split.Number, number);
  }
}

// A token is up to 15 letters or digits of any script. When a leading dash is allowed, it does not
// count toward the 15, but a lone dash or two dashes fail.
TEST(TextHelpersTest, IsPermissionToken) {
  const std::tuple<std::string, bool, bool> cases[] = {
      {"", true, true},
      {"VIP", true, true},
      {"-VIP", false, true},
      {"-", false, false},
      {"--a", false, false},
      {"abcdefghij12345", true, true},     // 15
      {"abcdefghij123456", false, false},  // 16
      {"-abcdefghij12345", false, true},   // 15 after the dash
      {"Ünïcødé", true, true},
      {"日本語", true, true},
      {"١٢٣", true, true},  // Arabic-Indic digits
      {"a b", false, false},
      {"a_b", false, false},
      {"a-b", false, false},
      {"\xFF", false, false},
      {"ab\xC3", false, false},
      {"€", false, false},
  };
  for (const auto& [token, plain, dashed] : cases) {
    SCOPED_TRACE(token);
    EXPECT_EQ(IsPermissionToken(token, false), plain);
    EXPECT_EQ(IsPermissionToken(token, true), dashed);
  }
}

// Groups are three "/"-separated non-negative integers joined by ", ". A bare comma, a trailing
// separator, an empty field or too large a number fails.
TEST(TextHelpersTest, ValidateBlindsText) {
  const std::pair<const char*, bool> cases[] = {
      {"10/20/0", true},          {"10/20/0, 20/40/5", true},
      {" 10 / 20 / 0 ", true},    {"", false},
      {"10/20", false},           {"10/20/0/1", false},
      {"10/20/0,20/40/5", false}, {"10/20/-1", false},
      {"a/b/c", false},           {"10/20/0, ", false},
      {"10//0", false},           {"99999999999999999999/1/1", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(ValidateBlindsText(text), valid) << text;
}

TEST(TextHelpersTest, AllZero) {
  std::array<Amount, 9> rake{};
  EXPECT_TRUE(AllZero(rake));
  // One raw unit in the last slot is enough to make the array non-zero.
  rake[8] = Amount::FromRaw(1);
  EXPECT_FALSE(AllZero(rake));
  EXPECT_TRUE(AllZero({}));
}

}  // namespace
}  // namespace q7
