/*
 * Checks the static setting table against a hand-written copy of what the admin console lists: the
 * group captions and keys in display order, the counts, sample captions, edit types and defaults,
 * the pick lists, the class flags, and the predicates built on those flags. It also checks the
 * table against the config file's manager settings and runs every default through validation. The
 * helpers turn space-separated key lists and table rows into vectors and sets that compare
 * directly. Def records a failure for an unknown key but still returns a usable reference, so the
 * test goes on instead of stopping.
 */
#include "settings/SettingTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "core/Strings.h"
#include "service/ManagerSettings.h"
#include "settings/SettingValidation.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Splits on any run of whitespace with the stream's >> operator, so doubled spaces give no empty
// words and empty text gives an empty vector.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The display list as the admin console shows it: each group and its keys.
struct TGroup {
  // Group heading; the tests wrap it in brackets so it cannot compare equal to a key with the same
  // text.
  const char* Caption;
  // Keys in display order, separated by spaces. Adjacent literals are joined with no separator, so
  // each piece but the last must end in a space or two keys would fuse into one word.
  const char* Keys;
};
// Fourteen groups, in the order and with the contents that DisplayOrderAndGroupsAreAsListed
// requires of the table.
const TGroup kGroups[] = {
    {"Site Information",
     "SiteName SiteDescription SitePassword SitePasswordPOST SiteNews SiteNewsShow SiteFAQ "
     "SiteEmail WebSite DirListing InternetURL AppendPort AutoLookup"},
    {"Manager Settings",
     "AdminHash AdminPath AdminTimeout AdminWhitelist HTTPPort WSPort SSL SSLKey SSLPassword "
     "SSLCert SSLRoot SSLRedirect HTTPSPort WSSPort LocalIP"},
    {"Server Settings",
     "MaxSessions MaxSessionsIP MaxIdleMinutes MaxDisconMinutes AllowDupeIPs DupeIPWhitelist "
     "AllowDupePCs AutoStart KeepAlive ConnectionSweep MaxHTTPConnections MaxHTTPConnectionsIP "
     "MaxWSConnections MaxWSConnectionsIP MaxWhitelist BadPasswordMax MaxLoginsIP "
     "MaxNewAccountsIP ProxyIPHeader ProxyWSS "
     "SameOriginPolicy HSTSMaxAge"},
    {"API Settings", "EnableAPI APIHash APIWhitelist APIPath"},
    {"Chip Settings",
     "FormatPrimary BalanceStarting BalanceNegative AllowBalanceResets BalanceReset "
     "AllowTransfers SecondaryCurrency FormatSecondary BalanceStarting2 BalanceNegative2 "
     "AllowBalanceResets2 BalanceReset2 AllowTransfers2"},
    {"Account Settings",
     "RequireSessionKeys PlayerNameMin AllowUnicodeNames AllowNewAccounts AllowAccountChanges "
     "AllowPasswordRecovery ValidateEmails AllowDupeEmails CrashRecovery RealNameEnable "
     "LocationEnable GenderEnable CustomField1 CustomField2 CustomField3 CustomField4 "
     "CustomField5 AllowDupeTickets AllowSuspend"},
    {"Client Settings",
     "Language1 Language2 Language3 Language4 Language5 ClientRemoveAbout SitAndGoTab LogoutLink "
     "ChatTitle TableChat LobbyChat LobbyChatPermission ChatFilter ChatEmoticons ChatFloodMax "
     "ChatFloodPeriod ChatFloodPenalty InviteSeconds TourneyStartSeconds AllInPause "
     "ShowdownSeconds RebuySeconds RunTwiceIcon RunTwiceSeconds ChopSeconds HandHighlight "
     "AllowLurkers PlayerProfileURL PlayerAccountURL AutoCheck ClientRealNames ClientGender "
     "ClientCustom1 ClientNetChips StrictLimitCap TicketsMenu PermissionsMenu RabbitHunt"},
    {"Client Media",
     "FontFamily FontFamily1 FontFamily2 FontFamily3 FontFamily4 FontFamily5 FontSizeSmall "
     "FontSizeNormal FontSizeLarge ButtonRadius MobileIcon LoaderGraphic AvatarGraphic "
     "AvatarCount BGLogoFile BGLogoTile BGLogoLink CardGraphic1 CardGraphic2 CardGraphic3 "
     "CardGraphic4 ChipGraphic TableGraphic TableGraphicFinal SeatEmptyOpacity SeatOpacity "
     "ClientGradients TableBannerOffset TableTextColorOn TableTextColorOff ClientColorBackground "
     "ClientColorBackgroundText ClientColorWindow ClientColorWindowText ClientColorButton "
     "ClientColorButtonBorder ClientColorButtonText ClientColorButtonDisabled ClientColorList "
     "ClientColorListText ClientColorListDisabled ChatColorAdmin ChatColorSystem "
     "ChatColorDealer ChatColorPlayer ChatColorObserver"},
    {"Player Settings",
     "PSDecimalUSA PSLobbyChatTime PSTableChatTime PSChatBlockAsterisk PSTimeFormat12 "
     "PSBringToFront PSHandHelper PSAutoMuck PSCardDeck PSDealFaceDown PSMuteDealer "
     "PSRules6Holdem PSPreFlopButton1 PSPreFlopButton2 PSPreFlopButton3 PSPreFlopButton4 "
     "PSPostFlopButton1 PSPostFlopButton2 PSPostFlopButton3 PSPostFlopButton4"},
    {"SMTP Server", "SMTPHost SMTPPort SMTPUserName SMTPPassword SMTPFrom SMTPSecure"},
    {"Database Settings", "DBTransLog DBTransAPILog DBTransDays"},
    {"Log Settings",
     "LogSave LogDays LogErrorDupes LogMaxItems LogFile LogResource LogSystem LogConnect "
     "LogRogue LogLogin LogLogout LogAccount LogHouse LogTable LogListing LogAdmin LogAPI "
     "LogAPIExempt HistorySave HistoryChat HistoryDays TourneySave TourneyDays LobbyChatSave "
     "LobbyChatDays LogAdminChat TrafficInterval EnableMetrics"},
    {"Web Settings",
     "WebMinWidth WebMinHeight WebHeadHTML WebTopHTML WebTopSize WebBottomHTML WebBottomSize "
     "WebLeftHTML WebLeftSize WebRightHTML WebRightSize"},
    {"Callback Events",
     "CallbackEnable CallbackURL CallbackPassword CallbackFileSave CallbackFileDays "
     "CallbackTimer CallbackNewAccount CallbackBalance CallbackBalance2 CallbackLogin "
     "CallbackLogout CallbackRingGameJoin CallbackRingGameLeave CallbackRingGameStart "
     "CallbackRingGameStop CallbackRingGameWait CallbackRingGameError CallbackTourneyRegister "
     "CallbackTourneyUnregister CallbackTourneyStart CallbackTourneyCancel "
     "CallbackTourneyFinish CallbackTourneyTimer CallbackTourneyKnockout CallbackTourneyError "
     "CallbackHand CallbackLobbyChat CallbackLobbyChatRegEx"},
};

