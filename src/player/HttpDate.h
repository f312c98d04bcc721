#pragma once
// HTTP dates ("Sun, 06 Nov 1994 08:49:37 GMT") for Last-Modified and
// If-Modified-Since. Pure; any thread.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace q7 {

using TSeconds = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

// The IMF-fixdate form of an instant (always GMT).
std::string HttpDateText(TSeconds instant);

// Reads the three forms a client may send: IMF-fixdate, the obsolete RFC 850
// form ("Sunday, 06-Nov-94 08:49:37 GMT") and asctime ("Sun Nov  6 08:49:37
// 1994"). Nothing for anything else, including impossible dates.
std::optional<TSeconds> ParseHttpDate(std::string_view text);

}  // namespace q7
