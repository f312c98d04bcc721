#include "settings/PropValues.h"

#include <limits>
#include <optional>

#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"

namespace q7 {

int64_t PropInt(const TPropRecord& prop, int64_t unreadable) {
  return ParseInteger(prop.Value).value_or(unreadable);
}

int32_t PropInt32(const TPropRecord& prop) {
  for (const std::string* text : {&prop.Value, &prop.Default}) {
    std::optional<int64_t> value = ParseInteger(*text);
    if (value && *value >= std::numeric_limits<int32_t>::min() &&
        *value <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(*value);
    }
  }
  return 0;
}

Amount PropAmount(const TPropRecord& prop, Amount unreadable) {
  return StrToAmount(prop.Value, unreadable);
}

bool PropFlag(const TPropRecord& prop, bool defaultValue) {
  return TextToBool(prop.Value, defaultValue);
}

bool Outside(int64_t value, int64_t low, int64_t high) {
  return value < low || value > high;
}

bool HasControlOrBadBytes(std::string_view text) {
  if (!IsValidUtf8(text)) return true;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

}  // namespace q7