// Resolves a key to its type and then to its table row. EXPECT rather than ASSERT keeps the
// calling test running. The static empty definition gives callers a valid reference when either
// lookup fails.
const TSettingDef& Def(std::string_view key) {
  auto varType = VarTypeOfKey(key);
  EXPECT_TRUE(varType) << key;
  const TSettingDef* def = varType ? SettingDef(*varType) : nullptr;
  EXPECT_NE(def, nullptr) << key;
  static TSettingDef none{};
  return def ? *def : none;
}

// Captions are skipped because their key is empty. The set makes the comparison ignore table
// order.
std::set<std::string> KeysWith(TSettingClass c) {
  std::set<std::string> keys;
  for (const TSettingDef& def : SettingTable()) {
    if (!def.IsCaption() && def.Has(c)) keys.insert(def.Key);
  }
  return keys;
}

// Builds a set, so key order in the text does not matter and a repeated key counts once.
std::set<std::string> KeySet(const std::string& text) {
  auto words = Words(text);
  return {words.begin(), words.end()};
}

// Flattens both sides into one sequence where each "[Caption]" is followed by its keys. A group
// placed under the wrong heading, or a moved key, then shows up as a mismatch.
TEST(SettingTableTest, DisplayOrderAndGroupsAreAsListed) {
  std::vector<std::string> expected, actual;
  for (const TGroup& group : kGroups) {
    expected.push_back(std::string("[") + group.Caption + "]");
    for (const auto& key : Words(group.Keys)) expected.push_back(key);
  }
  for (const TSettingDef& def : SettingTable()) {
    // Rows flagged scNotListed are in the table but hidden from the console, so they are left out
    // of the comparison.
    if (def.Has(scNotListed)) continue;
    actual.push_back(def.IsCaption() ? std::string("[") + def.Caption + "]" : def.Key);
  }
  EXPECT_EQ(actual, expected);
  // 14 group captions plus 266 listed keys.
  EXPECT_EQ(expected.size(), 14u + 266u);
}

