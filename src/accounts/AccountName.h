#pragma once
// The rule for a new account's name: PlayerNameMin to 12 characters, each a
// letter or digit (any script while AllowUnicodeNames is on, ASCII
// otherwise), "-" or "_". Stored names are never re-checked, so a file
// written under a laxer rule still loads. Any thread.
#include <cstdint>
#include <string_view>

#include "core/ErrorText.h"

namespace q7 {

inline constexpr int32_t kAccountNameMax = 12;

// With the current settings.
TErrorText AccountNameError(std::string_view name);
// "Player name must from " + min + " to 12 characters in length",
// "Player name may only contain letters, numbers, dashes, and underscores",
// "Player name may only contain ASCII letters, numbers, dashes, and underscores",
// or "". A minimum below 1 counts as 1.
TErrorText AccountNameError(std::string_view name, int32_t minLength, bool unicode);

}  // namespace q7
