/*
 * Tests account text validation and the language helpers. ValidateAccountText checks the name,
 * then the password, then the email, and returns the first error text or an empty string. The
 * fixture serves settings and language texts from two maps through the TTextReaders lambdas, so a
 * test changes a setting by editing FSettings before the next Check. Reserved names come from the
 * Reserved texts of each language in use, which LanguageInUse and LanguageCount work out from the
 * LanguageN settings. A separate test covers the action caption keys.
 */
#include "core/AccountText.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/Captions.h"
#include "core/LanguageUse.h"

namespace q7 {
namespace {

// Settings and language strings held in maps; a language string falls back
// to language 0 like the real catalogue.
class AccountTextTest : public ::testing::Test {
 protected:
  // Only the minimum name length is set here; the maximum of 12 in the messages comes from no
  // setting in this map. A key not in the map reads as an empty string.
  std::map<std::string, std::string, std::less<>> FSettings = {{"PlayerNameMin", "3"},
                                                               {"AllowUnicodeNames", "Yes"}};
  std::map<std::pair<std::string, int>, std::string> FTexts = {
      {{"AccountNameLengths", 0}, "Player name must from %1% to %2% characters in length"},
      {{"AccountNameChar", 0}, "Bad characters"},
      {{"AccountNameReserved", 0}, "%1% is reserved"},
      {{"AccountNameReserved", 2}, "%1% ist reserviert"},
      {{"AccountPWLength", 0}, "No password"},
      {{"AccountEmailLength", 0}, "Email too long"},
      {{"AccountEmailBad", 0}, "Email bad"},
      {{"ReservedAdmin", 0}, "Administrator"},
      {{"ReservedDealer", 0}, "Dealer"},
      {{"ReservedSystem", 0}, "System"},
      {{"ReservedAdmin", 2}, "Verwalter"},
      {{"ReservedDealer", 2}, "Geber"},
      {{"ReservedSystem", 2}, "Système"},
  };

  TTextReaders Readers() {
    TTextReaders readers;
    readers.Setting = [this](std::string_view key) {
      const auto it = FSettings.find(key);
      return it == FSettings.end() ? std::string() : it->second;
    };
    // Tries the requested language, then language 0, and in the end returns the key itself, so a
    // missing text shows up as its key in a failed expectation.
    readers.LangText = [this](std::string_view key, int language) {
      auto it = FTexts.find({std::string(key), language});
      if (it == FTexts.end()) it = FTexts.find({std::string(key), 0});
      return it == FTexts.end() ? std::string(key) : it->second;
    };
    return readers;
  }