// Every row, captions included, must carry help text. Captions are the only rows with etNone and
// must have an empty key.
TEST(SettingTableTest, CaptionsAreNeverStoredAndHaveHelp) {
  for (const TSettingDef& def : SettingTable()) {
    // Both Key and Caption are printed because one of them is empty for any given row.
    EXPECT_FALSE(std::string(def.Help).empty()) << def.Key << def.Caption;
    if (def.IsCaption()) {
      EXPECT_EQ(def.EditType, etNone) << def.Caption;
      EXPECT_STREQ(def.Key, "");
    } else {
      EXPECT_NE(def.EditType, etNone) << def.Key;
    }
  }
}

// Walks every enumeration value from 0 to kVarTypeCount - 1. Each key must be unique without
// regard to case, must map back to its own type in any case, and must sort after the key before it
// when lower-cased.
TEST(SettingTableTest, KeysAreUniqueAndTheEnumerationIsAlphabetical) {
  std::set<std::string> lower;
  for (size_t i = 0; i < kVarTypeCount; ++i) {
    auto varType = static_cast<TVarType>(i);
    std::string key(VarTypeKey(varType));
    // insert returns false for a second key that differs only in case.
    EXPECT_TRUE(lower.insert(LowerCase(key)).second) << key;
    EXPECT_EQ(VarTypeOfKey(key), varType) << key;
    EXPECT_EQ(VarTypeOfKey(UpperCase(key)), varType) << key;
    // Strictly increasing lower-case order means the enumeration is alphabetical ignoring case,
    // with no ties.
    if (i > 0) {
      EXPECT_LT(LowerCase(VarTypeKey(static_cast<TVarType>(i - 1))), LowerCase(key));
    }
  }
  // 266 shown keys, plus SiteNewsDate (a row that is not listed), plus SitOutMinutes (an
  // enumeration value with no row).
  EXPECT_EQ(kVarTypeCount, 266u + 1 + 1);  // shown, SiteNewsDate, SitOutMinutes
  // vtHeader sits one past the last real value, so the loop above never reaches it, and its key is
  // empty.
  EXPECT_EQ(vtHeader, kVarTypeCount);
  EXPECT_EQ(VarTypeKey(vtAutoStart), "AutoStart");
  EXPECT_EQ(VarTypeKey(vtHeader), "");
  EXPECT_FALSE(VarTypeOfKey("NoSuchSetting"));
  // An empty key finds nothing, even though vtHeader's key is also empty.
  EXPECT_FALSE(VarTypeOfKey(""));
  // No setting behind these two.
  EXPECT_EQ(SettingDef(vtSitOutMinutes), nullptr);
  EXPECT_EQ(SettingDef(vtHeader), nullptr);
  // SiteNewsDate has a row, and its only class is scNotListed.
  EXPECT_EQ(SettingDef(vtSiteNewsDate)->Classes, scNotListed);
}

