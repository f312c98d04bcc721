/*
 * Tests XMLTextToLines, which flattens XML into "path=value" lines. The path is the chain of open
 * tags down to a leaf element, and the value is its text with entities decoded. Elements that
 * contain other elements give no line, and comments, declarations and attributes are dropped.
 * Parsing is lenient and stops quietly at an unterminated tag or comment. XMLToLines does the same
 * for a file and reports whether it could be read.
 */
#include "core/XmlLines.h"

#include <gtest/gtest.h>

#include "core/TextEscape.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using TLines = std::vector<std::string>;

// The byte-order mark and the declaration give no line, numeric references become CR and LF, and
// spaces inside a value are kept.
TEST(XmlLinesTest, LanguageExportShape) {
  const std::string text =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
      "<Quillon_Language_Settings>\r\n"
      "  <Version>7.30</Version>\r\n"
      "  <AccountNameChar>Nur &lt;Buchstaben&gt; &amp; Ziffern&#13;&#10;!</AccountNameChar>\r\n"
      "  <Empty></Empty>\r\n"
      "  <Spaces>  two  </Spaces>\r\n"
      "</Quillon_Language_Settings>\r\n";
  EXPECT_EQ(XMLTextToLines(text),
            (TLines{"<Quillon_Language_Settings><Version>=7.30",
                    "<Quillon_Language_Settings><AccountNameChar>=Nur <Buchstaben> & Ziffern\r\n!",
                    "<Quillon_Language_Settings><Empty>=",
                    "<Quillon_Language_Settings><Spaces>=  two  "}));
}

TEST(XmlLinesTest, Cases) {
  struct TCase {
    const char* Name;
    std::string Text;
    TLines Lines;
  };
  // A closing tag pops one level whatever its name, closing tags at the top level are ignored, and
  // text outside any tag gives nothing.
  const TCase cases[] = {
      {"self-closing opens no level",
       "<R><A/><B>x</B><C /></R>",
       {"<R><A>=", "<R><B>=x", "<R><C>="}},
      {"attributes ignored", "<R><A lang=\"de\">x</A></R>", {"<R><A>=x"}},
      {"trimmed name", "<R>< A >x</ A ></R>", {"<R><A>=x"}},
      {"comments and declarations skipped",
       "<?xml version=\"1.0\"?><!-- <X>no</X> --><!DOCTYPE r><R><A>1</A></R>",
       {"<R><A>=1"}},
      {"parents give no line", "<R><G><A>1</A><B>2</B></G></R>", {"<R><G><A>=1", "<R><G><B>=2"}},
      {"closing tag closes one level whatever its name",
       "<R><A>1</X><B>2</B></R>",
       {"<R><A>=1", "<R><B>=2"}},
      {"extra closing tags", "</R></R><A>1</A>", {"<A>=1"}},
      {"unterminated tag", "<R><A>1</A><B", {"<R><A>=1"}},
      {"unterminated comment", "<R><A>1</A><!-- x", {"<R><A>=1"}},
      {"text without tags", "plain", {}},
      {"empty", "", {}},
      {"utf-8", "<R><Name>日本 é</Name></R>", {"<R><Name>=日本 é"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(XMLTextToLines(c.Text), c.Lines);
  }
}

// Twelve levels are opened but only the first ten names are written. Depth is still counted past
// ten, since the twelve closings bring <After> back to the top with no prefix.
TEST(XmlLinesTest, PathNamesAtMostTenAncestors) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "<L" + std::to_string(i) + ">";
  text += "<Leaf>v</Leaf>";
  for (int i = 11; i >= 0; --i) text += "</L" + std::to_string(i) + ">";
  text += "<After>w</After>";
  std::string path;
  for (int i = 0; i < 10; ++i) path += "<L" + std::to_string(i) + ">";
  EXPECT_EQ(XMLTextToLines(text), (TLines{path + "<Leaf>=v", "<After>=w"}));
}

TEST(XmlLinesTest, EscapedTextRoundTrips) {
  const std::string value = "a<b>&\"c'\r\nd &lt;";
  // The literal "&lt;" is escaped to "&amp;lt;" and decoded only once.
  const auto lines = XMLTextToLines("<R><K>" + XMLEscape(value) + "</K></R>");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "<R><K>=" + value);
}

TEST(XmlLinesTest, EveryPrefixGivesLinesOfTheWhole) {
  const std::string text =
      "<?xml version=\"1.0\"?><R><V>7.30</V><!-- c --><G><A>x&amp;y</A><B/></G><C>z</C></R>";
  const auto full = XMLTextToLines(text);
  ASSERT_EQ(full.size(), 4u);
  // Each cut's lines must equal the first lines of the whole, so no cut yields a shortened value.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    const auto part = XMLTextToLines(text.substr(0, cut));
    ASSERT_LE(part.size(), full.size()) << cut;
    for (size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], full[i]) << cut;
  }
}

TEST(XmlLinesTest, File) {
  test::TTempDir dir;
  test::WriteFile(dir.Path() / "lang.xml", "<R><A>1</A></R>");
  // The stale entry shows the list is replaced rather than appended to. A missing file empties it
  // and returns false, and a folder path also returns false.
  TLines lines = {"stale"};
  EXPECT_TRUE(XMLToLines(dir.File("lang.xml"), lines));
  EXPECT_EQ(lines, TLines{"<R><A>=1"});
  EXPECT_FALSE(XMLToLines(dir.File("missing.xml"), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(XMLToLines(dir.Path().string(), lines));
}

}  // namespace
}  // namespace q7
