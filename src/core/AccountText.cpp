/*
 * Validates account texts in a fixed order, name first, and returns the first message found.
 * Settings and language strings arrive only through the reader callbacks. Reserved names are the
 * reserved captions of every language in use.
 */
#include "core/AccountText.h"

#include "core/LanguageUse.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"

namespace q7 {

namespace {

TErrorText CheckName(std::string_view name, int language, const TTextReaders& readers) {
  const auto text = [&](std::string_view key) { return readers.LangText(key, language); };
  const int minimum = PlayerNameMinimum(readers.Setting("PlayerNameMin"));
  const bool unicode = TextToBool(readers.Setting("AllowUnicodeNames"), true);
  switch (PlayerNameFault(name, minimum, unicode)) {
    case pnLength: {
      // The minimum replaces %1% first; the maximum then fills %2%.
      std::string message = ReplaceAll(text("AccountNameLengths"), "%1%", std::to_string(minimum));
      return ReplaceAll(message, "%2%", std::to_string(kPlayerNameMax));
    }
    case pnChars:
      return text("AccountNameChar");
    case pnOk:
      break;
  }
  // Reached only when length and characters pass, so a reserved name that is also too short
  // reports its length.
  if (IsReservedAccountName(name, readers))
    return ReplaceAll(text("AccountNameReserved"), "%1%", name);
  return {};
}

}  // namespace

TErrorText ValidateAccountText(std::string_view name, std::string_view password,
                               std::string_view email, int language, bool checkName,
                               const TTextReaders& readers) {
  if (checkName) Q7_TRY(CheckName(name, language, readers));
  const auto text = [&](std::string_view key) { return readers.LangText(key, language); };
  if (password.empty()) return text("AccountPWLength");
  if (Utf8Length(email) > static_cast<size_t>(kEmailMax)) return text("AccountEmailLength");
  // Only presence is checked, in any order, so "a.b@c" passes and "a@b" fails.
  if (email.find('@') == std::string_view::npos || email.find('.') == std::string_view::npos)
    return text("AccountEmailBad");
  return {};
}

bool IsReservedAccountName(std::string_view name, const TTextReaders& readers) {
  static constexpr std::string_view kReserved[] = {"ReservedAdmin", "ReservedDealer",
                                                   "ReservedSystem"};
  // Languages not in use are skipped; the loop stops at the first language in use whose caption
  // matches.
  for (int language = 0; language < kLanguageCount; ++language) {
    if (!LanguageInUse(language, readers.Setting)) continue;
    for (std::string_view key : kReserved)
      if (SameTextUnicode(name, readers.LangText(key, language))) return true;
  }
  return false;
}

}  // namespace q7
