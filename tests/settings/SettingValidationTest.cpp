/*
 * Exercises ValidateSetting, AddressError, LanguageChainError and ValidateAllSettings by comparing
 * their exact error texts, where an empty text means accepted. Most cases go through Check, which
 * starts from a fresh set of in-memory defaults for each case, applies the case's overrides to
 * other settings, and then validates one candidate value for one key. Many rules read other
 * settings, so the overrides choose which branch is taken. Error texts name settings by their
 * table captions, so a caption change shows up here as well. The graphic-file rules are run
 * against real files in a temporary folder.
 */
#include "settings/SettingValidation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "settings/SettingTable.h"
#include "settings/SystemSettings.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using TPairs = std::vector<std::pair<const char*, const char*>>;

struct TCase {
  const char* Key;
  const char* Value;
  // Applied before validation. Each pair is a key and its text, looked up by key.
  TPairs Others;  // other settings' current values
  // Exact error text; empty when the value must be accepted.
  const char* Expected;
};

// Runs each case in order and reports the key and value of any case whose result differs.
void Check(const std::vector<TCase>& cases) {
  for (const TCase& c : cases) {
    // A new settings object per case, so one case's overrides never affect the next.
    TSystemSettings settings;  // every default, in memory only
    for (const auto& [key, value] : c.Others) settings.FindAny(key)->SetsValue(value);
    auto varType = VarTypeOfKey(c.Key);
    // An ASSERT inside this helper returns from Check only, which skips the remaining cases in the
    // list.
    ASSERT_TRUE(varType) << c.Key;
    EXPECT_EQ(ValidateSetting(settings, *varType, c.Value), c.Expected) << c.Key << "=" << c.Value;
  }
}

// Range rules are inclusive. Values outside the range, non-numbers ("3O" with a letter O), empty
// text, decimals in a whole-number field, and numbers too large to parse all produce the same
// range message.
TEST(SettingValidationTest, WholeNumberAndAmountRanges) {
  Check({
      {"ChopSeconds", "10", {}, ""},
      {"ChopSeconds", "60", {}, ""},
      {"ChopSeconds", "9", {}, "Value for Player chop seconds must be from 10 to 60"},
      {"ChopSeconds", "61", {}, "Value for Player chop seconds must be from 10 to 60"},
      {"ChopSeconds", "3O", {}, "Value for Player chop seconds must be from 10 to 60"},
      {"ChopSeconds", "", {}, "Value for Player chop seconds must be from 10 to 60"},
      {"ChopSeconds", "30.5", {}, "Value for Player chop seconds must be from 10 to 60"},
      {"MaxSessions",
       "99999999999999999999",
       {},
       "Value for Max sessions must be from 0 to 1000000"},
      {"TableBannerOffset", "-100", {}, ""},
      {"TableBannerOffset", "-101", {}, "Value for Table banner offset must be from -100 to 100"},
      {"CallbackTimer", "99999999", {}, ""},
      {"SMTPPort", "65536", {}, "Value for Host port must be from 0 to 65535"},
      {"SeatOpacity", "0.05", {}, ""},
      {"SeatOpacity", "1", {}, ""},
      {"SeatOpacity", "0.04", {}, "Value for Seat opacity must be from 0.05 to 1"},
      {"SeatOpacity", "half", {}, "Value for Seat opacity must be from 0.05 to 1"},
      {"SeatEmptyOpacity", "1.01", {}, "Value for Empty seat opacity must be from 0.05 to 1"},
      {"BalanceStarting", "-1000000000", {}, ""},
      {"BalanceStarting",
       "1000000000.01",
       {},
       "Value for Starting primary balance must be from -1000000000 to 1000000000"},
      {"BalanceStarting2",
       "lots",
       {},
       "Value for Starting secondary balance must be from -1000000000 to 1000000000"},
      // No rule: anything goes.
      {"MaxHTTPConnectionsIP", "many", {}, ""},
      {"LobbyChatDays", "-5", {}, ""},
  });
}

// Zero is accepted as a value of its own, while 1 is rejected even though the message only
// mentions 2 to 120.
TEST(SettingValidationTest, ConnectionSweepIsZeroOrTwoToOneHundredTwenty) {
  Check({
      {"ConnectionSweep", "0", {}, ""},
      {"ConnectionSweep", "2", {}, ""},
      {"ConnectionSweep", "120", {}, ""},
      {"ConnectionSweep", "1", {}, "Value for Connection sweep minutes must be from 2 to 120"},
      {"ConnectionSweep", "121", {}, "Value for Connection sweep minutes must be from 2 to 120"},
      {"ConnectionSweep", "x", {}, "Value for Connection sweep minutes must be from 2 to 120"},
  });
}

