#pragma once
// Small shared checks and conversions of settings, tokens and table IDs.
// All pure; any thread.
#include <span>
#include <string>
#include <string_view>

#include "core/Amount.h"

namespace q7 {

// "Yes" or "No": the boolean text of settings, databases and admin lists.
std::string YesNo(bool flag);
// "yes" (any case) gives true, "no" false, anything else the default.
bool TextToBool(std::string_view text, bool defaultValue);

struct TTableID {
  std::string Tournament;
  int Number = 0;
};
// Splits a tournament table ID ("Sunday Special - Table 12") into the
// tournament name (before the last " - ") and the table number (the first
// up to 4 characters after the last blank, 0 when they are not a number).
// Without " - " the whole text is the name and the number is 0.
TTableID TableIDSplit(std::string_view tableID);

// A permission or ticket token: the empty text, or 1 to 15 Unicode letters
// or digits, with one leading "-" ("not") when `dashAllowed` (a lone "-" fails).
bool IsPermissionToken(std::string_view text, bool dashAllowed);

// A blind schedule "10/20/0, 15/30/0": split at ", ", a non-empty list whose
// items are each three non-negative whole numbers separated by "/" (blanks
// around the numbers allowed).
bool ValidateBlindsText(std::string_view text);

// True when every amount is zero (the nine-entry rake arrays).
bool AllZero(std::span<const Amount> values);

}  // namespace q7