TEST(SettingTableTest, SampleRowsHoldTheirCaptionEditTypeAndDefault) {
  struct TCase {
    const char* Key;
    const char* Caption;
    TEditType Edit;
    const char* Default;
  };
  const TCase cases[] = {
      {"SiteName", "Site name", etText, ""},
      {"InternetURL", "Internet URL", etLookup, ""},
      {"AppendPort", "Auto append port", etBool, "Yes"},
      {"AdminHash", "Administrator password", etHash, ""},
      {"SSLKey", "SSL key file", etFile, ""},
      {"LocalIP", "Local IP address", etText, "All"},
      {"MaxDisconMinutes", "Max disconnect minutes", etText, "2"},
      {"SameOriginPolicy", "Same-origin policy", etBool, "Yes"},
      {"APIPath", "API path", etText, "api"},
      {"BalanceStarting", "Starting primary balance", etCurrency, "0"},
      {"AllowTransfers", "Allow primary chip transfers", etBool, "No"},
      {"PlayerNameMin", "Minimum name length", etText, "3"},
      {"CrashRecovery", "Crash recovery", etBool, "Yes"},
      {"ChopSeconds", "Player chop seconds", etText, "30"},
      {"FontFamily", "Font family", etText, "Arial, sans-serif"},
      {"FontSizeNormal", "Font size normal", etText, "0.9em"},
      {"AvatarGraphic", "Avatar graphic", etGraphic, ""},
      {"SeatOpacity", "Seat opacity", etText, "0.50"},
      {"ClientColorBackground", "Background color", etColor, "#C9BBA1"},
      {"ChatColorObserver", "Observer chat color", etColor, "#008000"},
      {"PSRules6Holdem", "Show 6+Hold'em rules", etBool, "Yes"},
      {"PSPreFlopButton4", "Pre Flop Button 4", etPick, "Pot"},
      {"PSPostFlopButton3", "Post flop button 3", etPick, "67%"},
      {"SMTPPort", "Host port", etText, "25"},
      {"LogErrorDupes", "Log Error Dupes", etText, "60"},
      {"LogMaxItems", "Maximum log items", etText, "10000"},
      {"TrafficInterval", "Traffic interval", etText, "600"},
      {"WebMinWidth", "Minimum client width", etText, "800"},
      {"CallbackLobbyChatRegEx", "Lobby chat event regex", etText, ""},
      {"SiteNewsDate", "", etText, ""},
  };
  // Each sample key must resolve; its caption, edit type and default are compared as exact strings
  // and values.
  for (const TCase& c : cases) {
    const TSettingDef& def = Def(c.Key);
    EXPECT_STREQ(def.Caption, c.Caption) << c.Key;
    EXPECT_EQ(def.EditType, c.Edit) << c.Key;
    EXPECT_STREQ(def.Default, c.Default) << c.Key;
  }
  // The lookup key is all lower case, so DefaultSettingText matches keys without regard to case.
  // The ChatEmoticons default is CRLF-terminated lines and is compared byte for byte.
  EXPECT_EQ(DefaultSettingText("chatemoticons"),
            "2639=:(\r\n1F604=:D\r\n1F609=;)\r\n1F60A=:)\r\n1F60E=8)\r\n1F610=:|\r\n1F616=:?\r\n"
            "1F61D=:P\r\n1F620=:x\r\n1F632=:o\r\n");
}

TEST(SettingTableTest, PickListsHoldTheExactTexts) {
  const std::vector<std::string> preFlop = {"Min", "2\u00BDbb", "3bb", "3\u00BDbb",
                                            "4bb", "4\u00BDbb", "5bb", "5\u00BDbb",
                                            "6bb", "Pot",       "Max"};
  const std::vector<std::string> postFlop = {"Min", "20%", "25%", "30%", "33%", "35%",
                                             "40%", "45%", "50%", "55%", "60%", "65%",
                                             "67%", "70%", "75%", "80%", "Pot", "Max"};
  // All four pre-flop buttons share one choice list, and so do all four post-flop buttons.
  for (int n = 1; n <= 4; ++n) {
    const TSettingDef& pre = Def("PSPreFlopButton" + std::to_string(n));
    const TSettingDef& post = Def("PSPostFlopButton" + std::to_string(n));
    EXPECT_EQ(PickChoices(pre), preFlop);
    EXPECT_EQ(PickChoices(post), postFlop);
    // The defaults are among the choices.
    EXPECT_NE(std::find(preFlop.begin(), preFlop.end(), pre.Default), preFlop.end());
    EXPECT_NE(std::find(postFlop.begin(), postFlop.end(), post.Default), postFlop.end());
  }
  // A row has a pick list exactly when it is etPick. This covers caption rows too.
  for (const TSettingDef& def : SettingTable()) {
    EXPECT_EQ(def.PickList != nullptr, def.EditType == etPick) << def.Key;
  }
}

