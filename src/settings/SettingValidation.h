#pragma once
// The checks a system setting's new value must pass, with their messages
// exactly as the admin console, the API and the game server start show them.
// The rule of each setting is in SystemSettings.def; checks against other
// settings (a transfer switch against negative balances, the ports against
// each other, ...) read those at their current values.
//
// The editors validate only while the game server is online; the game
// server start validates every setting at its current value. All functions:
// any thread; they read settings under each setting's read lock.
#include <string_view>

#include "core/ErrorText.h"
#include "settings/VarType.h"

namespace q7 {

class TSystemSettings;

// Empty when `value` may be stored as the new text of `varType`, else the
// message of the first check it fails.
[[nodiscard]] TErrorText ValidateSetting(const TSystemSettings& settings, TVarType varType,
                                         std::string_view value);

// Every setting at its current value, in display order; the first failure.
[[nodiscard]] TErrorText ValidateAllSettings(const TSystemSettings& settings);

// Custom languages must be enabled from 1 upwards without a gap; checked
// from Language5 down, the first gap's message.
[[nodiscard]] TErrorText LanguageChainError(const TSystemSettings& settings);

// The public address rules: empty (or "Error", a failed look-up) is refused
// only when `required` (the site is to be listed); localhost and private
// network addresses are refused; a domain name passes.
[[nodiscard]] TErrorText AddressError(std::string_view address, bool required);

}  // namespace q7
