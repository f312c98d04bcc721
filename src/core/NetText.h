#pragma once
// Address and URL texts: whitelist patterns, hosts of URLs, and the address
// text written in logs. Any thread.
#include <string>
#include <string_view>

namespace q7 {

// Compares a client address with a whitelist or blacklist pattern. IPv4
// (no ":") splits at "." into 4 parts, IPv6 at ":" into 8; every pattern part
// other than "*" must equal the address part (IPv6 groups compare as hex
// numbers, and "::" is expanded in both texts). A pattern made of digits and
// dots, or holding "*" or ":", is used as it is; any other pattern is a host
// name and is resolved (getaddrinfo; blocks) to an address of the client
// address's family; a failed look-up is no match. Both must be of one family.
bool MatchIP(std::string_view address, std::string_view pattern);

// The loopback addresses of this machine: "127.0.0.1", "::1" and
// "0:0:0:0:0:0:0:1".
bool IsLoopbackIP(std::string_view address);
// True when `address` matches an entry of a whitelist text: entries are
// separated by line breaks or ", ", blank ones are ignored (MatchIP).
bool MatchWhitelist(std::string_view address, std::string_view whitelist);
// Who may reach the admin console: anyone while the whitelist is empty,
// else this machine and the addresses the whitelist matches.
bool AdminAddressAllowed(std::string_view address, std::string_view whitelist);

// The text before the first ":" ("host:port" -> "host"); empty without ":".
std::string HostOfAddress(std::string_view address);
// The host of a URL: after "scheme://", before the path, query, fragment and
// port, without user information; an IPv6 host keeps its brackets ("[::1]").
std::string HostOfURL(std::string_view url);
// `text` read as what follows "http://": true when its host holds a "." and
// the last label is neither empty nor a number.
bool IsDomainName(std::string_view text);
// `text` read the same way: true for the hosts localhost, 127.0.0.1,
// [0:0:0:0:0:0:0:1] and [::1].
bool IsLocalHost(std::string_view text);

// "ip" or "ip (proxy proxyAddress)": the address text of log lines.
std::string IPWithProxy(std::string_view ip, std::string_view proxy);

}  // namespace q7
