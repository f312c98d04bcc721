/*
 * Matches client addresses against IP patterns and whitelists, and extracts host names from
 * addresses and URLs. In MatchIP, a pattern that is a host name is first resolved to one address
 * of the client's family. IPv6 texts holding "::" are then widened to eight groups, and both sides
 * are split and compared part by part, with "*" matching any part and IPv6 groups compared by hex
 * value. MatchWhitelist and AdminAddressAllowed run MatchIP over each whitelist entry, with
 * entries separated by line breaks or ", ".
 */
#include "core/NetText.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Strings.h"

namespace q7 {

namespace {

// Splits at `separator` into at most `limit` parts; nothing when there are more.
bool SplitParts(std::string_view text, char separator, size_t limit,
                std::vector<std::string_view>& parts) {
  // The parts are views into `text`, so `text` must outlive them. An empty text still gives one
  // empty part, and "1.2.3.4.5" with limit 4 fails on its fifth part.
  parts.clear();
  size_t pos = 0;
  for (;;) {
    const size_t end = text.find(separator, pos);
    parts.push_back(text.substr(pos, end == std::string_view::npos ? end : end - pos));
    if (parts.size() > limit) return false;
    if (end == std::string_view::npos) return true;
    pos = end + 1;
  }
}

// "a::b" with the gap filled by zero groups up to eight; other texts as they are.
std::string ExpandIPv6(std::string_view text) {
  const size_t gap = text.find("::");
  if (gap == std::string_view::npos) return std::string(text);
  const std::string_view head = text.substr(0, gap);
  const std::string_view tail = text.substr(gap + 2);
  const auto groups = [](std::string_view part) {
    return part.empty() ? size_t{0}
                        : static_cast<size_t>(std::count(part.begin(), part.end(), ':')) + 1;
  };
  // For example, "fe80::1" has one group on each side, so six zero groups fill the gap:
  // fe80:0:0:0:0:0:0:1. Likewise "::1" becomes 0:0:0:0:0:0:0:1.
  const size_t used = groups(head) + groups(tail);
  // Eight or more groups already present, or a second "::", leave the text unchanged for the
  // part-by-part comparison.
  if (used >= 8 || tail.find("::") != std::string_view::npos) return std::string(text);
  std::string out(head);
  for (size_t i = 0; i < 8 - used; ++i) {
    if (!out.empty()) out += ':';
    out += '0';
  }
  if (!tail.empty()) {
    out += ':';
    out.append(tail);
  }
  return out;
}

bool SameIPv6Group(std::string_view a, std::string_view b) {
  // Groups of one to four hex digits compare by value, so "00ff" equals "FF". Empty, longer or
  // non-hex groups fall back to SameText.
  const auto value = [](std::string_view group) -> long {
    if (group.empty() || group.size() > 4) return -1;
    long v = 0;
    for (char c : group) {
      const char l = LowerAscii(c);
      if (l >= '0' && l <= '9')
        v = v * 16 + (l - '0');
      else if (l >= 'a' && l <= 'f')
        v = v * 16 + (l - 'a' + 10);
      else
        return -1;
    }
    return v;
  };
  const long va = value(a), vb = value(b);
  if (va >= 0 && vb >= 0) return va == vb;
  return SameText(a, b);
}

// The host name's first address of the wanted family, as text; empty on failure.
std::string Resolve(std::string_view host, bool ipv6) {
  addrinfo hints{};
  hints.ai_family = ipv6 ? AF_INET6 : AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // Only the first address returned is used; SOCK_STREAM limits the results to a single socket
  // type.
  if (getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found) != 0 || !found) return {};
  // Frees the result list on each return below.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
  char text[INET6_ADDRSTRLEN] = {};
  const void* raw = ipv6 ? static_cast<const void*>(
                               &reinterpret_cast<const sockaddr_in6*>(found->ai_addr)->sin6_addr)
                         : static_cast<const void*>(
                               &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr);
  if (!inet_ntop(hints.ai_family, raw, text, sizeof text)) return {};
  return text;
}

bool IsHostName(std::string_view pattern) {
  if (pattern.find(':') != std::string_view::npos) return false;
  if (pattern.find('*') != std::string_view::npos) return false;
  return pattern.find_first_not_of("0123456789.") != std::string_view::npos;
}

}  // namespace

