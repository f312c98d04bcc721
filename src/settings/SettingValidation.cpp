/*
 * Checks a proposed setting text against its table rule and then against other settings at their
 * current values, returning the first message or an empty text. ValidateSetting looks up the row,
 * runs RuleError, which dispatches on the rule kind to helpers such as WholeError, AmountError,
 * PortError and FileExists, and then runs DependencyError. DependencyError applies the currency
 * switch checks for both currencies before the single-setting pairings. ValidateAllSettings sends
 * every non-caption row's stored text through the same path. AddressError serves both the
 * rkAddress rule and the Directory Listing check.
 */
#include "settings/SettingValidation.h"

#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "settings/SettingTable.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Builds the shared range message; e.g. a caption "Port" with bounds 1 and 65535 gives "Value for
// Port must be from 1 to 65535".
std::string RangeMessage(const TSettingDef& def, const std::string& low, const std::string& high) {
  return std::string("Value for ") + def.Caption + " must be from " + low + " to " + high;
}

// Bounds are inclusive; text that does not parse as an integer gets the same range message as an
// out-of-range number, so with 1..10 both "abc" and "0" fail alike.
TErrorText WholeError(const TSettingDef& def, std::string_view value, int64_t low, int64_t high) {
  auto number = ParseInteger(value);
  if (number && *number >= low && *number <= high) return {};
  return RangeMessage(def, std::to_string(low), std::to_string(high));
}

// The int64 minimum is StrToAmount's fallback, which tells unreadable text apart from a real
// amount; the raw value is compared with the rule's raw bounds, and the message shows those bounds
// turned back into amount text.
TErrorText AmountError(const TSettingDef& def, std::string_view value, int64_t low, int64_t high) {
  const Amount unread = Amount::FromRaw(std::numeric_limits<int64_t>::min());
  Amount amount = StrToAmount(value, unread);
  if (amount != unread && amount.Raw() >= low && amount.Raw() <= high) return {};
  return RangeMessage(def, AmountToStr(Amount::FromRaw(low)), AmountToStr(Amount::FromRaw(high)));
}

