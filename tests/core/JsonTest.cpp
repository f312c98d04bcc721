/*
 * Tests the JSON helpers: quoting, building arrays and objects, and the lenient readers that turn
 * an object into a TPacket of Key=Value lines or an array into strings. The readers are also fed
 * malformed and truncated text, where they keep the members they read whole and drop the
 * unfinished one. Round trips feed the writers' output back into the readers.
 */
#include "core/Json.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace q7 {
namespace {

// Collects the packet's lines in order so a whole parse result compares in one EXPECT_EQ.
std::vector<std::string> Lines(const TPacket& packet) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < packet.Count(); ++i) lines.emplace_back(packet.LineAt(i));
  return lines;
}

TEST(JsonTest, QuoteEscapesExactlyTheEightCharacters) {
  struct TCase {
    std::string In, Out;
  };
  // Only quote, backslash, slash and the five control characters with short forms are escaped;
  // other control bytes, DEL and UTF-8 pass through raw. Escaping the slash turns "</script>" into
  // "<\/script>".
  const TCase cases[] = {
      {"a\"b/c\nd", R"("a\"b\/c\nd")"},
      {"", R"("")"},
      {"\b\t\n\f\r\"/\\", R"("\b\t\n\f\r\"\/\\")"},
      {std::string("x\x01y\x1Fz\x7F", 6), std::string("\"x\x01y\x1Fz\x7F\"", 8)},
      {"Grüße 日本", "\"Grüße 日本\""},
      {"</script>", R"("<\/script>")"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(JSONQuote(c.In), c.Out);
    // JSONQuoteTo appends rather than replaces, as the surviving "x=" prefix shows.
    std::string appended = "x=";
    JSONQuoteTo(appended, c.In);
    EXPECT_EQ(appended, "x=" + c.Out);
  }
}

TEST(JsonTest, ArrayAndBool) {
  const std::vector<std::string> items = {"a", "b\"c", "1"};
  EXPECT_EQ(JSONArray(items, true), R"(["a","b\"c","1"])");
  // With false the items are joined as they stand, with no quotes or escapes added.
  EXPECT_EQ(JSONArray(items, false), R"([a,b"c,1])");
  EXPECT_EQ(JSONArray(std::vector<std::string>{}, true), "[]");
  EXPECT_EQ(JSONArray({"x", "y"}, true), R"(["x","y"])");
  EXPECT_EQ(JSONBool(true), "true");
  EXPECT_EQ(JSONBool(false), "false");
}

struct TObjectCase {
  const char* Name;
  std::string Text;
  bool KeepQuotes;
  std::vector<std::string> Lines;
};