TEST(SettingTableTest, ClassesAreAsListed) {
  // Each class is compared as a set, so a key gained or lost in any class fails here.
  EXPECT_EQ(KeysWith(scManager),
            KeySet("AdminHash AdminPath AdminTimeout AdminWhitelist HTTPPort HTTPSPort LocalIP "
                   "SSL SSLKey SSLPassword SSLCert SSLRoot SSLRedirect WSPort WSSPort"));
  EXPECT_EQ(KeysWith(scOffline),
            KeySet("APIPath AvatarCount AvatarGraphic BGLogoFile CardGraphic1 CardGraphic2 "
                   "CardGraphic3 CardGraphic4 ChipGraphic FormatPrimary FormatSecondary "
                   "Language1 Language2 Language3 Language4 Language5 LoaderGraphic MobileIcon "
                   "SecondaryCurrency SitAndGoTab TableGraphic TableGraphicFinal"));
  EXPECT_EQ(KeysWith(scApiReadOnly), KeySet("LogAPI LogAPIExempt"));
  EXPECT_EQ(KeysWith(scMaskHidden),
            KeySet("AdminHash APIHash SitePassword SMTPPassword SSLPassword"));
  EXPECT_EQ(KeysWith(scMaskLength),
            KeySet("ChatEmoticons ChatFilter SiteDescription SiteFAQ SiteNews WebBottomHTML "
                   "WebHeadHTML WebLeftHTML WebRightHTML WebTopHTML"));
  EXPECT_EQ(KeysWith(scMaskLocalIP), KeySet("LocalIP"));
  EXPECT_EQ(KeysWith(scList),
            KeySet("APIWhitelist ChatEmoticons ChatFilter DupeIPWhitelist MaxWhitelist"));
  EXPECT_EQ(KeysWith(scCommaList), KeySet("APIWhitelist DupeIPWhitelist MaxWhitelist"));
  EXPECT_EQ(KeysWith(scNotListed), KeySet("SiteNewsDate"));

  // HTTPPort is a manager setting, so it cannot be edited outside the manager. APIPath is only
  // offline, so it can be edited there but not changed while the server runs.
  EXPECT_FALSE(EditableOutsideManager(Def("HTTPPort")));
  EXPECT_TRUE(EditableOutsideManager(Def("APIPath")));
  EXPECT_FALSE(ChangeableOnline(Def("APIPath")));
  // SSL is a manager setting, so it is also not changeable online. ChopSeconds has no such class
  // and is.
  EXPECT_FALSE(ChangeableOnline(Def("SSL")));
  EXPECT_TRUE(ChangeableOnline(Def("ChopSeconds")));
  // One key each from scApiReadOnly, scManager and scOffline; each is read-only through the API.
  // LogAdmin has none of those classes and is writable.
  for (const char* key : {"LogAPI", "HTTPPort", "Language3"}) {
    EXPECT_TRUE(ReadOnlyThroughAPI(Def(key))) << key;
  }
  EXPECT_FALSE(ReadOnlyThroughAPI(Def("LogAdmin")));
}

// The config file's manager settings and the table must name the same
// fifteen settings with the same defaults.
TEST(SettingTableTest, ManagerSettingsOfTheConfigFileMatchTheTable) {
  std::set<std::string> configKeys;
  // Each config-file default must equal the table's default for the same key.
  for (const TManagerSetting& m : kManagerSettings) {
    configKeys.insert(m.Key);
    EXPECT_STREQ(Def(m.Key).Default, m.Default) << m.Key;
  }
  // Set equality means neither side names a manager setting the other lacks.
  EXPECT_EQ(configKeys, KeysWith(scManager));
}

TEST(SettingTableTest, EveryDefaultPassesItsOwnValidationButTheEmptySiteName) {
  // A freshly constructed TSystemSettings holds every default, so each row is validated against
  // the other defaults.
  TSystemSettings defaults;
  for (const TSettingDef& def : SettingTable()) {
    if (def.IsCaption()) continue;
    // The row's own default is passed as the candidate text, the same way an edit would arrive.
    TErrorText error = ValidateSetting(defaults, def.VarType, def.Default);
    // A new site must be named before its game server can start.
    if (def.VarType == vtSiteName) {
      EXPECT_EQ(error, "Site name must be from 1 to 50 characters");
    } else {
      EXPECT_EQ(error, "") << def.Key;
    }
  }
  // The whole-table check reports the same single failure. Once the site is named, the empty
  // result shows that no other default fails.
  EXPECT_EQ(ValidateAllSettings(defaults), "Site name must be from 1 to 50 characters");
  defaults.Var(vtSiteName).SetsValue("Test Poker");
  EXPECT_EQ(ValidateAllSettings(defaults), "");
}

}  // namespace
}  // namespace q7
