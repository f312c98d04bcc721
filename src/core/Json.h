#pragma once
// JSON as the browsers and the control panel speak it. The writers build
// client packet values; the readers are tolerant single-pass scanners that
// turn an incoming flat JSON object or array back into texts. They never
// throw and never read past the end of their input: malformed text simply
// yields whatever members were complete. All functions are pure; any thread.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Packet.h"

namespace q7 {

// A JSON string literal. Escapes backspace, tab, line feed, form feed,
// carriage return, quote, slash and backslash; every other byte (other
// control characters and all UTF-8 text) is copied unchanged.
std::string JSONQuote(std::string_view text);
// Appends JSONQuote(text) to `out` (saves a temporary in hot builders).
void JSONQuoteTo(std::string& out, std::string_view text);

// "[" + items joined by "," + "]"; with `quote` every item goes through JSONQuote.
std::string JSONArray(std::span<const std::string> items, bool quote);
std::string JSONArray(std::span<const std::string_view> items, bool quote);
inline std::string JSONArray(std::initializer_list<std::string_view> items, bool quote) {
  return JSONArray(std::span<const std::string_view>(items.begin(), items.size()), quote);
}

inline std::string JSONBool(bool flag) {
  return flag ? "true" : "false";
}

// Reads a flat JSON object into a packet, members in order. String values
// lose their quotes and escapes (\b \f \n \r \t translated, four-digit
// Unicode escapes decoded to UTF-8 with surrogate pairs joined, a lone
// surrogate or bad hex becoming U+FFFD, any other escaped character kept as
// itself); with `keepQuotes` they are
// stored between quotes, not re-escaped. Array and object values stay JSON
// text; numbers, true, false and null are copied as written (up to the next
// "," or "}", trailing blanks included). A string, array or object value
// that the text ends inside of is dropped.
TPacket JSONObjectParse(std::string_view text, bool keepQuotes = false);

// Reads a JSON array into its items: strings without their quotes (escapes
// as above), arrays and objects as JSON text, anything else as written.
std::vector<std::string> JSONArrayParse(std::string_view text);

}  // namespace q7