TEST(JsonTest, ObjectParse) {
  // Each case gives the text, the KeepQuotes flag and the expected lines. A key holding "=" is
  // skipped; bare values keep trailing blanks ("A=12 "); nested objects and arrays are copied
  // verbatim, with brackets inside strings ignored; text before the first "{" is skipped;
  // duplicate keys stay, in order. An unfinished string or array drops its member, but an
  // unfinished bare value is kept.
  const TObjectCase cases[] = {
      {"members in order",
       R"({"A":"x,y","B":[1,"]"],"C":12})",
       false,
       {"A=x,y", R"(B=[1,"]"])", "C=12"}},
      {"keep quotes leaves inner quote unescaped", R"({"A":"q\"r"})", true, {R"(A="q"r")"}},
      {"escapes",
       R"({"A":"a\nb\tc\\d\/e\u0041\bf\fg\rh\x"})",
       false,
       {"A=a\nb\tc\\d/eA\bf\fg\rhx"}},
      {"nested object counted",
       R"({"A":{"b":{"c":1}},"D":2})",
       false,
       {R"(A={"b":{"c":1}})", "D=2"}},
      {"nested array counted",
       R"({"A":[[1,2],[3,"]}"]],"B":"z"})",
       false,
       {R"(A=[[1,2],[3,"]}"]])", "B=z"}},
      {"bare values keep trailing blanks",
       R"({"A": 12 ,"B":true,"C":null})",
       false,
       {"A=12 ", "B=true", "C=null"}},
      {"garbage before the object", R"(xx{"A":1})", false, {"A=1"}},
      {"no object", "abc", false, {}},
      {"empty object", "{}", false, {}},
      {"blank object", "{ \r\n }", false, {}},
      {"key holding = is skipped", R"({"A=B":"x","C":"y"})", false, {"C=y"}},
      {"value holding =", R"({"A":"x=y"})", false, {"A=x=y"}},
      {"junk after a string is ignored", R"({"A":"x" junk ,"B":2})", false, {"A=x", "B=2"}},
      {"blanks and line breaks", "{\n  \"A\" : \"x\",\r\n  \"B\" :\t7\n}", false, {"A=x", "B=7\n"}},
      {"duplicates kept", R"({"A":"1","a":"2"})", false, {"A=1", "a=2"}},
      {"utf-8 copied", R"({"Name":"Jösé 日本"})", false, {"Name=Jösé 日本"}},
      {"unterminated string dropped", R"({"A":1,"B":"abc)", false, {"A=1"}},
      {"unterminated array dropped", R"({"A":1,"B":[1,2)", false, {"A=1"}},
      {"bare value at the end kept", R"({"A":1,"B":23)", false, {"A=1", "B=23"}},
      {"key without colon", R"({"A")", false, {}},
      {"keep quotes with array", R"({"A":"x","B":["y"]})", true, {R"(A="x")", R"(B=["y"])"}},
      {"array then end", R"({"A":[1]} "B":2)", false, {"A=[1]"}},
      {"empty string and empty bare", R"({"A":"","B":,"C":3})", false, {"A=", "B=", "C=3"}},
  };
  for (const TObjectCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Lines(JSONObjectParse(c.Text, c.KeepQuotes)), c.Lines);
  }
}

TEST(JsonTest, ObjectRoundTripThroughQuote) {
  const std::vector<std::string> texts = {"plain",
                                          "quote \" inside",
                                          "back\\slash",
                                          "a/b",
                                          "line\nfeed\r\n",
                                          "tab\there",
                                          "Grüße 日本",
                                          "",
                                          "{\"not\":\"parsed\"}",
                                          "x,y}z",
                                          "\\u0041"};
  TPacket packet;
  for (size_t i = 0; i < texts.size(); ++i) packet.AddQuoted("K" + std::to_string(i), texts[i]);
  const TPacket parsed = JSONObjectParse(JSONObject(packet));
  ASSERT_EQ(parsed.Count(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(parsed.ValueAt(i), texts[i]) << i;
}

// A client that escapes every non-ASCII character must arrive at the same
// text as one that sends UTF-8.
TEST(JsonTest, UnicodeEscapesDecode) {
  struct TCase {
    const char* Name;
    std::string Escaped;
    std::string Decoded;
  };
  const TCase cases[] = {
      {"latin letter", R"(\u00c9ric)", "Éric"},
      {"upper-case hex", R"(\u00C9ric)", "Éric"},
      {"ascii", R"(\u0041\u0062)", "Ab"},
      {"three-byte", R"(\u65e5\u672c)", "日本"},
      {"surrogate pair", R"(\ud83c\udca1)", "\U0001F0A1"},
      {"quote and backslash", R"(\u0022\u005c)", "\"\\"},
      {"lone high surrogate", R"(\ud83cx)", "\uFFFDx"},
      {"high surrogate then a plain escape", R"(\ud83c\n)", "\uFFFD\n"},
      {"high surrogate then a non-surrogate", R"(\ud83c\u0041)", "\uFFFDA"},
      {"lone low surrogate", R"(\udca1)", "\uFFFD"},
      {"bad hex", R"(\u00g1)", "\uFFFD00g1"},
      {"cut short", R"(\u12)", "\uFFFD12"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPacket packet = JSONObjectParse(R"({"Player":")" + c.Escaped + R"(","B":1})");
    EXPECT_EQ(packet.Value("Player"), c.Decoded);
    EXPECT_EQ(packet.Value("B"), "1");
    // Whatever the escapes, the value must be valid UTF-8, and the array reader must decode the
    // same way.
    EXPECT_TRUE(IsValidUtf8(packet.Value("Player")));
    EXPECT_EQ(JSONArrayParse(R"([")" + c.Escaped + R"("])"),
              std::vector<std::string>{c.Decoded});
  }
}

// Cut anywhere, the reader returns only members it read whole, except that
// the last bare value may be cut short.
TEST(JsonTest, ObjectParseOfEveryPrefix) {
  // One member of each kind: a string with escapes, a nested array and an object each holding a
  // bracket or brace inside a string, a number and a bool.
  const std::string text =
      R"({"Response":"Login","Player":"J\"ö","Seats":[1,[2,"]"]],"Obj":{"a":"}"},"N":-12.5,"B":true})";
  const auto full = Lines(JSONObjectParse(text));
  ASSERT_EQ(full.size(), 6u);
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const auto part = Lines(JSONObjectParse(text.substr(0, cut)));
    ASSERT_LE(part.size(), full.size()) << cut;
    for (size_t i = 0; i < part.size(); ++i) {
      // Only N and B are bare values, and only as the last line of a prefix may one be cut short;
      // it must then be a prefix of its full line, e.g. a cut inside -12.5 may give "N=-1".
      if (i + 1 == part.size() && full[i].rfind("N=", 0) == 0 && cut < text.size())
        EXPECT_EQ(full[i].rfind(part[i], 0), 0u) << cut;
      else if (i + 1 == part.size() && full[i].rfind("B=", 0) == 0 && cut < text.size())
        EXPECT_EQ(full[i].rfind(part[i], 0), 0u) << cut;
      else
        EXPECT_EQ(part[i], full[i]) << cut;
    }
  }
}

