/*
 * Checks ChangeSetting, which validates, normalises and stores one system setting, then fires side
 * effects through the installed TSettingHooks. Range checks apply only while RunState() is running
 * or when the change comes from the command line. The source also decides how line breaks and
 * passwords are stored. Some settings update the shared RunState: its byte counters, and the
 * public address forms built from InternetURL, HTTPPort, AppendPort and SitePassword.
 */
#include "settings/SettingChange.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cards/Generator.h"
#include "core/DateTime.h"
#include "core/Hashes.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Every test starts offline with fresh in-memory settings and no hooks.
class SettingChangeTest : public ::testing::Test {
 protected:
  // The tests share the global RunState and hooks, so each test starts and ends offline with no
  // hooks, whatever the previous one left behind.
  void SetUp() override {
    std::array<uint8_t, 32> key{};
    SeedGeneratorWithKey(key);
    RunState().SetRunning(false);
    SetSettingHooks({});
  }
  void TearDown() override {
    RunState().SetRunning(false);
    SetSettingHooks({});
  }

  // The source defaults to the admin console, which keeps line breaks and is range-checked only
  // while online.
  TErrorText Change(TVarType varType, std::string_view value, TChangeSource source = csAdmin) {
    return ChangeSetting(FSettings, varType, value, source);
  }

  TSystemSettings FSettings;
};

TEST_F(SettingChangeTest, ValidatedOnlyWhileOnline) {
  EXPECT_EQ(Change(vtChopSeconds, "9"), "");
  EXPECT_EQ(FSettings.sValue(vtChopSeconds), "9");

  RunState().SetRunning(true);
  // Online, 8 falls outside 10 to 60 and is refused with this message.
  EXPECT_EQ(Change(vtChopSeconds, "8"), "Value for Player chop seconds must be from 10 to 60");
  EXPECT_EQ(FSettings.sValue(vtChopSeconds), "9");  // nothing stored
  EXPECT_EQ(Change(vtChopSeconds, "12"), "");
  EXPECT_EQ(FSettings.iValue(vtChopSeconds), 12);

  // The command line is always checked.
  RunState().SetRunning(false);
  EXPECT_EQ(Change(vtChopSeconds, "8", csCommandLine),
            "Value for Player chop seconds must be from 10 to 60");
}

TEST_F(SettingChangeTest, ValuesAreNormalised) {
  EXPECT_EQ(Change(vtChatFilter, "Zebra\r\n\r\n  apple \r\nMANGO\n\u00C9CLAIR"), "");
  // Lines are trimmed and lowercased, empty ones are dropped, and the rest are sorted and joined
  // with CRLF; the é line ends up last, after zebra.
  EXPECT_EQ(FSettings.sValue(vtChatFilter), "apple\r\nmango\r\nzebra\r\n\u00E9clair");

  std::string long501(501, 'd');
  EXPECT_EQ(Change(vtSiteDescription, long501), "");
  EXPECT_EQ(FSettings.sValue(vtSiteDescription), std::string(500, 'd'));
  // Cut at characters, never inside one.
  std::string accents;
  for (int i = 0; i < 501; ++i) accents += "\u00E9";
  EXPECT_EQ(Change(vtSiteDescription, accents), "");
  // 501 two-byte é letters are cut to 500 characters, which is 1000 bytes.
  EXPECT_EQ(FSettings.sValue(vtSiteDescription).size(), 1000u);
  // The API turns line breaks into blanks first; the console keeps them.
  EXPECT_EQ(Change(vtSiteDescription, "one\r\ntwo", csAPI), "");
  EXPECT_EQ(FSettings.sValue(vtSiteDescription), "one two");
  EXPECT_EQ(Change(vtSiteDescription, "one\r\ntwo"), "");
  EXPECT_EQ(FSettings.sValue(vtSiteDescription), "one\r\ntwo");
}

TEST_F(SettingChangeTest, ApiStoresPasswordsAsSaltedHashes) {
  EXPECT_EQ(Change(vtAPIHash, "secret", csAPI), "");
  std::string stored = FSettings.sValue(vtAPIHash);
  std::string salt, hash;
  ASSERT_TRUE(HashSplit(stored, salt, hash)) << stored;
  EXPECT_EQ(salt.size(), 8u);
  // The stored hash applies SHA256Hex twice: first to the password followed by the salt, then to
  // that hex text.
  EXPECT_EQ(hash, SHA256Hex(SHA256Hex("secret" + salt)));
  // An empty password clears the setting instead of being hashed.
  EXPECT_EQ(Change(vtAPIHash, "", csAPI), "");
  EXPECT_EQ(FSettings.sValue(vtAPIHash), "");
}

TEST_F(SettingChangeTest, LookupGoesThroughTheHook) {
  // The *Lookup* value is replaced by what the LookupAddress hook returns, or by Error when no
  // hook is set.
  EXPECT_EQ(Change(vtInternetURL, "*Lookup*"), "");
  EXPECT_EQ(FSettings.sValue(vtInternetURL), "Error");  // no directory service
  TSettingHooks hooks;
  hooks.LookupAddress = [] { return std::string("203.0.113.9"); };
  SetSettingHooks(hooks);
  EXPECT_EQ(Change(vtInternetURL, "*Lookup*"), "");
  EXPECT_EQ(FSettings.sValue(vtInternetURL), "203.0.113.9");
}

