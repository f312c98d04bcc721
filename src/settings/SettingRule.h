#pragma once
// The vocabulary of the system settings table (SystemSettings.def): the check
// a new value must pass, the classes that the admin console and the API read
// (who may change a setting and when, how it is shown), and the pick lists.
// All constexpr data; any thread.
#include <cstdint>

#include "core/Amount.h"

namespace q7 {

// The check a new value must pass (SettingValidation.h applies them; the
// messages are there too).
enum TRuleKind : uint8_t {
  rkNone,          // every value is accepted
  rkWhole,         // a decimal integer from Low to High
  rkAmount,        // an amount from Low to High (raw Amount values)
  rkSweep,         // "0", or a whole number from Low to High
  rkFile,          // empty, or an existing file; Text heads the message
  rkAvatarCount,   // empty (unless a graphic is set), or Low to High
  rkAPIPath,       // not empty, not a reserved path
  rkFont,          // not blank
  rkFormat,        // holds the "%1%" place holder
  rkSiteName,      // 1 to 50 characters
  rkSiteNewsShow,  // New, Yes or No
  rkColor,         // empty or #RRGGBB
  rkWebSite,       // empty or starting with http
  rkLocalIP,       // not empty
  rkPermission,    // a permission token, leading "-" allowed
  rkPort,          // while SSL is on: Low to High and no clash with the other ports
  rkAddress,       // the public address rules
  rkDepends,       // only the checks against other settings
};

struct TSettingRule {
  TRuleKind Kind = rkNone;
  int64_t Low = 0;
  int64_t High = 0;
  const char* Text = nullptr;
};

constexpr TSettingRule Whole(int64_t low, int64_t high) {
  return {rkWhole, low, high, nullptr};
}
constexpr int64_t Units(int64_t units) {
  return units * Amount::kScale;
}
constexpr int64_t Cents(int64_t cents) {
  return cents * (Amount::kScale / 100);
}
constexpr TSettingRule AmountRange(int64_t lowRaw, int64_t highRaw) {
  return {rkAmount, lowRaw, highRaw, nullptr};
}
constexpr TSettingRule FileMustExist(const char* message) {
  return {rkFile, 0, 0, message};
}

inline constexpr TSettingRule kNoRule{};
inline constexpr TSettingRule kSweepRule{rkSweep, 2, 120, nullptr};
inline constexpr TSettingRule kAvatarCountRule{rkAvatarCount, 1, 64, nullptr};
inline constexpr TSettingRule kAPIPathRule{rkAPIPath, 0, 0, nullptr};
inline constexpr TSettingRule kFontRule{rkFont, 0, 0, nullptr};
inline constexpr TSettingRule kFormatRule{rkFormat, 0, 0, nullptr};
inline constexpr TSettingRule kSiteNameRule{rkSiteName, 1, 50, nullptr};
inline constexpr TSettingRule kSiteNewsShowRule{rkSiteNewsShow, 0, 0, nullptr};
inline constexpr TSettingRule kColorRule{rkColor, 0, 0, nullptr};
inline constexpr TSettingRule kWebSiteRule{rkWebSite, 0, 0, nullptr};
inline constexpr TSettingRule kLocalIPRule{rkLocalIP, 0, 0, nullptr};
inline constexpr TSettingRule kPermissionRule{rkPermission, 0, 0, nullptr};
inline constexpr TSettingRule kPortRule{rkPort, 0, 65535, nullptr};
inline constexpr TSettingRule kAddressRule{rkAddress, 0, 0, nullptr};
inline constexpr TSettingRule kDependsRule{rkDepends, 0, 0, nullptr};

// Setting classes, combined as bit flags.
enum TSettingClass : uint16_t {
  scManager = 1 << 0,      // changed only in the config file (the manager settings)
  scOffline = 1 << 1,      // not changeable while the game server is online
  scApiReadOnly = 1 << 2,  // read-only through the API
  scMaskHidden = 1 << 3,   // shown as "**********" when not empty
  scMaskLength = 1 << 4,   // shown as "Chars: " + length
  scMaskLocalIP = 1 << 5,  // "All" shown with the machine's addresses
  scList = 1 << 6,         // a memo edited as a list, one item per line
  scCommaList = 1 << 7,    // a list that may also be entered comma-separated
  scListing = 1 << 8,      // feeds the site directory listing
  scNotListed = 1 << 9,    // kept in System.db but not in the display list
};

// Pick lists, choices separated by "|" (the texts are exact, ½ included).
inline constexpr const char* kPreFlopPicks = "Min|2½bb|3bb|3½bb|4bb|4½bb|5bb|5½bb|6bb|Pot|Max";
inline constexpr const char* kPostFlopPicks =
    "Min|20%|25%|30%|33%|35%|40%|45%|50%|55%|60%|65%|67%|70%|75%|80%|Pot|Max";

}  // namespace q7
