/*
 * Turns the result of the core player-name check into the message texts used by the admin console
 * and the API. The one-argument form reads the live minimum length and Unicode setting; the other
 * takes them as arguments.
 */
#include "accounts/AccountName.h"

#include <algorithm>
#include <string>

#include "accounts/AccountRules.h"
#include "core/PlayerName.h"

namespace q7 {

TErrorText AccountNameError(std::string_view name) {
  return AccountNameError(name, PlayerNameMin(), AllowUnicodeNames());
}

TErrorText AccountNameError(std::string_view name, int32_t minLength, bool unicode) {
  switch (PlayerNameFault(name, minLength, unicode)) {
    case pnLength:
      // The minimum shown is at least 1, so a configured minimum of 0 or less still reads as "from
      // 1".
      return "Player name must from " + std::to_string(std::max(minLength, 1)) + " to " +
             std::to_string(kPlayerNameMax) + " characters in length";
    case pnChars:
      return unicode ? "Player name may only contain letters, numbers, dashes, and underscores"
                     : "Player name may only contain ASCII letters, numbers, dashes, and "
                       "underscores";
    case pnOk:
      break;
  }
  // pnOk, and any fault this switch does not name, return an empty text, meaning the name is
  // accepted.
  return {};
}

}  // namespace q7
