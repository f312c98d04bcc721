#pragma once
// Reading the text values of setting properties (TRingProp, TTrnyProp) as
// numbers and flags, for validation and for the copies into a game's typed
// settings. Pure; any thread.
#include <cstdint>
#include <string_view>

#include "core/Amount.h"
#include "core/ErrorText.h"
#include "settings/PropRecord.h"

namespace q7 {

// The value as a whole number; `unreadable` when it is not one.
int64_t PropInt(const TPropRecord& prop, int64_t unreadable = -1);
// A whole number in the 32-bit range; otherwise the property's default (0
// when that does not read either), so that a stored value that does not
// read cannot stop a game from loading.
int32_t PropInt32(const TPropRecord& prop);
// The value read with StrToAmount; `unreadable` when it does not read.
Amount PropAmount(const TPropRecord& prop, Amount unreadable = Amount::FromUnits(-1));
// The value read with TextToBool.
bool PropFlag(const TPropRecord& prop, bool defaultValue = false);

bool Outside(int64_t value, int64_t low, int64_t high);

// The check of a ring game's or tournament's name, `kind` "table" or
// "tournament": "Table name cannot have leading or trailing spaces", "No
// table name specified", "Invalid table name specified" ("*" means every
// game), "Table name cannot exceed 40 characters in length", "Table name
// cannot contain control characters" (the name is a key in lists of lines
// and in command packets: control characters and malformed UTF-8 would split
// or garble them); empty when the name passes.
TErrorText GameNameError(std::string_view name, std::string_view kind);

}  // namespace q7
