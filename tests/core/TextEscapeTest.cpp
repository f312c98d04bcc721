/*
 * Tests the escaping helpers for JavaScript strings, XML text, URLs and file names, together with
 * their decoders. Each decoder is checked against malformed input and in a round trip with its
 * encoder. URLDecode is expected to return valid UTF-8 even for input cut at any point.
 * PercentDecode, by contrast, leaves broken escapes exactly as written.
 */
#include "core/TextEscape.h"

#include <gtest/gtest.h>

#include "core/Utf8.h"

namespace q7 {
namespace {

// JSEscape turns <, >, & and double quotes into \x escapes and leaves the apostrophe and non-ASCII
// text alone.
TEST(TextEscapeTest, JSEscape) {
  EXPECT_EQ(JSEscape(R"(<a href="x">&'</a>)"), R"(\x3Ca href=\x22x\x22\x3E\x26'\x3C/a\x3E)");
  EXPECT_EQ(JSEscape("plain é"), "plain é");
}

TEST(TextEscapeTest, NoValueCanEndAJavaScriptStringOrTheScript) {
  struct TCase {
    const char* Text;
    const char* Literal;
  };
  const TCase cases[] = {
      {"", R"("")"},
      {"Poker Room", R"("Poker Room")"},
      {R"(Joe's "Room")", R"("Joe's \x22Room\x22")"},
      {"</script><script>alert(1)</script>",
       R"("\x3C/script\x3E\x3Cscript\x3Ealert(1)\x3C/script\x3E")"},
      {"a & b", R"("a \x26 b")"},
      {R"(C:\path\)", R"("C:\\path\\")"},
      {"one\ntwo\r\n\tthree", R"("one\ntwo\r\n\tthree")"},
      {"bell\x07", R"("bell\x07")"},
      {"line\xE2\x80\xA8"
       "para\xE2\x80\xA9",
       R"("line\u2028para\u2029")"},
      {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(JSStringLiteral(c.Text), c.Literal) << c.Text;
    const std::string_view literal = c.Literal;
    // Dropping the first and last character removes the quotes; for the empty case substr(1, 0)
    // gives "".
    EXPECT_EQ(JSEscape(c.Text), literal.substr(1, literal.size() - 2)) << c.Text;
  }
}

TEST(TextEscapeTest, XMLEscapeAndUnescape) {
  // XMLEscape leaves the apostrophe but writes CR and LF as numeric references. XMLUnescape
  // matches entity names in any case and decodes in one pass, so "&amp;lt;" ends as "&lt;".
  // Unknown entities and a lone "&" stay as written.
  EXPECT_EQ(XMLEscape("<a b=\"c\">&'\r\n"), "&lt;a b=&quot;c&quot;&gt;&amp;'&#13;&#10;");
  const std::pair<const char*, const char*> cases[] = {
      {"&lt;b&gt;", "<b>"},
      {"&LT;&Gt;&AMP;&Apos;&QUOT;", "<>&'\""},
      {"a&#10;b&#13;c", "a\nb\rc"},
      // Decoded text is never decoded again.
      {"&amp;lt;", "&lt;"},
      {"&amp;quot;", "&quot;"},
      {"&amp;#10;", "&#10;"},
      {"&&lt;", "&<"},
      {"no entities", "no entities"},
      {"&unknown; &", "&unknown; &"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(XMLUnescape(in), out);
  }
  for (const char* text : {"x<y>&\"z'\r\n", "&lt; literal", "&quot;&apos;&#13;", "Grüße"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(XMLUnescape(XMLEscape(text)), text);
  }
}

// Letters, digits and !'()*-._~ pass through; every other byte becomes %XX in upper-case hex, and
// each byte of a UTF-8 character is encoded on its own.
TEST(TextEscapeTest, URLEncode) {
  EXPECT_EQ(URLEncode(" "), "%20");
  EXPECT_EQ(URLEncode("é"), "%C3%A9");
  EXPECT_EQ(URLEncode("~*!'()-._"), "~*!'()-._");
  EXPECT_EQ(URLEncode("a+b=c&d"), "a%2Bb%3Dc%26d");
  // Every byte outside letters, digits and !'()*-._~ is encoded.
  const std::string kept = "!'()*-._~";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const bool stays = alnum || kept.find(c) != std::string::npos;
    SCOPED_TRACE(byte);
    EXPECT_EQ(URLEncode(std::string(1, c)).size(), stays ? 1u : 3u);
  }
  // The string is built with an explicit length so that the NUL byte is part of the input.
  EXPECT_EQ(URLEncode(std::string("\x7F\x00", 2)), "%7F%00");
}

// "+" means space, and hex digits may be either case. A broken escape becomes "?" and consumes up
// to two characters, so "%zz1" ends as "?1". Each byte that is not valid UTF-8 becomes its own
// replacement character.
TEST(TextEscapeTest, URLDecode) {
  const std::pair<std::string, std::string> cases[] = {
      {"a+b", "a b"},
      {"%20%2b", " +"},
      {"%C3%A9t%c3%a9", "été"},
      {"é raw", "é raw"},
      {"%zz1", "?1"},
      {"%4", "?"},
      {"%", "?"},
      {"ab%", "ab?"},
      {"%FF", "\xEF\xBF\xBD"},                 // not UTF-8: replacement character
      {"%C3", "\xEF\xBF\xBD"},                 // cut sequence
      {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong "/"
      {"%00", std::string(1, '\0')},
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(URLDecode(in), out);
  }
}

TEST(TextEscapeTest, URLDecodeUndoesURLEncode) {
  // "%41" is encoded together with its percent sign, so it decodes back to "%41" and not "A".
  for (const char* text : {"", "plain", "a b+c&d=e%f", "Grüße 日本 🂡", "\x01\x7F", "%41"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(URLDecode(URLEncode(text)), text);
  }
}

// Cut anywhere, the decoder stays inside its input and writes valid UTF-8.
TEST(TextEscapeTest, URLDecodeOfEveryPrefixIsValidUtf8) {
  const std::string text = "Player=J%C3%B6+%E6%97%A5&x=%F0%9F%82%A1%zz%";
  // The cuts fall inside escapes and inside multi-byte sequences.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(IsValidUtf8(URLDecode(text.substr(0, cut))));
  }
}

TEST(TextEscapeTest, FileNameEncodeAndPercentDecode) {
  // FileNameEncode encodes only path and wildcard characters and "%", keeping the space and "é".
  // Unlike URLDecode, PercentDecode keeps "+" and keeps malformed escapes as written.
  const std::string name = "a/b\\c?d*e:f|g\"h<i>j%k é";
  const std::string encoded = FileNameEncode(name);
  EXPECT_EQ(encoded, "a%2Fb%5Cc%3Fd%2Ae%3Af%7Cg%22h%3Ci%3Ej%25k é");
  EXPECT_EQ(PercentDecode(encoded), name);
  EXPECT_EQ(PercentDecode("100%"), "100%");
  EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
  EXPECT_EQ(PercentDecode("a+b"), "a+b");
  EXPECT_EQ(PercentDecode("%E9"), "é");  // the character U+00E9, written in UTF-8
  EXPECT_EQ(PercentDecode("%2f%2F"), "//");
}

}  // namespace
}  // namespace q7
