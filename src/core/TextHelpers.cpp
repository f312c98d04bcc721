/*
 * Converts settings text to booleans, splits table IDs, and checks permission tokens, blind
 * schedules and amount arrays, building on the parsing helpers of Strings and Utf8.
 */
#include "core/TextHelpers.h"

#include "core/Strings.h"
#include "core/Utf8.h"

namespace q7 {

std::string YesNo(bool flag) {
  return flag ? "Yes" : "No";
}

bool TextToBool(std::string_view text, bool defaultValue) {
  if (SameText(text, "yes")) return true;
  if (SameText(text, "no")) return false;
  return defaultValue;
}

TTableID TableIDSplit(std::string_view tableID) {
  TTableID result;
  const size_t dash = tableID.rfind(" - ");
  if (dash == std::string_view::npos) {
    result.Tournament = std::string(tableID);
    return result;
  }
  result.Tournament = std::string(tableID.substr(0, dash));
  const size_t blank = tableID.rfind(' ');
  // Example: in "Sunday Special - Table 12" the last blank comes before "12", so digits is "12".
  // "A - 12345" keeps only "1234", and a trailing blank leaves digits empty.
  const std::string_view digits = tableID.substr(blank + 1, 4);
  const auto number = digits.empty() ? std::nullopt : ParseInteger(digits);
  // The digit test rejects what ParseInteger would still accept, such as a sign or surrounding
  // blanks.
  if (number && *number >= 0 && digits.find_first_not_of("0123456789") == std::string_view::npos)
    result.Number = static_cast<int>(*number);
  return result;
}

bool IsPermissionToken(std::string_view text, bool dashAllowed) {
  if (text.empty()) return true;
  // After the dash is removed the count must still reach 1, so a lone "-" fails while the empty
  // text passed above.
  if (dashAllowed && text[0] == '-') text.remove_prefix(1);
  size_t count = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (!IsLetterOrDigit(NextCodePoint(text, pos))) return false;
    if (++count > 15) return false;
  }
  return count > 0;
}

bool ValidateBlindsText(std::string_view text) {
  if (text.empty()) return false;
  for (const std::string& level : SplitText(text, ", ")) {
    const auto parts = SplitText(level, "/");
    if (parts.size() != 3) return false;
    for (const std::string& part : parts) {
      const std::string_view number = Trim(part);
      if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
      if (!ParseInteger(number)) return false;  // beyond the 64-bit range
    }
  }
  return true;
}

bool AllZero(std::span<const Amount> values) {
  for (const Amount& value : values)
    if (!value.IsZero()) return false;
  return true;
}

}  // namespace q7
