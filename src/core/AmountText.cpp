/*
 * Turns Amount values into decimal texts and reads them back, using only unsigned integer
 * arithmetic. FormatCents writes every format. It takes the magnitude and keeps a whole value
 * short where allowed; otherwise it rounds to cents, halves to even, and appends the sign, the
 * whole part (grouped or plain) and two decimals. The public formats differ only in its two flags.
 * StrToAmount builds a cent count, checks for overflow at every digit, and scales the result back
 * to the four-decimal raw value.
 */
#include "core/AmountText.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "core/Strings.h"

namespace q7 {

namespace {

// |raw| without overflow for the most negative value.
uint64_t Magnitude(int64_t raw) {
  // Negating in unsigned arithmetic gives 2^63 for the most negative raw value, where negating the
  // int64 itself would overflow.
  return raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
}

// value / divisor rounded to the nearest whole number, halves to even.
uint64_t DivideHalfEven(uint64_t value, uint64_t divisor) {
  uint64_t quotient = value / divisor;
  const uint64_t remainder = value % divisor;
  // remainder > rest means remainder is above divisor/2. For 12350/100 the quotient is 123 and the
  // remainder 50 equals rest 50; 123 is odd, so the result is 124, while 12250 stays 122.
  const uint64_t rest = divisor - remainder;  // remainder compared with half, no overflow
  if (remainder > rest || (remainder == rest && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

void AppendDecimal(std::string& out, uint64_t value) {
  // 24 bytes hold the 20 digits of any uint64, so to_chars cannot run out of room and its error
  // code is not needed.
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;
  out.append(digits, end);
}

void AppendTwoDigits(std::string& out, uint64_t value) {
  // value must be below 100, since callers pass the cents part.
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// Whole units with "," between each group of three digits.
void AppendGrouped(std::string& out, uint64_t value) {
  std::string digits;
  AppendDecimal(digits, value);
  // The first group takes the leftover digits: 1234567 has 7 digits and lead 1, giving 1,234,567;
  // six digits give a full first group of 3.
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out += ',';
    out.append(digits, i, 3);
  }
}

std::string FormatCents(int64_t raw, bool grouped, bool alwaysDecimals) {
  const uint64_t magnitude = Magnitude(raw);
  std::string out;
  // A whole value skips rounding, so raw -200000 gives -20.
  if (!alwaysDecimals && magnitude % Amount::kScale == 0) {
    if (raw < 0) out += '-';
    AppendDecimal(out, magnitude / Amount::kScale);
    return out;
  }
  // Divisor 100 turns the four-decimal raw into cents: raw 125050 (12.5050) gives 1250 remainder
  // 50, a half on an even quotient, so 1250 cents and 12.50.
  const uint64_t cents = DivideHalfEven(magnitude, Amount::kScale / 100);
  // The sign goes in only when the cents are nonzero, so raw -1 rounds to 0 cents and gives 0.00.
  if (raw < 0 && cents != 0) out += '-';
  if (grouped)
    AppendGrouped(out, cents / 100);
  else
    AppendDecimal(out, cents / 100);
  out += '.';
  AppendTwoDigits(out, cents % 100);
  return out;
}

}  // namespace

std::string AmountToStr(Amount value) {
  return FormatCents(value.Raw(), false, false);
}

std::string AmountToNumber(Amount value) {
  return FormatCents(value.Raw(), true, true);
}

std::string AmountToShortStr(Amount value) {
  struct TStep {
    int64_t From;  // in whole units
    int64_t Divisor;
    const char* Suffix;
  };
  static constexpr TStep kSteps[] = {
      {1'000'000'000, 1'000'000'000, "B"}, {1'000'000, 1'000'000, "M"}, {10'000, 1'000, "K"}};
  for (const TStep& step : kSteps) {
    // Whole units are compared, so a negative value never reaches a step and falls through to
    // AmountToStr.
    if (value.Raw() / Amount::kScale < step.From) continue;
    const uint64_t scaled =
        DivideHalfEven(Magnitude(value.Raw()), static_cast<uint64_t>(step.Divisor));
    return AmountToStr(Amount::FromRaw(static_cast<int64_t>(scaled))) + step.Suffix;
  }
  return AmountToStr(value);
}

std::string TextToCurrency(std::string_view number, std::string_view format) {
  if (format.find("%1%") == std::string_view::npos) return std::string(number);
  return ReplaceAll(format, "%1%", number);
}

std::string AmountToCurrency(Amount value, std::string_view format) {
  return TextToCurrency(AmountToStr(value), format);
}

Amount StrToAmount(std::string_view text, Amount defaultValue) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // A lone sign, a lone point or blank text has no digits and gives the default.
  if (whole.empty() && fraction.empty()) return defaultValue;
  const auto allDigits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // A second point or any other character lands in a part as a non-digit and fails here.
  if (!allDigits(whole) || !allDigits(fraction)) return defaultValue;

  // Cents: the whole part times 100 plus the first two decimals.
  constexpr uint64_t kMaxCents = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) / 100;
  // kMaxCents is INT64_MAX/100, so the final cents * 100 always fits in int64.
  uint64_t cents = 0;
  const auto addDigit = [&](char c) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests cents*10+digit <= kMaxCents without computing it; the integer division keeps the bound
    // exact.
    if (cents > (kMaxCents - digit) / 10) return false;
    cents = cents * 10 + digit;
    return true;
  };
  for (char c : whole)
    if (!addDigit(c)) return defaultValue;
  // Exactly two decimals are taken, padded with 0: "1.5" builds 1, then 15, then 150 cents.
  for (size_t i = 0; i < 2; ++i)
    if (!addDigit(i < fraction.size() ? fraction[i] : '0')) return defaultValue;

  // The rest of the decimals decide the rounding: above one half rounds up,
  // exactly one half rounds to the even cent.
  if (fraction.size() > 2) {
    const char third = fraction[2];
    const bool restZero = fraction.find_first_not_of('0', 3) == std::string_view::npos;
    // "1.0051" has third digit 5 and a nonzero rest, so it rounds up to 101 cents; "1.015" has a
    // zero rest and rounds up only because 101 is odd.
    const bool up = third > '5' || (third == '5' && (!restZero || (cents & 1) != 0));
    if (up && ++cents > kMaxCents) return defaultValue;
  }
  // The negative side shares the positive limit, so -raw cannot overflow.
  const int64_t raw = static_cast<int64_t>(cents * 100);
  return Amount::FromRaw(negative ? -raw : raw);
}

}  // namespace q7
