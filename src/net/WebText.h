#pragma once
// Text helpers of the HTTP side that the shared text helpers do not have:
// the request path's bytes, the redirect's path and the server's form of an
// IPv6 address. Pure; any thread.
#include <string>
#include <string_view>

#include "core/TextEscape.h"  // HTMLEscape, for the files that use both

namespace q7 {

// The request path as bytes: "%" + two hex digits becomes that byte (so
// "%C3%A9" is "é" in UTF-8); a "%" not followed by two hex digits stays.
std::string PathDecode(std::string_view path);
// Encodes a path for a URL: "/" and the characters allowed in a path stay,
// every other byte becomes "%" + two upper-case hex digits.
std::string PathEncode(std::string_view path);
// An IPv6 address (16 bytes, network order) as 8 groups of lower-case hex
// without leading zeros and without "::" ("0:0:0:0:0:0:0:1").
std::string IPv6Text(const unsigned char* bytes);

}  // namespace q7