bool MatchIP(std::string_view address, std::string_view pattern) {
  address = Trim(address);
  pattern = Trim(pattern);
  if (address.empty() || pattern.empty()) return false;
  // The family comes from the address alone: a colon means IPv6.
  const bool ipv6 = address.find(':') != std::string_view::npos;
  std::string resolved;
  if (IsHostName(pattern)) {
    resolved = Resolve(pattern, ipv6);
    if (resolved.empty()) return false;
    pattern = resolved;
  }
  // An IPv4 pattern never matches an IPv6 address, and an IPv6 pattern never matches an IPv4 one.
  if (ipv6 != (pattern.find(':') != std::string_view::npos)) return false;

  std::string addressText(address), patternText(pattern);
  if (ipv6) {
    addressText = ExpandIPv6(address);
    // A pattern holding "*" keeps its own groups unexpanded, so "fe80:*" checks only the first
    // group of the expanded address.
    if (pattern.find('*') == std::string_view::npos) patternText = ExpandIPv6(pattern);
  }
  std::vector<std::string_view> addressParts, patternParts;
  const char separator = ipv6 ? ':' : '.';
  const size_t limit = ipv6 ? 8 : 4;
  if (!SplitParts(addressText, separator, limit, addressParts) ||
      !SplitParts(patternText, separator, limit, patternParts))
    return false;
  // Only the parts the pattern has are compared: "10.1.*" covers 10.1.x.y.
  for (size_t i = 0; i < patternParts.size(); ++i) {
    const std::string_view want = patternParts[i];
    // Pattern parts beyond the end of the address are compared with an empty view, so they fail
    // unless they are "*" or empty.
    const std::string_view have = i < addressParts.size() ? addressParts[i] : std::string_view();
    if (want == "*") continue;
    if (ipv6 ? !SameIPv6Group(want, have) : want != have) return false;
  }
  return true;
}

bool IsLoopbackIP(std::string_view address) {
  // Only these three exact texts count as loopback.
  return address == "127.0.0.1" || address == "::1" || address == "0:0:0:0:0:0:0:1";
}

bool MatchWhitelist(std::string_view address, std::string_view whitelist) {
  // Every CR becomes a line break, so CR LF leaves an empty entry, which the check below skips.
  const std::string lines =
      ReplaceAll(ReplaceAll(std::string(whitelist), ", ", "\n"), "\r", "\n");
  for (const std::string& entry : SplitText(lines, "\n")) {
    const std::string_view pattern = Trim(entry);
    if (!pattern.empty() && MatchIP(address, pattern)) return true;
  }
  return false;
}

bool AdminAddressAllowed(std::string_view address, std::string_view whitelist) {
  // A blank whitelist allows every address, and loopback is allowed whatever the list holds.
  if (Trim(whitelist).empty() || IsLoopbackIP(address)) return true;
  return MatchWhitelist(address, whitelist);
}

std::string HostOfAddress(std::string_view address) {
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos) return {};
  return std::string(address.substr(0, colon));
}

std::string HostOfURL(std::string_view url) {
  url = Trim(url);
  const size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  url = url.substr(0, url.find_first_of("/?#"));
  const size_t at = url.rfind('@');
  if (at != std::string_view::npos) url.remove_prefix(at + 1);
  if (!url.empty() && url[0] == '[') {
    const size_t close = url.find(']');
    return std::string(close == std::string_view::npos ? url : url.substr(0, close + 1));
  }
  return std::string(url.substr(0, url.find(':')));
}

bool IsDomainName(std::string_view text) {
  const std::string host = HostOfURL("http://" + std::string(text));
  const size_t dot = host.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string_view last = std::string_view(host).substr(dot + 1);
  if (last.empty()) return false;
  return last.find_first_not_of("0123456789") != std::string_view::npos;
}

bool IsLocalHost(std::string_view text) {
  // HostOfURL keeps brackets, so IPv6 loopback is matched only in its bracketed forms.
  const std::string host = HostOfURL("http://" + std::string(text));
  return SameText(host, "localhost") || host == "127.0.0.1" || host == "[0:0:0:0:0:0:0:1]" ||
         host == "[::1]";
}

std::string IPWithProxy(std::string_view ip, std::string_view proxy) {
  std::string out(ip);
  if (!proxy.empty()) {
    out += " (proxy ";
    out.append(proxy);
    out += ')';
  }
  return out;
}

}  // namespace q7
