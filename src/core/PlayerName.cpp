/*
 * Turns the minimum-length setting into a bounded number and checks a new name against it. Length
 * is checked before characters, so a name that is both too long and has bad characters reports
 * pnLength.
 */
#include "core/PlayerName.h"

#include <algorithm>

#include "core/Strings.h"
#include "core/Utf8.h"

namespace q7 {

namespace {

constexpr int64_t kDefaultMinimum = 3;
constexpr int64_t kLowestMinimum = 1;
constexpr int64_t kHighestMinimum = 10;

}  // namespace

int PlayerNameMinimum(std::string_view settingText) {
  const int64_t value = StrToIntDef(settingText, kDefaultMinimum);
  return static_cast<int>(std::clamp(value, kLowestMinimum, kHighestMinimum));
}

TPlayerNameFault PlayerNameFault(std::string_view name, int minimum, bool unicode) {
  const size_t length = Utf8Length(name);
  if (length < static_cast<size_t>(std::max(minimum, 1)) ||
      length > static_cast<size_t>(kPlayerNameMax))
    return pnLength;
  for (size_t pos = 0; pos < name.size();) {
    const char32_t cp = NextCodePoint(name, pos);
    // The loop has no step of its own; it relies on NextCodePoint to move pos past each code
    // point.
    if (cp == '-' || cp == '_') continue;
    if ((!unicode && cp >= 0x80) || !IsLetterOrDigit(cp)) return pnChars;
  }
  return pnOk;
}

}  // namespace q7
