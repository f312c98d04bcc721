#pragma once
// The player-name rule (core/PlayerName.h) in the words of the admin console
// and the API. Any thread.
#include <cstdint>
#include <string_view>

#include "core/ErrorText.h"

namespace q7 {

// With the current settings.
TErrorText AccountNameError(std::string_view name);
// "Player name must from " + min + " to 12 characters in length",
// "Player name may only contain letters, numbers, dashes, and underscores",
// "Player name may only contain ASCII letters, numbers, dashes, and underscores",
// or "". `minLength` as PlayerNameMinimum returns it.
TErrorText AccountNameError(std::string_view name, int32_t minLength, bool unicode);

}  // namespace q7
