/*
 * Tests the caption and validation functions that read a global settings object and global
 * language strings. The fixture installs both before each test and clears them after. Captions
 * come from the language columns with fallback to the default, and which columns count as in use
 * follows the LanguageN settings. Account validation uses the settings and the texts of the
 * requested column.
 */
#include "language/LanguageCaptions.h"

#include <gtest/gtest.h>

#include "language/LanguageStrings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Installs in-memory settings and fresh strings for one test.
class LanguageCaptionsTest : public ::testing::Test {
 protected:
  LanguageCaptionsTest() {
    SetSettings(&FSettings);
    SetLanguageStrings(&FStrings);
  }
  // Resets both globals so nothing points at this fixture's members once they are destroyed.
  ~LanguageCaptionsTest() override {
    SetLanguageStrings(nullptr);
    SetSettings(nullptr);
  }

  TSystemSettings FSettings;
  TLanguageStrings FStrings;
};

TEST_F(LanguageCaptionsTest, CaptionsComeFromTheLanguageStrings) {
  // Game names match regardless of case and map to short captions; an unknown name gives "?".
  EXPECT_EQ(GameCaption("No Limit Hold'em", 0), "NL Hold'em");
  EXPECT_EQ(GameCaption("pot limit omaha-5 hi-lo", 0), "PL Omaha-5 Hi-Lo");
  EXPECT_EQ(GameCaption("Limit 6+Hold'em", 0), "?");
  EXPECT_EQ(ActionCaption(10, 0), "Fold");  // paFold
  // Action 0 has no caption and gives an empty text.
  EXPECT_EQ(ActionCaption(0, 0), "");
  EXPECT_EQ(GameYesNo(true, 2), "Yes");

  FStrings.Find("GameNoLimitHoldem")->SetValue(2, "NL Texas");
  FStrings.Find("PlayerActionFold")->SetValue(2, "Passe");
  FStrings.Find("GameNo")->SetValue(2, "Nein");
  EXPECT_EQ(GameCaption("No Limit Hold'em", 2), "NL Texas");
  EXPECT_EQ(ActionCaption(10, 2), "Passe");
  EXPECT_EQ(GameYesNo(false, 2), "Nein");
  // One caption per column; columns without custom text give the default.
  const TLangTexts captions = GameCaptions("No Limit Hold'em");
  EXPECT_EQ(captions[0], "NL Hold'em");
  EXPECT_EQ(captions[2], "NL Texas");
  EXPECT_EQ(GameCaptions("Chess")[3], "?");
}

TEST_F(LanguageCaptionsTest, LanguagesInUseFollowTheSettings) {
  // With no language enabled, only the default column is in use.
  EXPECT_EQ(LanguageCount(), 0);
  EXPECT_TRUE(LanguageInUse(0));
  EXPECT_FALSE(LanguageInUse(1));
  SysVar(vtLanguage1).SetbValue(true);
  SysVar(vtLanguage3).SetbValue(true);
  EXPECT_EQ(LanguageCount(), 2);
  // Enabling any language column takes the default column out of use. Index 6 is never in use.
  EXPECT_FALSE(LanguageInUse(0));
  EXPECT_TRUE(LanguageInUse(1));
  EXPECT_FALSE(LanguageInUse(2));
  EXPECT_TRUE(LanguageInUse(3));
  EXPECT_FALSE(LanguageInUse(6));
}

TEST_F(LanguageCaptionsTest, AccountTextChecksUseTheRealSettingsAndTexts) {
  // The default name limits are 3 to 12 characters, so the two-letter name fails until
  // vtPlayerNameMin is set to "2".
  EXPECT_EQ(ValidateAccountText("ab", "pw", "a@b.c", 0, true),
            "Player name must from 3 to 12 characters in length");
  SysVar(vtPlayerNameMin).SetsValue("2");
  EXPECT_EQ(ValidateAccountText("ab", "pw", "a@b.c", 0, true), "");
  EXPECT_EQ(ValidateAccountText("Dealer", "pw", "a@b.c", 0, true),
            "Dealer is a reserved player name");

  // A custom language in use reserves its own names and speaks its own texts.
  SysVar(vtLanguage2).SetbValue(true);
  FStrings.Find("ReservedDealer")->SetValue(2, "Croupier");
  FStrings.Find("AccountNameReserved")->SetValue(2, "%1% est un nom réservé");
  FStrings.Find("AccountPWLength")->SetValue(2, "Mot de passe vide");
  // The reserved name matches regardless of case, and %1% in the message becomes the name as
  // given.
  EXPECT_EQ(ValidateAccountText("croupier", "pw", "a@b.c", 2, true), "croupier est un nom réservé");
  EXPECT_EQ(ValidateAccountText("Dealer", "pw", "a@b.c", 2, true), "");  // language 0 not in use
  EXPECT_EQ(ValidateAccountText("Anna", "", "a@b.c", 2, true), "Mot de passe vide");

  // With Unicode names off, the letter "ë" makes the name invalid.
  SysVar(vtAllowUnicodeNames).SetbValue(false);
  EXPECT_EQ(ValidateAccountText("Zoë", "pw", "a@b.c", 0, true),
            "Player name may only contain letters, numbers, dashes, and underscores");
}

}  // namespace
}  // namespace q7