TEST(SettingValidationTest, GraphicFilesMustExist) {
  // The temporary folder gives each run its own real file, a missing path and a folder, which is
  // enough for existence checks.
  test::TTempDir dir;
  test::WriteFile(dir.File("table.png"), "png");
  const std::string file = dir.File("table.png");
  const std::string missing = dir.File("missing.png");
  const std::string folder = dir.Path().string();
  struct TFile {
    const char* Key;
    const char* Message;
  };
  // The five keys with the file rule, each with its own message prefix. The failing message is the
  // prefix followed by the path exactly as given.
  for (const TFile& f : {TFile{"AvatarGraphic", "Avatar graphic file not found: "},
                         TFile{"ChipGraphic", "Chip graphic file not found: "},
                         TFile{"LoaderGraphic", "Loader graphic file not found: "},
                         TFile{"TableGraphic", "Table graphic file not found: "},
                         TFile{"TableGraphicFinal", "Final table graphic file not found: "}}) {
    // An empty value passes, meaning no graphic is set. A folder path fails just like a missing
    // file.
    Check({
        {f.Key, file.c_str(), {}, ""},
        {f.Key, "", {}, ""},
        {f.Key, missing.c_str(), {}, (f.Message + missing).c_str()},
        {f.Key, folder.c_str(), {}, (f.Message + folder).c_str()},  // a folder is no file
    });
  }
  // Files without the rule are not looked at.
  Check({{"CardGraphic1", missing.c_str(), {}, ""}, {"SSLKey", missing.c_str(), {}, ""}});
}

TEST(SettingValidationTest, RelativeGraphicPathsAreTakenFromTheDataFolder) {
  test::TTempDir dir;
  std::filesystem::create_directories(dir.Path() / "Graphics");
  test::WriteFile(dir.File("Graphics/chips.png"), "png");
  TSystemSettings settings;
  // Loading from the folder, with a trailing slash, makes it the data folder. Relative paths below
  // are resolved against it, so the load must succeed first.
  ASSERT_EQ(settings.Load(dir.Path().string() + "/").Kind(), rkSuccess);
  // A relative path that includes the subfolder is found under the data folder.
  EXPECT_EQ(ValidateSetting(settings, vtChipGraphic, "Graphics/chips.png"), "");
  EXPECT_EQ(ValidateSetting(settings, vtChipGraphic, "Graphics/none.png"),
            "Chip graphic file not found: Graphics/none.png");
  // A bare name is looked for in the Graphics folder, as the client media do.
  EXPECT_EQ(ValidateSetting(settings, vtChipGraphic, "chips.png"), "");
  // The message repeats the value as entered, not the resolved path.
  EXPECT_EQ(ValidateSetting(settings, vtChipGraphic, "none.png"),
            "Chip graphic file not found: none.png");
}

