#pragma once
// The stored text of an amount in Accounts.db. Whole cents are written
// exactly as AmountToStr writes them ("20", "12.50", "-0.50"); an amount
// with sub-cent digits keeps all four decimals ("0.0001"), so that a balance
// read back is the balance written, to the last unit. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "core/Amount.h"

namespace q7 {

std::string AmountToStoreText(Amount value);

// Reads a decimal text: blanks around it, an optional sign, digits with at
// most one ".", at least one digit, at most four decimals (further digits
// must be zeros). Nothing for anything else or a value beyond the Amount
// range; never rounds.
std::optional<Amount> StoreTextToAmount(std::string_view text);

// A stored text as it may appear in a log line: at most 40 bytes, made valid UTF-8.
std::string StoredTextForLog(std::string_view text);

}  // namespace q7
