/*
 * Tests the export and import of language strings as XML. LanguageXmlText writes one column of a
 * TLanguageStrings, and ParseLanguageXml reads it back into a version string and a map keyed by
 * lowercased text key. Every prefix of an export shorter than the whole document without its
 * trailing blanks must be refused, and a refusal leaves the output empty, so a truncated file is
 * never half applied. SmallCatalog builds a three-text catalogue so that every cut point can be
 * tried cheaply.
 */
#include "language/LanguageXml.h"

#include <gtest/gtest.h>

#include "core/Strings.h"

namespace q7 {
namespace {

// A small catalogue, so that every cut of its export can be tried.
TLangCatalog SmallCatalog() {
  TLangCatalog catalog;
  const std::string text =
      "Kind\tKey\tClient\tHelp\tText\tCaption\n"
      "Group\t\t\t\tDescription\tGroup\n"
      "Text\tDealerPot\tNo\t\tPot\tPot name\n"
      "Text\tHHSeat\tNo\t\tSeat %1%: %2% (%3%)\tSeat line\n"
      "Text\tGameRakePlayers\tNo\t\t  %1% players:\tRake players label\n";
  // An EXPECT failure inside a helper is recorded but does not stop it, so the catalogue is still
  // returned.
  EXPECT_EQ(ParseLanguageCatalog(text, catalog), "");
  return catalog;
}

TEST(LanguageXmlTest, EveryCutOfAnExportIsRefused) {
  // Strings built from the small catalogue rather than the built-in one.
  TLanguageStrings strings(SmallCatalog());
  strings.Find("DealerPot")->SetValue(1, "Τράπεζα & <b> 🎲");
  strings.Find("HHSeat")->SetValue(1, "Место %1%\r\n%2%");
  // Column 1 exports stored values only, so the unset GameRakePlayers comes back empty; column 0,
  // in the next test, exports the defaults.
  const std::string text = LanguageXmlText(strings, 1);
  TLanguageXml xml;
  ASSERT_EQ(ParseLanguageXml(text, xml), "");
  EXPECT_EQ(xml.Version, "7.30");
  ASSERT_EQ(xml.Values.size(), 3u);
  // Keys come back lowercased; markup characters, emoji and CRLF survive the round trip.
  EXPECT_EQ(xml.Values["dealerpot"], "Τράπεζα & <b> 🎲");
  EXPECT_EQ(xml.Values["hhseat"], "Место %1%\r\n%2%");
  EXPECT_EQ(xml.Values["gamerakeplayers"], "");

  // Only the line break after the closing tag may go.
  const size_t complete = TrimRight(text).size();
  for (size_t cut = 0; cut < text.size(); ++cut) {
    TLanguageXml part;
    const TErrorText error = ParseLanguageXml(text.substr(0, cut), part);
    if (cut >= complete) {
      EXPECT_EQ(error, "") << cut;
      continue;
    }
    EXPECT_FALSE(error.empty()) << "cut at " << cut;
    // A refused parse leaves both the version and the values empty.
    EXPECT_TRUE(part.Values.empty() && part.Version.empty()) << cut;
  }
}

TEST(LanguageXmlTest, CutsOfAFullExportAreRefused) {
  TLanguageStrings strings;
  const std::string text = LanguageXmlText(strings, 0);
  EXPECT_GT(text.size(), 30000u);
  // Cuts are taken at a fixed stride and stop short of the last few bytes, which may be only the
  // trailing line break.
  for (size_t cut = 0; cut + 3 < text.size(); cut += 997) {
    TLanguageXml part;
    EXPECT_FALSE(ParseLanguageXml(text.substr(0, cut), part).empty()) << cut;
  }
  TLanguageXml whole;
  ASSERT_EQ(ParseLanguageXml(text, whole), "");
  EXPECT_EQ(whole.Values.size(), 1037u);
  EXPECT_EQ(whole.Values["gamerakeplayers"], "  %1% players:");
}

TEST(LanguageXmlTest, ReasonsForRefusal) {
  TLanguageXml xml;
  // A root element without a Version is not accepted as a settings file.
  EXPECT_EQ(ParseLanguageXml("<Quillon_Language_Settings></Quillon_Language_Settings>", xml),
            "Selected file is not a valid Quillon language settings file");
  // A byte of 0xFF can never occur in UTF-8, so the text is refused.
  EXPECT_EQ(ParseLanguageXml("<Quillon_Language_Settings><Version>7.30</Version>\xFF"
                             "</Quillon_Language_Settings>",
                             xml),
            "the file is not UTF-8 text");
  EXPECT_EQ(ParseLanguageXml("<Quillon_Language_Settings><Version>7.30</Version>", xml),
            "the file ends before </Quillon_Language_Settings>");
  // The root's case does not matter, nor blanks after it.
  EXPECT_EQ(ParseLanguageXml("<quillon_language_settings><version>7.00</version>"
                             "<DealerPot>x</DealerPot></QUILLON_LANGUAGE_SETTINGS>\r\n\r\n",
                             xml),
            "");
  // An older version number is read as it stands rather than refused.
  EXPECT_EQ(xml.Version, "7.00");
  EXPECT_EQ(xml.Values["dealerpot"], "x");
}

}  // namespace
}  // namespace q7