TEST(SettingValidationTest, TextRules) {
  // 50 and 51 characters are the two sides of the site-name length limit.
  const std::string fifty(50, 'x'), fiftyOne(51, 'x');
  // AvatarCount may be empty only while AvatarGraphic is unset. APIPath is trimmed before the
  // blank test, and the reserved strings match in any case. The default font settings must hold
  // non-blank text, but numbered families may be empty. Currency formats need "%1%". A site name
  // of spaces only counts as empty. SiteNewsShow is case-sensitive. Colours must be "#" and six
  // hex digits in either case. The http check is case-sensitive. LobbyChatPermission takes one
  // token with an optional leading "-", and the 16-character token is rejected.
  Check({
      {"AvatarCount", "", {}, ""},
      {"AvatarCount", "64", {}, ""},
      {"AvatarCount", "0", {}, "Value for Avatar count must be from 1 to 64"},
      {"AvatarCount",
       "",
       {{"AvatarGraphic", "/x.png"}},
       "You must specify an Avatar Count value when Avatar Graphic is set"},
      {"APIPath", "api2", {}, ""},
      {"APIPath", " ", {}, "API path cannot be blank"},
      {"APIPath", "Admin", {}, "API path cannot use reserved string"},
      {"APIPath", "SOUND", {}, "API path cannot use reserved string"},
      {"APIPath", "sources", {}, ""},
      {"FontFamily", "Verdana", {}, ""},
      {"FontFamily", " \t", {}, "Default font settings cannot be blank"},
      {"FontSizeLarge", "", {}, "Default font settings cannot be blank"},
      {"FontFamily3", "", {}, ""},
      {"FormatPrimary", "$%1%", {}, ""},
      {"FormatPrimary", "$%1", {}, "Missing %1% place holder in Primary currency format"},
      {"FormatSecondary", "", {}, "Missing %1% place holder in Secondary currency format"},
      {"SiteName", "Poker Place", {}, ""},
      {"SiteName", fifty.c_str(), {}, ""},
      {"SiteName", "\u00C9t\u00E9 poker", {}, ""},
      {"SiteName", fiftyOne.c_str(), {}, "Site name must be from 1 to 50 characters"},
      {"SiteName", "  ", {}, "Site name must be from 1 to 50 characters"},
      {"SiteNewsShow", "New", {}, ""},
      {"SiteNewsShow", "No", {}, ""},
      {"SiteNewsShow", "yes", {}, "Site News Show must be set to New, Yes, or No"},
      {"TableTextColorOn", "#00ff7F", {}, ""},
      {"TableTextColorOff", "", {}, ""},
      {"TableTextColorOn",
       "#FFF",
       {},
       "Table text color values must in HTML color format: #RRGGBB"},
      {"TableTextColorOff",
       "FFFFFFF",
       {},
       "Table text color values must in HTML color format: #RRGGBB"},
      {"TableTextColorOff",
       "#GGGGGG",
       {},
       "Table text color values must in HTML color format: #RRGGBB"},
      {"WebSite", "https://example.com", {}, ""},
      {"WebSite", "", {}, ""},
      {"WebSite", "HTTP://example.com", {}, "http prefix missing from Support web site address"},
      {"WebSite", "www.example.com", {}, "http prefix missing from Support web site address"},
      {"LocalIP", "127.0.0.1, 10.0.0.2", {}, ""},
      {"LocalIP", "", {}, "No Local IP address specified"},
      {"LobbyChatPermission", "", {}, ""},
      {"LobbyChatPermission", "-Muted", {}, ""},
      {"LobbyChatPermission", "VIP2", {}, ""},
      {"LobbyChatPermission", "-", {}, "Invalid Lobby Chat Permission token"},
      {"LobbyChatPermission", "two words", {}, "Invalid Lobby Chat Permission token"},
      {"LobbyChatPermission", "SixteenLetters16", {}, "Invalid Lobby Chat Permission token"},
  });
}

TEST(SettingValidationTest, PortsAreCheckedOnlyWithSSLAndMustNotClash) {
  // SSL on, with four distinct ports, so each clash below touches one other port only.
  const TPairs ssl = {{"SSL", "Yes"},
                      {"HTTPPort", "80"},
                      {"WSPort", "8080"},
                      {"HTTPSPort", "443"},
                      {"WSSPort", "8443"}};
  // With SSL off, the secure ports are not checked at all. With it on, the range is checked, then
  // clashes with the HTTP, WS, HTTPS and WSS ports. A value equal to the key's own current value
  // does not clash. Zero equal to HTTPPort is accepted.
  Check({
      {"HTTPSPort", "anything", {{"SSL", "No"}}, ""},
      {"WSSPort", "80", {{"SSL", "No"}}, ""},
      {"HTTPSPort", "444", ssl, ""},
      {"HTTPSPort", "443", ssl, ""},  // its own current value
      {"HTTPSPort", "65536", ssl, "Value for HTTPS port must be from 0 to 65535"},
      {"HTTPSPort", "x", ssl, "Value for HTTPS port must be from 0 to 65535"},
      {"WSSPort", "80", ssl, "WSS port must be different than HTTP port"},
      {"WSSPort", "8080", ssl, "WSS port must be different than WS port"},
      {"WSSPort", "443", ssl, "WSS port must be different than HTTPS port"},
      {"HTTPSPort", "8443", ssl, "HTTPS port must be different than WSS port"},
      {"HTTPSPort", "0", {{"SSL", "Yes"}, {"HTTPPort", "0"}}, ""},  // 0: any free port
  });
}