TEST_F(SettingChangeTest, SideEffects) {
  std::vector<std::string> calls;
  TSettingHooks hooks;
  hooks.KeepAliveChanged = [&](bool on) { calls.push_back(on ? "keepalive on" : "keepalive off"); };
  hooks.CallbackReset = [&] { calls.push_back("callback reset"); };
  hooks.LanguagesChanged = [&] { calls.push_back("languages"); };
  hooks.Announce = [&](TVarType varType) {
    calls.push_back("announce " + FSettings.Var(varType).Key());
  };
  hooks.ListingRefresh = [&](bool listed) { calls.push_back(listed ? "refresh" : "withdraw"); };
  SetSettingHooks(hooks);

  EXPECT_EQ(Change(vtKeepAlive, "Yes"), "");
  EXPECT_EQ(Change(vtLanguage1, "Yes"), "");
  EXPECT_EQ(Change(vtCallbackEnable, "Yes"), "");  // offline: no reset
  // Each hook fires before the change is announced; the KeepAlive hook gets the new state, and the
  // languages hook gets nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"keepalive on", "announce KeepAlive", "languages",
                                             "announce Language1", "announce CallbackEnable"}));

  calls.clear();
  RunState().SetRunning(true);
  FSettings.Var(vtCallbackEnable).SetsValue("No");
  FSettings.Var(vtCallbackFileSave).SetsValue("Yes");
  // Online, turning callbacks from No to Yes while CallbackFileSave is on resets the callback
  // first.
  EXPECT_EQ(Change(vtCallbackEnable, "Yes"), "");
  EXPECT_EQ(Change(vtCallbackEnable, "Yes"), "");  // already on: no second reset
  EXPECT_EQ(Change(vtMaxSessions, "10"), "");      // listing off: nothing to refresh
  FSettings.Var(vtInternetURL).SetsValue("203.0.113.7");
  // With listing on and an InternetURL set, DirListing and later listed settings such as
  // MaxSessions refresh the listing before they are announced; turning listing off withdraws it.
  EXPECT_EQ(Change(vtDirListing, "Yes"), "");
  EXPECT_EQ(Change(vtMaxSessions, "20"), "");
  EXPECT_EQ(Change(vtChopSeconds, "20"), "");  // not shown by the listing
  EXPECT_EQ(Change(vtDirListing, "No"), "");
  EXPECT_EQ(calls,
            (std::vector<std::string>{"callback reset", "announce CallbackEnable",
                                      "announce CallbackEnable", "announce MaxSessions", "refresh",
                                      "announce DirListing", "refresh", "announce MaxSessions",
                                      "announce ChopSeconds", "withdraw", "announce DirListing"}));
}

TEST_F(SettingChangeTest, SiteNewsDateAndTrafficCounters) {
  EXPECT_EQ(Change(vtSiteNews, "Freeroll on Sunday"), "");
  std::string date = FSettings.sValue(vtSiteNewsDate);
  // Changing SiteNews stamps SiteNewsDate with the current date-time text.
  EXPECT_TRUE(IsDateTimeText(date)) << date;

  RunState().AddBytesIn(100);
  RunState().AddBytesOut(50);
  // A new TrafficInterval zeroes the shared byte counters, so the next traffic line starts afresh.
  EXPECT_EQ(Change(vtTrafficInterval, "60"), "");
  EXPECT_EQ(RunState().BytesIn(), 0u);
  EXPECT_EQ(RunState().BytesOut(), 0u);
}

TEST_F(SettingChangeTest, PublicAddressFollowsItsSettings) {
  FSettings.Var(vtHTTPPort).SetsValue("8000");
  EXPECT_EQ(Change(vtInternetURL, " poker.example.com "), "");
  // InternetURL is trimmed, and the HTTP port is appended as host:port while AppendPort is on.
  EXPECT_EQ(RunState().URLDec(), "poker.example.com:8000");
  EXPECT_EQ(RunState().URLSalt(), "");
  EXPECT_EQ(Change(vtAppendPort, "No"), "");
  EXPECT_EQ(RunState().URLDec(), "poker.example.com");
  EXPECT_EQ(Change(vtSitePassword, "pw"), "");
  // A site password gives the address an eight-character salt and CRC.
  EXPECT_EQ(RunState().URLSalt().size(), 8u);
  EXPECT_EQ(RunState().URLCRC().size(), 8u);
  FSettings.Var(vtHTTPPort).SetsValue("80");
  EXPECT_EQ(Change(vtAppendPort, "Yes"), "");
  EXPECT_EQ(RunState().URLDec(), "poker.example.com");  // no ":80"
  EXPECT_EQ(Change(vtInternetURL, "my site"), "");
  // URLEnc percent-encodes the blank as %20.
  EXPECT_EQ(RunState().URLEnc(), "my%20site");
}

TEST_F(SettingChangeTest, UnknownVarTypeIsRefused) {
  // Var types with no system setting behind them are refused with this message.
  EXPECT_EQ(Change(vtSitOutMinutes, "5"), "System setting not found");
  EXPECT_EQ(Change(vtHeader, "5"), "System setting not found");
}

}  // namespace
}  // namespace q7