bool IsBlank(std::string_view text) {
  return Trim(text).empty();
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A relative path is taken from the data folder's Graphics folder, else from
// the data folder itself, where the server keeps its files (the client media
// look there too); the working directory of a service means nothing.
bool FileExists(const TSystemSettings& settings, std::string_view value) {
  std::filesystem::path path{std::string(value)};
  std::error_code ec;
  // With no data folder set, a relative path is tested as given; each test passes an error_code,
  // so a path that cannot be examined counts as missing instead of throwing.
  if (path.is_relative() && !settings.DataFolder().empty()) {
    std::filesystem::path folder(settings.DataFolder());
    // The Graphics folder is tried first; a miss there falls back to the data folder itself.
    if (std::filesystem::is_regular_file(folder / "Graphics" / path, ec)) return true;
    path = folder / path;
  }
  return std::filesystem::is_regular_file(path, ec);
}

TErrorText PortError(const TSystemSettings& settings, const TSettingDef& def,
                     std::string_view value) {
  // While the SSL setting is off every port check is skipped, the range check included.
  if (!settings.bValue(vtSSL)) return {};
  Q7_TRY(WholeError(def, value, def.Rule.Low, def.Rule.High));
  // Port 0 lets the system pick a free port, so it never clashes.
  int64_t port = *ParseInteger(value);
  if (port == 0) return {};
  // The new value is compared with the current values of the other three ports, skipping the
  // setting's own old value; e.g. editing the HTTP port to 8080 while the WS port holds 8080 names
  // both captions.
  for (TVarType other : {vtHTTPPort, vtWSPort, vtHTTPSPort, vtWSSPort}) {
    if (other == def.VarType) continue;
    auto otherPort = ParseInteger(settings.sValue(other));
    if (otherPort && *otherPort == port) {
      return std::string(def.Caption) + " must be different than " + SettingDef(other)->Caption;
    }
  }
  return {};
}

TErrorText AvatarCountError(const TSystemSettings& settings, const TSettingDef& def,
                            std::string_view value) {
  // A non-blank count must be in range; a blank one is refused only while an avatar graphic is
  // set.
  if (!IsBlank(value)) return WholeError(def, value, def.Rule.Low, def.Rule.High);
  if (!IsBlank(settings.sValue(vtAvatarGraphic))) {
    return "You must specify an Avatar Count value when Avatar Graphic is set";
  }
  return {};
}

TErrorText APIPathError(std::string_view value) {
  std::string_view path = Trim(value);
  // The trimmed path must be non-blank and must not equal one of the reserved names below.
  if (path.empty()) return "API path cannot be blank";
  for (std::string_view reserved : {"admin", "avatar", "image", "sound", "source"}) {
    if (SameText(path, reserved)) return "API path cannot use reserved string";
  }
  return {};
}

TErrorText ColorError(std::string_view value) {
  if (value.empty()) return {};
  // Exactly '#' plus six hex digits of either case: "#1a2B3c" passes, "#12345" fails on length;
  // empty text passes as no color.
  bool ok = value.size() == 7 && value[0] == '#';
  for (size_t i = 1; ok && i < value.size(); ++i) ok = IsHexDigit(value[i]);
  return ok ? TErrorText() : "Table text color values must in HTML color format: #RRGGBB";
}

TErrorText RuleError(const TSystemSettings& settings, const TSettingDef& def,
                     std::string_view value) {
  const TSettingRule& rule = def.Rule;
  // Most kinds judge the value alone; rkFile, rkAvatarCount, rkPort and rkAddress also read other
  // settings or the file system. rkNone and rkDepends pass here, so only DependencyError can
  // refuse them.
  switch (rule.Kind) {
    case rkNone:
    case rkDepends:
      return {};
    case rkWhole:
      return WholeError(def, value, rule.Low, rule.High);
    case rkAmount:
      return AmountError(def, value, rule.Low, rule.High);
    case rkSweep:
      // Zero is accepted outside the range; any other text, unparsable text included, goes to the
      // range check.
      if (ParseInteger(value) == 0) return {};
      return WholeError(def, value, rule.Low, rule.High);
    case rkFile:
      if (value.empty() || FileExists(settings, value)) return {};
      // The message is the rule's text followed by the value.
      return rule.Text + std::string(value);
    case rkAvatarCount:
      return AvatarCountError(settings, def, value);
    case rkAPIPath:
      return APIPathError(value);
    case rkFont:
      return IsBlank(value) ? "Default font settings cannot be blank" : TErrorText();
    case rkFormat:
      // Only the presence of "%1%" is checked, not how often it appears.
      if (value.find("%1%") != std::string_view::npos) return {};
      return std::string("Missing %1% place holder in ") + def.Caption;
    case rkSiteName:
      if (!IsBlank(value) && Utf8Length(value) <= static_cast<size_t>(rule.High)) return {};
      return "Site name must be from 1 to 50 characters";
    case rkSiteNewsShow:
      // The match is exact, so "yes" is refused.
      if (value == "New" || value == "Yes" || value == "No") return {};
      return "Site News Show must be set to New, Yes, or No";
    case rkColor:
      return ColorError(value);
    case rkWebSite:
      if (value.empty() || value.starts_with("http")) return {};
      return "http prefix missing from Support web site address";
    case rkLocalIP:
      return IsBlank(value) ? "No Local IP address specified" : TErrorText();
    case rkPermission:
      return IsPermissionToken(value, true) ? TErrorText() : "Invalid Lobby Chat Permission token";
    case rkPort:
      return PortError(settings, def, value);
    case rkAddress:
      // Blank addresses are refused here only while Directory Listing is on.
      return AddressError(value, settings.bValue(vtDirListing));
  }
  return {};
}

// A balance rule pair of one currency.
struct TCurrencyVars {
  TVarType Negative, Resets, Transfers, Starting;
  const char* Name;  // "primary" or "secondary"
};
// Each set pairs one currency's switches with its own starting balance, so one CurrencyError body
// serves both currencies.
constexpr TCurrencyVars kPrimary{vtBalanceNegative, vtAllowBalanceResets, vtAllowTransfers,
                                 vtBalanceStarting, "primary"};
constexpr TCurrencyVars kSecondary{vtBalanceNegative2, vtAllowBalanceResets2, vtAllowTransfers2,
                                   vtBalanceStarting2, "secondary"};

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Checks made when a currency switch is turned on ("Yes", case counts) or
// the starting balance changes.
TErrorText CurrencyError(const TSystemSettings& settings, const TCurrencyVars& c, TVarType varType,
                         std::string_view value) {
  // Each branch fires only for the setting being changed and compares it with the other switches
  // at their current values; turning a switch to "No" is never refused. E.g. setting transfers to
  // Yes while negative balance is on fails, whichever switch was on first.
  const std::string name = c.Name;
  const std::string negative = Quoted("Allow negative " + name + " balance");
  const std::string resets = Quoted("Allow " + name + " balance resets");
  const std::string transfers = Quoted("Allow " + name + " currency transfers");
  // Resets need a positive starting balance as it is currently stored, so the balance must be
  // raised before resets are enabled.
  if (varType == c.Resets && value == "Yes") {
    if (settings.bValue(c.Negative)) {
      return "Cannot enable " + resets + " when " + negative + " is enabled.";
    }
    if (settings.cValue(c.Starting) <= Amount()) {
      return Quoted("Starting " + name + " balance") +
             " value must be greater than 0 to enable the " + resets + " feature.";
    }
  } else if (varType == c.Transfers && value == "Yes") {
    if (settings.bValue(c.Negative)) {
      return "Cannot enable " + transfers + " when " + negative + " is enabled.";
    }
  } else if (varType == c.Negative && value == "Yes") {
    if (settings.bValue(c.Transfers)) {
      return "Cannot enable " + negative + " when " + transfers + " is enabled.";
    }
    if (settings.bValue(c.Resets)) {
      return "Cannot enable " + negative + " when " + resets + " is enabled.";
    }
  } else if (varType == c.Starting && settings.bValue(c.Resets)) {
    if (StrToAmount(value) <= Amount()) {
      return "Starting " + name + " balance must be greater than 0 when " + resets + " is enabled.";
    }
  }
  return {};
}

TErrorText DependencyError(const TSystemSettings& settings, TVarType varType,
                           std::string_view value) {
  // Currency checks run first for both currencies; each returns empty for settings outside its own
  // set.
  Q7_TRY(CurrencyError(settings, kPrimary, varType, value));
  Q7_TRY(CurrencyError(settings, kSecondary, varType, value));
  // Case counts here: only "Yes" turns a switch on, unlike TSysVar::bValue.
  const bool on = value == "Yes";
  switch (varType) {
    case vtAllowPasswordRecovery:
      if (on && IsBlank(settings.sValue(vtSMTPHost))) {
        return "You must fill in the SMTP settings to enable the \"Allow password recovery\" "
               "option";
      }
      return {};
    case vtValidateEmails:
      if (on && IsBlank(settings.sValue(vtSMTPHost))) {
        return "You must fill in the SMTP settings to enable the \"Validate email addresses\" "
               "option";
      }
      return {};
    case vtEnableAPI:
      if (on && IsBlank(settings.sValue(vtAPIHash))) {
        return "You must specify an API Password when the API feature is enabled";
      }
      return {};
    case vtAPIHash:
      // Blanking the password is refused while the API is on, mirroring the vtEnableAPI check
      // above.
      if (IsBlank(value) && settings.bValue(vtEnableAPI)) {
        return "You must specify an API Password if you want to enable the API feature";
      }
      return {};
    case vtDirListing:
      // Turning listing on validates the current Internet address with the blank case refused.
      return on ? AddressError(settings.sValue(vtInternetURL), true) : TErrorText();
    case vtCallbackURL:
      // A blank URL is accepted when events are off or when file logging is on.
      if (settings.bValue(vtCallbackEnable) && IsBlank(value) &&
          !settings.bValue(vtCallbackFileSave)) {
        return "Must specify a URL or enable logging when Callback Events are enabled";
      }
      return {};
    default:
      return {};
  }
}

}  // namespace