TEST(SettingValidationTest, AddressRules) {
  struct TAddress {
    const char* Text;
    bool Required;
    const char* Expected;
  };
  // Shared by every private-range case below.
  const char* lan = "Cannot use a local area network address for Internet IP";
  const char* needed =
      "You must specify a valid Internet IP address to use the Directory Listing option";
  const TAddress cases[] = {
      {"", false, ""},
      {"Error", false, ""},
      {"", true, needed},
      {" Error ", true, needed},
      {"127.0.0.1", false, "Cannot use a 127.0.0.1 localhost address for Internet IP"},
      {"10.1.2.3", false, lan},
      {"192.168.0.9", false, lan},
      {"172.16.0.1", false, lan},
      {"172.20.0.1", false, lan},
      {"172.31.255.255", false, lan},
      {"172.15.0.1", false, ""},
      {"172.32.0.1", false, ""},
      {"192.169.1.1", false, ""},
      {"203.0.113.7", true, ""},
      {"poker.example.com", true, ""},
  };
  for (const TAddress& c : cases) {
    // Called directly, so the required flag can be set without touching DirListing.
    EXPECT_EQ(AddressError(c.Text, c.Required), c.Expected) << c.Text << " " << c.Required;
  }
  // InternetURL needs an address when the site is listed.
  Check({
      {"InternetURL", "", {{"DirListing", "No"}}, ""},
      {"InternetURL", "", {{"DirListing", "Yes"}}, needed},
      {"InternetURL", "10.0.0.1", {}, lan},
      {"DirListing", "Yes", {{"InternetURL", "Error"}}, needed},
      {"DirListing", "Yes", {{"InternetURL", "203.0.113.7"}}, ""},
      {"DirListing", "No", {{"InternetURL", ""}}, ""},
  });
}

TEST(SettingValidationTest, DependenciesBetweenSettings) {
  // The candidate must be exactly "Yes" to count as enabled, so "yes" skips the checks. Another
  // setting's "yes" does count. When both conflicts are present, the negative-balance conflict is
  // reported first for resets, and transfers are reported before resets for BalanceNegative.
  // Without an override the starting balance is its default of 0, which fails the greater-than-0
  // test, while 0.01 passes. Any SMTPHost satisfies the SMTP rule. The API and callback rules hold
  // from both sides, and a blank URL is allowed when callback file saving is on.
  Check({
      {"AllowBalanceResets", "Yes", {{"BalanceStarting", "100"}}, ""},
      {"AllowBalanceResets",
       "Yes",
       {{"BalanceNegative", "Yes"}, {"BalanceStarting", "100"}},
       "Cannot enable \"Allow primary balance resets\" when \"Allow negative primary balance\" "
       "is enabled."},
      {"AllowBalanceResets",
       "Yes",
       {},
       "\"Starting primary balance\" value must be greater than 0 to enable the \"Allow primary "
       "balance resets\" feature."},
      {"AllowBalanceResets", "yes", {}, ""},  // case counts
      {"AllowBalanceResets2",
       "Yes",
       {{"BalanceNegative2", "Yes"}},
       "Cannot enable \"Allow secondary balance resets\" when \"Allow negative secondary "
       "balance\" is enabled."},
      {"AllowBalanceResets2",
       "Yes",
       {{"BalanceStarting2", "-1"}},
       "\"Starting secondary balance\" value must be greater than 0 to enable the \"Allow "
       "secondary balance resets\" feature."},
      {"AllowTransfers", "Yes", {}, ""},
      {"AllowTransfers",
       "Yes",
       {{"BalanceNegative", "yes"}},
       "Cannot enable \"Allow primary currency transfers\" when \"Allow negative primary "
       "balance\" is enabled."},
      {"AllowTransfers2",
       "Yes",
       {{"BalanceNegative2", "Yes"}},
       "Cannot enable \"Allow secondary currency transfers\" when \"Allow negative secondary "
       "balance\" is enabled."},
      {"BalanceNegative", "Yes", {}, ""},
      {"BalanceNegative",
       "Yes",
       {{"AllowTransfers", "Yes"}, {"AllowBalanceResets", "Yes"}},
       "Cannot enable \"Allow negative primary balance\" when \"Allow primary currency "
       "transfers\" is enabled."},
      {"BalanceNegative",
       "Yes",
       {{"AllowBalanceResets", "Yes"}},
       "Cannot enable \"Allow negative primary balance\" when \"Allow primary balance resets\" "
       "is enabled."},
      {"BalanceNegative2",
       "Yes",
       {{"AllowTransfers2", "Yes"}},
       "Cannot enable \"Allow negative secondary balance\" when \"Allow secondary currency "
       "transfers\" is enabled."},
      {"BalanceNegative2",
       "Yes",
       {{"AllowBalanceResets2", "Yes"}},
       "Cannot enable \"Allow negative secondary balance\" when \"Allow secondary balance "
       "resets\" is enabled."},
      {"BalanceStarting", "0", {}, ""},
      {"BalanceStarting",
       "0",
       {{"AllowBalanceResets", "Yes"}},
       "Starting primary balance must be greater than 0 when \"Allow primary balance resets\" "
       "is enabled."},
      {"BalanceStarting2",
       "-3",
       {{"AllowBalanceResets2", "Yes"}},
       "Starting secondary balance must be greater than 0 when \"Allow secondary balance "
       "resets\" is enabled."},
      {"BalanceStarting2", "0.01", {{"AllowBalanceResets2", "Yes"}}, ""},
      {"AllowPasswordRecovery", "Yes", {{"SMTPHost", "mail.example.com"}}, ""},
      {"AllowPasswordRecovery",
       "Yes",
       {},
       "You must fill in the SMTP settings to enable the \"Allow password recovery\" option"},
      {"ValidateEmails",
       "Yes",
       {},
       "You must fill in the SMTP settings to enable the \"Validate email addresses\" option"},
      {"ValidateEmails", "No", {}, ""},
      {"EnableAPI", "Yes", {{"APIHash", "0A0B0C0D-00"}}, ""},
      {"EnableAPI", "Yes", {}, "You must specify an API Password when the API feature is enabled"},
      {"APIHash",
       "",
       {{"EnableAPI", "Yes"}},
       "You must specify an API Password if you want to enable the API feature"},
      {"APIHash", "", {}, ""},
      {"CallbackURL",
       "",
       {{"CallbackEnable", "Yes"}},
       "Must specify a URL or enable logging when Callback Events are enabled"},
      {"CallbackURL", " ", {{"CallbackEnable", "Yes"}, {"CallbackFileSave", "Yes"}}, ""},
      {"CallbackURL", "https://example.com/cb", {{"CallbackEnable", "Yes"}}, ""},
      {"CallbackURL", "", {}, ""},
  });
}

