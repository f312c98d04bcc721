/*
 * Checks the chat filters. ApplyEmoticons turns codes that stand alone as words into characters,
 * using a table of lines that map a hex code point to a code. MaskProfanity and HasProfanity match
 * the filter's words in any case. The one-argument forms read the settings installed with
 * SetSettings.
 */
#include "settings/ChatFilters.h"

#include <gtest/gtest.h>

#include "settings/CurrencyRules.h"
#include "settings/SettingTable.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

TEST(ChatFiltersTest, EmoticonsBecomeSymbolsWhenTheyStandAlone) {
  const std::string defaults = DefaultSettingText("ChatEmoticons");
  struct TCase {
    const char* Text;
    const char* Expected;
  };
  const TCase cases[] = {
      {"hi :)", "hi \U0001F60A"},
      {":D", "\U0001F604"},
      {"  :( sad  ", "\u2639 sad"},
      {":) :)", "\U0001F60A \U0001F60A"},  // the blank between them serves both
      {"a:) b", "a:) b"},                  // not standing alone
      {":P;) 8)", ":P;) \U0001F60E"},
      {"plain text", "plain text"},
      {"", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ApplyEmoticons(c.Text, defaults), c.Expected) << c.Text;
  }
  // Lines that name no usable character are skipped, as are empty texts.
  EXPECT_EQ(ApplyEmoticons("x :) y", "zz=:)\r\n0=:)\r\nD800=:)\r\n41=\r\n263A=:)"), "x \u263A y");
  EXPECT_EQ(ApplyEmoticons(" :) ", "  \r\n"), " :) ");  // a blank setting changes nothing
  EXPECT_EQ(ApplyEmoticons(" keep  blanks ", ""), " keep  blanks ");
}

TEST(ChatFiltersTest, ProfanityIsMaskedWhateverItsCase) {
  const std::string filter = "darn\r\n\u00E9t\u00E9\r\n\r\nheck";
  struct TCase {
    const char* Text;
    const char* Expected;
  };
  const TCase cases[] = {
      {"oh darn it", "oh **** it"},
      {"DARN  and   Heck", "**** and ****"},
      {"\u00C9T\u00C9 chaud", "*** chaud"},  // characters, not bytes
      {"darndarn", "********"},
      {"clean", "clean"},
  };
  for (const TCase& c : cases) {
    // Matching ignores case beyond ASCII, so the filter's é also matches É. Each matched character
    // becomes one asterisk, and a word inside a longer one is masked too.
    EXPECT_EQ(MaskProfanity(c.Text, filter), c.Expected) << c.Text;
  }
  // Runs of blanks collapse to one even with an empty filter, as in the DARN case above.
  EXPECT_EQ(MaskProfanity("a  b", ""), "a b");
  EXPECT_TRUE(HasProfanity("xxHeCKxx", filter));
  EXPECT_TRUE(HasProfanity("Bon\u00C9T\u00C9", filter));
  EXPECT_FALSE(HasProfanity("Player1", filter));
  EXPECT_FALSE(HasProfanity("anything", "\r\n  \r\n"));
}

TEST(ChatFiltersTest, InstalledSettingsAreRead) {
  TSystemSettings settings;
  settings.Var(vtChatFilter).SetsValue("rats");
  settings.Var(vtAllowTransfers2).SetsValue("Yes");
  // The one-argument forms now read these installed settings, and ChatEmoticons keeps its default
  // table. SetSettings(nullptr) at the end uninstalls them so later tests do not see them.
  SetSettings(&settings);
  EXPECT_EQ(MaskProfanity("Rats!"), "****!");
  EXPECT_TRUE(HasProfanity("xRATSx"));
  EXPECT_EQ(ApplyEmoticons("ok :P"), "ok \U0001F61D");
  EXPECT_FALSE(TransfersAllowed(true));
  EXPECT_TRUE(TransfersAllowed(false));
  EXPECT_FALSE(NegativeBalanceAllowed(true));
  SetSettings(nullptr);
}

}  // namespace
}  // namespace q7
