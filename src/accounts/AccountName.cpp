#include "accounts/AccountName.h"

#include <algorithm>
#include <string>

#include "accounts/AccountRules.h"
#include "core/Utf8.h"

namespace q7 {

TErrorText AccountNameError(std::string_view name) {
  return AccountNameError(name, PlayerNameMin(), AllowUnicodeNames());
}

TErrorText AccountNameError(std::string_view name, int32_t minLength, bool unicode) {
  minLength = std::max<int32_t>(minLength, 1);
  const size_t length = Utf8Length(name);
  if (length < static_cast<size_t>(minLength) || length > static_cast<size_t>(kAccountNameMax)) {
    return "Player name must from " + std::to_string(minLength) + " to " +
           std::to_string(kAccountNameMax) + " characters in length";
  }
  for (size_t pos = 0; pos < name.size();) {
    const char32_t cp = NextCodePoint(name, pos);
    if (cp == '-' || cp == '_') continue;
    if ((!unicode && cp >= 0x80) || !IsLetterOrDigit(cp)) {
      return unicode ? "Player name may only contain letters, numbers, dashes, and underscores"
                     : "Player name may only contain ASCII letters, numbers, dashes, and "
                       "underscores";
    }
  }
  return {};
}

}  // namespace q7
