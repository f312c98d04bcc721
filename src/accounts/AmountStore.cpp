/*
 * Converts amounts to and from Accounts.db text without rounding. Whole-cent values defer to
 * AmountToStr, and the rest get four decimals written here. StoreTextToAmount parses the text back
 * digit by digit, with overflow checks on each step.
 */
#include "accounts/AmountStore.h"

#include <cstdint>

#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/Utf8.h"

namespace q7 {

std::string AmountToStoreText(Amount value) {
  const int64_t raw = value.Raw();
  // Raw units have four decimals, so a multiple of 100 has no sub-cent part.
  if (raw % 100 == 0) return AmountToStr(value);
  // The magnitude as unsigned, so that the most negative value has one.
  const uint64_t magnitude =
      raw < 0 ? uint64_t{0} - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  std::string fraction = std::to_string(magnitude % Amount::kScale);
  fraction.insert(0, 4 - fraction.size(), '0');
  // For example, raw 12345 gives "1.2345", and raw -5 gives magnitude 5, which is padded to
  // "-0.0005".
  return (raw < 0 ? "-" : "") + std::to_string(magnitude / Amount::kScale) + "." + fraction;
}

std::optional<Amount> StoreTextToAmount(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Accumulated as a negative number, which reaches the most negative raw value.
  int64_t raw = 0;
  int digits = 0;
  int decimals = -1;  // -1 until the "."
  for (char c : text) {
    if (c == '.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    if (decimals >= 4) {
      // Digits past the fourth decimal may only be zeros, so "1.00010" reads but "1.00001" fails.
      if (c != '0') return std::nullopt;
      continue;
    }
    if (decimals >= 0) ++decimals;
    if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_sub_overflow(raw, c - '0', &raw))
      return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  // The value is scaled up to four decimals: "1.5" has one decimal, so it is multiplied by 10
  // three times, giving raw 15000.
  for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
    if (__builtin_mul_overflow(raw, 10, &raw)) return std::nullopt;
  }
  if (!negative) {
    // The most negative raw value has no positive counterpart, so an unsigned text that reaches it
    // overflows.
    if (raw == INT64_MIN) return std::nullopt;
    raw = -raw;
  }
  return Amount::FromRaw(raw);
}

std::string StoredTextForLog(std::string_view text) {
  return MakeValidUtf8(text.substr(0, 40));
}

}  // namespace q7
