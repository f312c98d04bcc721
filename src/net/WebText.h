#pragma once
// Text helpers of the web side: URL decoding and encoding, HTML escaping, the
// Host header and address checks. All pure except MatchIP, which may resolve
// a host name. Any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

// "+" becomes a blank; "%" + two hex digits becomes that byte ("?" when the
// digits are not hex); the result is made valid UTF-8 (a malformed byte
// becomes U+FFFD).
std::string URLDecode(std::string_view text);
// "%" + two hex digits becomes that byte; a "%" not followed by two hex
// digits stays. No "+" handling.
std::string PercentDecode(std::string_view text);
// Encodes a path for a URL: "/" and the characters allowed in a path stay,
// every other byte becomes "%" + two upper-case hex digits.
std::string PathEncode(std::string_view path);
// "&", "<", ">" and the double quote as character entities.
std::string HTMLEscape(std::string_view text);

// The host of a Host header value or of "host:port": the port removed; an
// IPv6 address keeps its brackets ("[::1]:8080" gives "[::1]").
std::string HostPart(std::string_view hostAndPort);
// The host of a URL ("http://example.com:8080/x" gives "example.com"); a text
// without "://" is read as if it followed one.
std::string HostOfURL(std::string_view url);
// True when the host (port removed) contains a "." and its last label is
// neither empty nor a non-negative whole number: "example.com" is one,
// "localhost" and "10.0.0.1" are not.
bool IsDomainName(std::string_view hostAndPort);
// True when the host (port removed) is exactly "localhost", "127.0.0.1",
// "[0:0:0:0:0:0:0:1]" or "[::1]".
bool IsLocalHost(std::string_view hostAndPort);
// `ip`, followed by " (proxy " + proxy + ")" when there is a proxy.
std::string IPWithProxy(std::string_view ip, std::string_view proxy);

// Compares an address with a pattern: IPv4 when the address has no ":",
// IPv6 otherwise, and both must be of the same family. A pattern with ":" or
// "*" or that is an IP address is used as it is; any other pattern is a host
// name and is resolved (a failed look-up gives no match; this may block).
// IPv4 splits at "." into 4 parts, IPv6 at ":" into 8; each pattern part
// that is not "*" must equal the address part as text (a missing part is
// empty). IPv6 addresses are compared in the server's form: 8 groups of
// lower-case hex without leading zeros ("0:0:0:0:0:0:0:1").
bool MatchIP(std::string_view address, std::string_view pattern);

// An IPv6 address (16 bytes, network order) in the server's form.
std::string IPv6Text(const unsigned char* bytes);

}  // namespace q7