TErrorText ValidateSetting(const TSystemSettings& settings, TVarType varType,
                           std::string_view value) {
  // A varType with no row, such as vtHeader, gets the not-found message.
  const TSettingDef* def = SettingDef(varType);
  if (!def) return "System setting not found";
  // Rule checks come before dependency checks, so a malformed value reports its own rule first.
  Q7_TRY(RuleError(settings, *def, value));
  return DependencyError(settings, varType, value);
}

TErrorText ValidateAllSettings(const TSystemSettings& settings) {
  // Rows come in display order with scNotListed rows last, and each is checked with its current
  // text as the proposed value.
  for (const TSettingDef& def : SettingTable()) {
    if (def.IsCaption()) continue;
    Q7_TRY(ValidateSetting(settings, def.VarType, settings.sValue(def.VarType)));
  }
  return {};
}

TErrorText LanguageChainError(const TSystemSettings& settings) {
  static constexpr std::array<TVarType, 5> kLanguages = {vtLanguage1, vtLanguage2, vtLanguage3,
                                                         vtLanguage4, vtLanguage5};
  // Counting down from 5, a language that is on while the one below is off is a gap. E.g. 3 on and
  // 2 off gives "You cannot enable Language 3 unless Language 2 is also enabled."; when there are
  // several gaps, the highest is reported.
  for (int n = 5; n >= 2; --n) {
    if (settings.bValue(kLanguages[n - 1]) && !settings.bValue(kLanguages[n - 2])) {
      return "You cannot enable Language " + std::to_string(n) + " unless Language " +
             std::to_string(n - 1) + " is also enabled.";
    }
  }
  return {};
}

TErrorText AddressError(std::string_view address, bool required) {
  std::string_view text = Trim(address);
  // The text "Error" is treated like empty.
  if (text.empty() || text == "Error") {
    if (!required) return {};
    return "You must specify a valid Internet IP address to use the Directory Listing option";
  }
  // Only this exact text is refused as localhost; other loopback forms go on to the parse below.
  if (text == "127.0.0.1") return "Cannot use a 127.0.0.1 localhost address for Internet IP";
  std::array<int64_t, 4> part{};
  std::string_view rest = text;
  // Splits the text into at most four dot-separated parts, the fourth taking the rest; a part that
  // is not a number reads 0, so a domain name such as "example.org" yields zeros and passes.
  for (size_t i = 0; i < 4; ++i) {
    size_t dot = i < 3 ? rest.find('.') : std::string_view::npos;
    part[i] = StrToIntDef(rest.substr(0, dot), 0);
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  bool lan = (part[0] == 192 && part[1] == 168) || part[0] == 10 ||
             (part[0] == 172 && part[1] >= 16 && part[1] <= 31);
  return lan ? "Cannot use a local area network address for Internet IP" : TErrorText();
}

}  // namespace q7
