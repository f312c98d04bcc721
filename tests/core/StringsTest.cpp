/*
 * Checks the plain string helpers and the UTF-8 routines. The case-insensitive helpers fold only
 * ASCII letters, while SameTextUnicode also folds other scripts. ParseInteger signals failure with
 * an empty optional rather than a default. The UTF-8 decoder, validator and repair step are
 * checked against each other.
 */
#include "core/Strings.h"

#include <gtest/gtest.h>

#include "core/Utf8.h"

namespace q7 {
namespace {

// LowerCase folds only ASCII, so "É" is unchanged. FindText starts at index 2, skipping the "bc"
// at 1 and matching "BC" at 4.
TEST(StringsTest, TrimAndCase) {
  EXPECT_EQ(Trim(" \t\r\nab c \n"), "ab c");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(LowerCase("AbC-É"), "abc-É");
  EXPECT_EQ(UpperCase("aBc"), "ABC");
  EXPECT_TRUE(SameText("Player", "pLAYER"));
  EXPECT_FALSE(SameText("Player", "Players"));
  EXPECT_TRUE(StartsWithText("Limit Razz", "LIMIT"));
  EXPECT_EQ(FindText("abcABC", "Bc", 2), 4u);
  EXPECT_TRUE(ContainsText("Pot Limit", "t l"));
}

// ReplaceAll does not rescan inserted text, so three "a" become six, and an empty pattern changes
// nothing. SplitText splits on the whole ", ", so the lone comma stays in "b,". An empty text, or
// a trailing separator, gives an empty piece.
TEST(StringsTest, ReplaceAndSplit) {
  EXPECT_EQ(ReplaceAll("%1% and %1%", "%1%", "x"), "x and x");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAllText("a&LT;b&lt;", "&lt;", "<"), "a<b<");
  EXPECT_EQ(SplitText("a, b,, c", ", "), (std::vector<std::string>{"a", "b,", "c"}));
  EXPECT_EQ(SplitText("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitText("a,", ","), (std::vector<std::string>{"a", ""}));
}

// Both int64 limits parse and one past either fails; surrounding spaces and a plus sign are
// allowed.
TEST(StringsTest, ParseInteger) {
  const std::pair<const char*, std::optional<int64_t>> cases[] = {
      {"0", 0},
      {" 42 ", 42},
      {"+7", 7},
      {"-7", -7},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1.0", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseInteger(text), value) << text;
  EXPECT_EQ(StrToIntDef("x", -1), -1);
}

// pos advances by each character's byte length and lands exactly on the end. MakeValidUtf8 puts
// the three-byte replacement sequence where a bad byte was.
TEST(Utf8Test, DecodingAndRepair) {
  const std::string text = "aé日🂡";
  size_t pos = 0;
  EXPECT_EQ(NextCodePoint(text, pos), U'a');
  EXPECT_EQ(NextCodePoint(text, pos), U'é');
  EXPECT_EQ(NextCodePoint(text, pos), U'日');
  EXPECT_EQ(NextCodePoint(text, pos), U'🂡');
  EXPECT_EQ(pos, text.size());
  EXPECT_EQ(Utf8Length(text), 4u);
  for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFE"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsValidUtf8(bad));
    EXPECT_TRUE(IsValidUtf8(MakeValidUtf8(bad)));
  }
  EXPECT_EQ(MakeValidUtf8("a\xFF"
                          "b"),
            "a\xEF\xBF\xBD"
            "b");
  std::string out;
  for (char32_t cp : {U'a', U'é', U'日', U'🂡'}) AppendUtf8(out, cp);
  EXPECT_EQ(out, text);
}

// Two different malformed bytes do not compare equal, while identical ones do.
TEST(Utf8Test, ClassesAndCase) {
  EXPECT_TRUE(IsLetterOrDigit(U'a'));
  EXPECT_TRUE(IsLetterOrDigit(U'7'));
  EXPECT_TRUE(IsLetterOrDigit(U'ß'));
  EXPECT_TRUE(IsLetterOrDigit(U'Ж'));
  EXPECT_TRUE(IsLetterOrDigit(U'中'));
  EXPECT_TRUE(IsLetterOrDigit(U'٣'));
  EXPECT_FALSE(IsLetterOrDigit(U'_'));
  EXPECT_FALSE(IsLetterOrDigit(U' '));
  EXPECT_FALSE(IsLetterOrDigit(U'€'));
  EXPECT_FALSE(IsLetterOrDigit(U'🂡'));
  EXPECT_FALSE(IsLetterOrDigit(kBadCodePoint));
  EXPECT_TRUE(SameTextUnicode("ЖЁЛТЫЙ Straße", "жёлтый STRAßE"));
  EXPECT_FALSE(SameTextUnicode("abc", "abcd"));
  EXPECT_FALSE(SameTextUnicode("a\xFF", "a\xFE"));
  EXPECT_TRUE(SameTextUnicode("a\xFF", "A\xFF"));
}

}  // namespace
}  // namespace q7