TEST(SettingValidationTest, LanguagesMustBeEnabledWithoutGaps) {
  struct TLanguages {
    TPairs On;
    const char* Expected;
  };
  // Only the listed languages are on; all others keep their defaults.
  const TLanguages cases[] = {
      {{}, ""},
      {{{"Language1", "Yes"}, {"Language2", "Yes"}}, ""},
      {{{"Language2", "Yes"}}, "You cannot enable Language 2 unless Language 1 is also enabled."},
      {{{"Language3", "Yes"}, {"Language1", "Yes"}},
       "You cannot enable Language 3 unless Language 2 is also enabled."},
      // Checked from the highest down.
      {{{"Language5", "Yes"}, {"Language2", "Yes"}},
       "You cannot enable Language 5 unless Language 4 is also enabled."},
      {{{"Language4", "Yes"}, {"Language5", "Yes"}},
       "You cannot enable Language 4 unless Language 3 is also enabled."},
  };
  // A new settings object for each case, so enabled languages never carry over.
  for (const TLanguages& c : cases) {
    TSystemSettings settings;
    for (const auto& [key, value] : c.On) settings.FindAny(key)->SetsValue(value);
    // Checked from Language5 down and stops at the first gap. With 4 and 5 on, 5 passes because 4
    // is on, then 4 fails because 3 is off.
    EXPECT_EQ(LanguageChainError(settings), c.Expected);
  }
}

TEST(SettingValidationTest, AllSettingsReportTheFirstFailureInDisplayOrder) {
  TSystemSettings settings;
  // The site is named first, or the SiteName error would be reported before anything else.
  settings.Var(vtSiteName).SetsValue("Test");
  settings.Var(vtChopSeconds).SetsValue("abc");     // Client Settings
  settings.Var(vtMaxDisconMinutes).SetsValue("0");  // Server Settings, shown earlier
  // Both settings are wrong, but MaxDisconMinutes comes first in the display list, so its error is
  // reported even though it was set after ChopSeconds.
  EXPECT_EQ(ValidateAllSettings(settings), "Value for Max disconnect minutes must be from 1 to 60");
  settings.Var(vtMaxDisconMinutes).SetsValue("2");
  // Correcting the first error shows the next one, so the errors appear one at a time.
  EXPECT_EQ(ValidateAllSettings(settings), "Value for Player chop seconds must be from 10 to 60");
  settings.Var(vtChopSeconds).SetsValue("10");
  EXPECT_EQ(ValidateAllSettings(settings), "");
}

}  // namespace
}  // namespace q7