  // The defaults give a password and an email that pass, so a Check given only a name tests the
  // name rules alone.
  TErrorText Check(std::string_view name, std::string_view password = "hash",
                   std::string_view email = "a@b.c", bool checkName = true, int language = 0) {
    return ValidateAccountText(name, password, email, language, checkName, Readers());
  }
};

TEST_F(AccountTextTest, NameLength) {
  const std::string message = "Player name must from 3 to 12 characters in length";
  EXPECT_EQ(Check("ab"), message);
  EXPECT_EQ(Check("abcdefghijklm"), message);
  EXPECT_EQ(Check("abc"), "");
  EXPECT_EQ(Check("abcdefghijkl"), "");
  EXPECT_EQ(Check("日本語日本語日本語日本語"), "");  // 12 characters, 36 bytes
  FSettings["PlayerNameMin"] = "5";
  EXPECT_EQ(Check("abcd"), "Player name must from 5 to 12 characters in length");
  // A minimum that does not parse gives the same message as the default minimum of 3.
  FSettings["PlayerNameMin"] = "junk";
  EXPECT_EQ(Check("ab"), message);
}

TEST_F(AccountTextTest, NameCharacters) {
  EXPECT_EQ(Check("Jo_Ann-1"), "");
  EXPECT_EQ(Check("Jo Ann"), "Bad characters");
  EXPECT_EQ(Check("Jo.Ann"), "Bad characters");
  EXPECT_EQ(Check("Jösé"), "");
  // A lone 0xFF byte is not valid UTF-8, so the name fails even with Unicode allowed. The literal
  // is split so the hex escape does not take in the A that follows, which is also a hex digit.
  EXPECT_EQ(Check("Jo\xFF"
                  "Ann"),
            "Bad characters");
  FSettings["AllowUnicodeNames"] = "No";
  EXPECT_EQ(Check("Jösé"), "Bad characters");
  EXPECT_EQ(Check("Jose_1"), "");
}

TEST_F(AccountTextTest, ReservedNamesOfLanguagesInUse) {
  // Reserved names match without regard to case. With no LanguageN setting only language 0 is in
  // use, so the language 2 name Geber is still free.
  EXPECT_EQ(Check("dealer"), "dealer is reserved");
  EXPECT_EQ(Check("SYSTEM"), "SYSTEM is reserved");
  EXPECT_EQ(Check("Geber"), "");
  // With custom language 2 on, the default language is no longer in use.
  FSettings["Language1"] = "Yes";
  FSettings["Language2"] = "Yes";
  // Language 2 is on, so its reserved names apply, and the check made in language 2 uses that
  // language's message template.
  EXPECT_EQ(Check("geber", "x", "a@b.c", true, 2), "geber ist reserviert");
  EXPECT_EQ(Check("SYSTÈME"), "SYSTÈME is reserved");  // Unicode case folding
  // Language 1 has no texts of its own here and falls back to the defaults.
  EXPECT_EQ(Check("Dealer"), "Dealer is reserved");
  // With Language1 off, only language 2 is in use, and its reserved names do not include Dealer,
  // so the name is free again.
  FSettings["Language1"] = "No";
  EXPECT_EQ(Check("Dealer"), "");
}

// An empty password is refused even when the name is not checked. An email of 100 characters
// passes while 101 does not, and one that lacks either an @ or a dot is refused.
TEST_F(AccountTextTest, PasswordAndEmail) {
  EXPECT_EQ(Check("Ann", ""), "No password");
  EXPECT_EQ(Check("a b", "", "x", false), "No password");            // name not checked
  EXPECT_EQ(Check("Ann", "h", std::string(95, 'a') + "@b.cd"), "");  // 100
  EXPECT_EQ(Check("Ann", "h", std::string(96, 'a') + "@b.cd"), "Email too long");
  EXPECT_EQ(Check("Ann", "h", "abc"), "Email bad");
  EXPECT_EQ(Check("Ann", "h", "a@b"), "Email bad");
  EXPECT_EQ(Check("Ann", "h", "a.b"), "Email bad");
  EXPECT_EQ(Check("Ann", "h", ""), "Email bad");
  // The name check comes first.
  EXPECT_EQ(Check("x", "", ""), "Player name must from 3 to 12 characters in length");
}

// A LanguageN setting counts only when it reads yes in either case; "maybe" does not. Language 0
// is in use only while no other language is on, and -1 reports false.
TEST_F(AccountTextTest, LanguagesInUse) {
  const TSettingReader setting = Readers().Setting;
  EXPECT_EQ(LanguageCount(setting), 0);
  EXPECT_TRUE(LanguageInUse(0, setting));
  EXPECT_FALSE(LanguageInUse(1, setting));
  FSettings["Language1"] = "Yes";
  FSettings["Language3"] = "yes";
  FSettings["Language5"] = "maybe";
  EXPECT_EQ(LanguageCount(setting), 2);
  EXPECT_FALSE(LanguageInUse(0, setting));
  EXPECT_TRUE(LanguageInUse(1, setting));
  EXPECT_FALSE(LanguageInUse(2, setting));
  EXPECT_TRUE(LanguageInUse(3, setting));
  EXPECT_FALSE(LanguageInUse(5, setting));
  EXPECT_FALSE(LanguageInUse(6, setting));
  EXPECT_FALSE(LanguageInUse(-1, setting));
}

// Actions 1, 13, 15 and 18 map to PlayerAction keys passed to the lookup. Because this lookup
// never returns an empty string, the empty results for 0, 19 and -1 show that no lookup is made
// for them.
TEST(CaptionsTest, ActionCaption) {
  const auto lang = [](std::string_view key, int language) {
    return std::string(key) + "/" + std::to_string(language);
  };
  EXPECT_EQ(ActionCaption(1, 2, lang), "PlayerActionAddOn/2");
  EXPECT_EQ(ActionCaption(13, 0, lang), "PlayerActionReserved/0");
  EXPECT_EQ(ActionCaption(18, 0, lang), "PlayerActionWait/0");
  EXPECT_EQ(ActionCaption(0, 0, lang), "");
  EXPECT_EQ(ActionCaption(19, 0, lang), "");
  EXPECT_EQ(ActionCaption(-1, 0, lang), "");
  EXPECT_EQ(ActionCaptionKey(15), "PlayerActionSBBB");
  EXPECT_EQ(GameYesNo(true, 1, lang), "GameYes/1");
  EXPECT_EQ(GameYesNo(false, 0, lang), "GameNo/0");
}

}  // namespace
}  // namespace q7
