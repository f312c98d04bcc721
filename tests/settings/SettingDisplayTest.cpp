/*
 * Checks DisplayValue, the form in which a setting is shown. Secrets show as ten asterisks unless
 * empty, and long texts as a character count. A LocalIP of All is expanded with the loopback
 * address first, then the given addresses, and anything else is shown as it stands.
 */
#include "settings/SettingDisplay.h"

#include <gtest/gtest.h>

#include "settings/SettingTable.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

TEST(SettingDisplayTest, MaskedForms) {
  struct TCase {
    const char* Key;
    const char* Value;
    const char* Shown;
  };
  // Hello\r\nworld counts 5+2+5 = 12 characters, the line break counting as two; the two accented
  // letters and the t count as 3, not as their 5 bytes.
  const TCase cases[] = {
      {"AdminHash", "0A0B0C0D-ABCDEF", "**********"},
      {"APIHash", "", ""},
      {"SMTPPassword", "pw", "**********"},
      {"SitePassword", "x", "**********"},
      {"SSLPassword", "x", "**********"},
      {"SiteNews", "Hello\r\nworld", "Chars: 12"},
      {"WebHeadHTML", "\u00E9t\u00E9", "Chars: 3"},
      {"ChatFilter", "", ""},
      {"LocalIP", "All", "All (127.0.0.1, 192.0.2.1, 198.51.100.2)"},
      {"LocalIP", "10.0.0.1", "10.0.0.1"},
      {"SiteName", "Poker", "Poker"},
  };
  const std::vector<std::string> addresses = {"192.0.2.1", "198.51.100.2"};
  for (const TCase& c : cases) {
    EXPECT_EQ(DisplayValue(*SettingDef(*VarTypeOfKey(c.Key)), c.Value, addresses), c.Shown)
        << c.Key;
  }
  // This machine's own addresses: never a loopback one.
  for (const std::string& address : LocalAddresses()) {
    EXPECT_NE(address.rfind("127.", 0), 0u) << address;
  }
  TSystemSettings settings;
  // Without an address list, the machine's own addresses are used, after 127.0.0.1.
  EXPECT_EQ(DisplayValue(settings.Var(vtLocalIP)).rfind("All (127.0.0.1", 0), 0u);
  EXPECT_EQ(DisplayValue(settings.Var(vtChatEmoticons)), "Chars: 99");
}

}  // namespace
}  // namespace q7
