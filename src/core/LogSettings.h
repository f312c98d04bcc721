#pragma once
// The log reads a handful of system settings (list size, file switches,
// repeat window, days kept, category switches) through one narrow reader, so
// that it runs before the settings store exists and tests can set any value.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SettingReader.h"

namespace q7 {

// The stored default of each setting the log reads ("" for any other key).
// Any thread.
std::string DefaultLogSetting(std::string_view key);

// Typed reads through `reader`; a missing reader, a throwing reader or a text
// that is not a valid value gives the key's default. Never throw.
bool LogSettingBool(const TSettingReader& reader, std::string_view key);
// Whole numbers 0 and up; larger than 2^31 - 1 reads as that.
int32_t LogSettingInt(const TSettingReader& reader, std::string_view key);

}  // namespace q7
