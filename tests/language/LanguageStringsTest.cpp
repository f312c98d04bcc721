/*
 * Tests the in-memory language strings built from the catalogue. It covers the display list of
 * headings and texts and look-up without regard to case. It also covers per-column values that
 * fall back to the default text, one-pass placeholder filling, and the free functions LangText,
 * LangFormat and LangFormats. These functions read the set installed by SetLanguageStrings, or the
 * built-in defaults when none is installed. The last test has one thread writing an entry while
 * another reads it, so every read must yield a whole value.
 */
#include "language/LanguageStrings.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace q7 {
namespace {

TEST(LanguageStringsTest, BuildsTheDisplayListWithCaptionEntries) {
  TLanguageStrings strings;
  // 1037 texts plus 53 caption entries, with the first heading at index 0.
  ASSERT_EQ(strings.Count(), 1037u + 53u);
  EXPECT_TRUE(strings.At(0).IsCaption());
  EXPECT_EQ(strings.At(0).GetDesc(), "Language Dialog");
  int sent = 0;
  for (size_t i = 0; i < strings.Count(); ++i) {
    const TLangVar& entry = strings.At(i);
    // GetSend marks the texts sent to the client; no caption is ever sent.
    if (entry.GetSend()) {
      EXPECT_FALSE(entry.IsCaption());
      ++sent;
    }
  }
  EXPECT_EQ(sent, 530);  // what the client's "Language" packet carries
}

TEST(LanguageStringsTest, FindsKeysWithoutRegardToCase) {
  TLanguageStrings strings;
  TLangVar* entry = strings.Find("accountdupename");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetKey(), "AccountDupeName");
  EXPECT_EQ(strings.Find("ACCOUNTDUPENAME"), entry);
  // An empty key finds nothing.
  EXPECT_EQ(strings.Find(""), nullptr);
  EXPECT_EQ(strings.Find("NoSuchKey"), nullptr);
  // Text of an unknown key is empty rather than an error.
  EXPECT_EQ(strings.Text("NoSuchKey", 0), "");

  entry->SetValue(2, "Spielername vergeben: %1%");
  EXPECT_EQ(strings.Text("AccountDupeName", 2), "Spielername vergeben: %1%");
  // Column 1 is unset, so it falls back to the default text.
  EXPECT_EQ(strings.Text("AccountDupeName", 1), "Player name already taken: %1%");
  // Texts returns every column, with the default at index 0 and each column at its own number.
  const TLangTexts texts = strings.Texts("AccountDupeName");
  EXPECT_EQ(texts[0], "Player name already taken: %1%");
  EXPECT_EQ(texts[2], "Spielername vergeben: %1%");
}

TEST(LanguageStringsTest, LanguageKeysAreTextsNotSettings) {
  // The catalogue's Language1 is the name of a language, not its switch.
  TLanguageStrings strings;
  ASSERT_NE(strings.Find("Language1"), nullptr);
  // Column 0 gives the default, which is the language's display name.
  EXPECT_EQ(strings.Text("Language1", 0), "Language 1");
  EXPECT_TRUE(strings.Find("Language1")->GetSend());
}

TEST(LanguageStringsTest, FillsPlaceholdersInOnePass) {
  struct TCase {
    const char* Text;
    std::vector<std::string_view> Values;
    const char* Filled;
  };
  // Traced: in "%1%% (%2% cap)" the %1% takes 5, the lone % after it starts no placeholder and
  // stays, and %2% takes 3.00. A value is never rescanned, so an inserted "%2%" stays literal. A
  // placeholder beyond the given values stays as written.
  const TCase cases[] = {
      {"%1% wins %2% (%3%)", {"Ann", "120", "Pot"}, "Ann wins 120 (Pot)"},
      {"%2% before %1%", {"a", "b"}, "b before a"},
      {"%1% and %1%", {"x"}, "x and x"},
      {"%1%% (%2% cap)", {"5", "3.00"}, "5% (3.00 cap)"},
      {"%1% said %2%", {"%2%", "hi"}, "%2% said hi"},  // a value is not filled again
      {"%1% of %3%", {"one", "two"}, "one of %3%"},    // no value: kept
      {"100% sure %", {}, "100% sure %"},
      {"%blank%", {"x"}, "%blank%"},
      {"ends with %", {"x"}, "ends with %"},
      {"%7%", {"1", "2", "3", "4", "5", "6", "seven"}, "seven"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FillPlaceholders(c.Text, c.Values), c.Filled) << c.Text;
}

TEST(LanguageStringsTest, InstalledStringsServeTheFreeLookups) {
  // With no set installed, the built-in defaults answer.
  EXPECT_EQ(LangText("DealerPot", 1), "Pot");  // built-in defaults
  TLanguageStrings strings;
  strings.Find("DealerPot")->SetValue(1, "Topf");
  strings.Find("DealerWins")->SetValue(1, "%1% gewinnt %2% (%3%)");
  // Installs a global pointer to a local object; it is cleared below, before strings goes out of
  // scope.
  SetLanguageStrings(&strings);
  EXPECT_EQ(LangText("DealerPot", 1), "Topf");
  EXPECT_EQ(LangFormat("DealerWins", 1, {"Ann", "40", "Topf"}), "Ann gewinnt 40 (Topf)");
  // Fills every column. Unset columns fall back to the default, so index 0 and index 5 come out in
  // English.
  const TLangTexts all = LangFormats("DealerWins", {"Ann", "40", "Pot"});
  EXPECT_EQ(all[0], "Ann wins 40 (Pot)");
  EXPECT_EQ(all[1], "Ann gewinnt 40 (Pot)");
  EXPECT_EQ(all[5], "Ann wins 40 (Pot)");
  SetLanguageStrings(nullptr);
  EXPECT_EQ(LangText("DealerPot", 1), "Pot");
}

TEST(LanguageStringsTest, ReadersAndOneWriterShareAnEntry) {
  TLanguageStrings strings;
  TLangVar& entry = *strings.Find("DealerPot");
  std::thread writer([&] {
    // Writes alternate between two values, so a read can also see the first value before any write
    // lands.
    for (int i = 0; i < 2000; ++i) entry.SetValue(1, i % 2 ? "Topf" : "Pozo");
  });
  for (int i = 0; i < 2000; ++i) {
    const std::string text = strings.Text("DealerPot", 1);
    // Any torn, mixed or empty read fails here.
    ASSERT_TRUE(text == "Pot" || text == "Topf" || text == "Pozo") << text;
  }
  writer.join();
}

}  // namespace
}  // namespace q7
