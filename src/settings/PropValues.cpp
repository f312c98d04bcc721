/*
 * Reads property texts as whole numbers, amounts and flags, each with a fallback when the text
 * does not read, and checks ring game and tournament names. GameNameError builds its messages from
 * `kind` with the first letter upper-cased and returns the first check that fails, empty text
 * meaning the name passed.
 */
#include "settings/PropValues.h"

#include <cctype>
#include <limits>
#include <optional>
#include <string>

#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"

namespace q7 {

int64_t PropInt(const TPropRecord& prop, int64_t unreadable) {
  return ParseInteger(prop.Value).value_or(unreadable);
}

int32_t PropInt32(const TPropRecord& prop) {
  // Tries the stored value first, then the default; a number that reads but lies outside 32 bits
  // is skipped just like one that does not read.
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

namespace {

bool HasControlOrBadBytes(std::string_view text) {
  if (!IsValidUtf8(text)) return true;
  for (char c : text) {
    // Bytes below 0x20 and DEL count; bytes from 0x80 up are not caught here, and the UTF-8 check
    // above has already judged them.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

}  // namespace

TErrorText GameNameError(std::string_view name, std::string_view kind) {
  constexpr size_t kMaxLength = 40;
  std::string title(kind);
  if (!title.empty())
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  const std::string subject = title + " name";
  // An empty name trims to itself, so it passes this check and gets the "No ... name specified"
  // message below.
  if (Trim(name) != name) return subject + " cannot have leading or trailing spaces";
  if (name.empty()) return "No " + std::string(kind) + " name specified";
  if (name == "*") return "Invalid " + std::string(kind) + " name specified";
  // The length counts code points, not bytes, so a 40-character name may take more than 40 bytes.
  if (Utf8Length(name) > kMaxLength)
    return subject + " cannot exceed " + std::to_string(kMaxLength) + " characters in length";
  if (HasControlOrBadBytes(name)) return subject + " cannot contain control characters";
  return {};
}

}  // namespace q7
