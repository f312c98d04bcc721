#pragma once
// Text forms of Amount. These are wire formats: packets, logs, hand
// histories and stored files depend on them. The decimal separator is
// always "." and the thousands separator "," whatever the machine's locale.
// Integer arithmetic only; all pure; any thread.
#include <string>
#include <string_view>

#include "core/Amount.h"

namespace q7 {

// Whole values without decimals ("20"), others with exactly two ("12.50",
// "-0.50", "0.00" for 0.0001; a value that rounds to zero is never "-0.00");
// no thousands separator. Sub-cent digits round half to even.
std::string AmountToStr(Amount value);

// Lobby form: from 1,000,000,000 divided by 1e9 with "B", from 1,000,000 by
// 1e6 with "M", from 10,000 by 1e3 with "K" (quotient rounded half to even
// at four decimals), then written like AmountToStr: "9999", "10K", "1.50M".
std::string AmountToShortStr(Amount value);

// Report form: thousands separated by "," and always two decimals ("1,200.50").
std::string AmountToNumber(Amount value);

// The number placed into a currency format by replacing "%1%" (the system
// settings FormatPrimary / FormatSecondary); a format without "%1%" gives
// the bare number, so the amount is never lost.
std::string TextToCurrency(std::string_view number, std::string_view format);
std::string AmountToCurrency(Amount value, std::string_view format);

// Reads a decimal text ("12", "-3.5", ".75", blanks around allowed) and
// rounds it to cents, halves to even ("1.005" -> 1.00, "1.015" -> 1.02).
// Anything else, and any value beyond the Amount range, gives the default.
Amount StrToAmount(std::string_view text, Amount defaultValue = Amount());

}  // namespace q7