TEST(JsonTest, ArrayParse) {
  struct TCase {
    std::string Text;
    std::vector<std::string> Items;
  };
  // Array reading follows the object rules. "[1,]" yields one item while "[,]" yields one empty
  // item, and an unfinished string at the end is dropped.
  const TCase cases[] = {
      {R"(["a","b"])", {"a", "b"}},
      {"[1, 2 ,3]", {"1", "2 ", "3"}},
      {"[]", {}},
      {"[ \n ]", {}},
      {R"(["a\"b", "c\\d\n"])", {"a\"b", "c\\d\n"}},
      {R"([[1,2],[3,"]"]])", {"[1,2]", R"([3,"]"])"}},
      {R"([{"a":1},{"b":"]}"}])", {R"({"a":1})", R"({"b":"]}"})"}},
      {"no array", {}},
      {R"(["a","b)", {"a"}},
      {"[1,2", {"1", "2"}},
      {R"(["x" junk, "y"])", {"x", "y"}},
      {"[1,]", {"1"}},
      {"[,]", {""}},
      {R"(x["日本","é"])", {"日本", "é"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(JSONArrayParse(c.Text), c.Items);
  }
}

TEST(JsonTest, ArrayParseOfEveryPrefix) {
  const std::string text = R"(["a,b","c\"]",[1,"]"],{"k":"v"},42,"é"])";
  const auto full = JSONArrayParse(text);
  ASSERT_EQ(full.size(), 6u);
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const auto part = JSONArrayParse(text.substr(0, cut));
    ASSERT_LE(part.size(), full.size()) << cut;
    for (size_t i = 0; i < part.size(); ++i) {
      // "42" is the only bare item, so it alone may come back cut short.
      if (full[i] == "42")
        EXPECT_EQ(full[i].rfind(part[i], 0), 0u) << cut;
      else
        EXPECT_EQ(part[i], full[i]) << cut;
    }
  }
}

TEST(JsonTest, ArrayRoundTripThroughJSONArray) {
  const std::vector<std::string> items = {"a", "", "\"]", "x,y", "back\\", "日本\n"};
  // Quoting then reading gives back the same list, including an empty item and ones holding
  // quotes, brackets, commas, backslashes and line breaks.
  EXPECT_EQ(JSONArrayParse(JSONArray(items, true)), items);
}

}  // namespace
}  // namespace q7
