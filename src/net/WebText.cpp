#include "net/WebText.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <vector>

#include "core/Strings.h"
#include "core/Utf8.h"

namespace q7 {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits at `pos`, or -1.
int HexByte(std::string_view text, size_t pos) {
  if (pos + 1 >= text.size()) return -1;
  int high = HexValue(text[pos]);
  int low = HexValue(text[pos + 1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

bool IsPathChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) !=
         std::string_view::npos;
}

bool IsWholeNumber(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::vector<std::string_view> SplitParts(std::string_view text, char separator, size_t maxParts) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (parts.size() + 1 < maxParts) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) break;
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool IsIPAddressText(std::string_view text) {
  std::string copy(text);
  in_addr v4;
  in6_addr v6;
  return inet_pton(AF_INET, copy.c_str(), &v4) == 1 || inet_pton(AF_INET6, copy.c_str(), &v6) == 1;
}

// The first address of `host` in the family, in the server's text form.
std::string Resolve(const std::string& host, bool ipv6) {
  addrinfo hints{};
  hints.ai_family = ipv6 ? AF_INET6 : AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
  std::string text;
  if (ipv6) {
    text = IPv6Text(reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr.s6_addr);
  } else {
    char buffer[INET_ADDRSTRLEN];
    const auto* v4 = reinterpret_cast<sockaddr_in*>(found->ai_addr);
    if (inet_ntop(AF_INET, &v4->sin_addr, buffer, sizeof(buffer))) text = buffer;
  }
  freeaddrinfo(found);
  return text;
}

}  // namespace

std::string URLDecode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%') {
      int value = HexByte(text, i + 1);
      bytes += value < 0 ? '?' : static_cast<char>(value);
      i += std::min<size_t>(2, text.size() - i - 1);
    } else {
      bytes += c;
    }
  }
  return MakeValidUtf8(bytes);
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    int value = text[i] == '%' ? HexByte(text, i + 1) : -1;
    if (value < 0) {
      out += text[i];
    } else {
      out += static_cast<char>(value);
      i += 2;
    }
  }
  return out;
}

std::string PathEncode(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (unsigned char c : path) {
    if (IsPathChar(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string HTMLEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string HostPart(std::string_view hostAndPort) {
  std::string_view text = Trim(hostAndPort);
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    return std::string(close == std::string_view::npos ? text : text.substr(0, close + 1));
  }
  return std::string(text.substr(0, text.find(':')));
}

std::string HostOfURL(std::string_view url) {
  std::string_view text = Trim(url);
  size_t scheme = text.find("://");
  if (scheme != std::string_view::npos) text.remove_prefix(scheme + 3);
  text = text.substr(0, text.find_first_of("/?#"));
  size_t at = text.rfind('@');
  if (at != std::string_view::npos) text.remove_prefix(at + 1);
  return HostPart(text);
}

bool IsDomainName(std::string_view hostAndPort) {
  std::string host = HostPart(hostAndPort);
  size_t dot = host.rfind('.');
  if (dot == std::string::npos) return false;
  std::string_view last = std::string_view(host).substr(dot + 1);
  return !last.empty() && !IsWholeNumber(last);
}

bool IsLocalHost(std::string_view hostAndPort) {
  std::string host = HostPart(hostAndPort);
  return host == "localhost" || host == "127.0.0.1" || host == "[0:0:0:0:0:0:0:1]" ||
         host == "[::1]";
}

std::string IPWithProxy(std::string_view ip, std::string_view proxy) {
  std::string text(ip);
  if (!proxy.empty()) text.append(" (proxy ").append(proxy).append(")");
  return text;
}

std::string IPv6Text(const unsigned char* bytes) {
  std::string text;
  for (int group = 0; group < 8; ++group) {
    char part[8];
    unsigned value = (bytes[group * 2] << 8) | bytes[group * 2 + 1];
    std::snprintf(part, sizeof(part), group == 0 ? "%x" : ":%x", value);
    text += part;
  }
  return text;
}

bool MatchIP(std::string_view address, std::string_view pattern) {
  address = Trim(address);
  pattern = Trim(pattern);
  if (address.empty() || pattern.empty()) return false;
  bool ipv6 = address.find(':') != std::string_view::npos;
  std::string resolved;
  if (pattern.find(':') == std::string_view::npos && pattern.find('*') == std::string_view::npos &&
      !IsIPAddressText(pattern)) {
    resolved = Resolve(std::string(pattern), ipv6);
    if (resolved.empty()) return false;
    pattern = resolved;
  }
  if (ipv6 != (pattern.find(':') != std::string_view::npos)) return false;
  char separator = ipv6 ? ':' : '.';
  size_t count = ipv6 ? 8 : 4;
  std::vector<std::string_view> want = SplitParts(pattern, separator, count);
  std::vector<std::string_view> have = SplitParts(address, separator, count);
  for (size_t i = 0; i < count; ++i) {
    std::string_view part = i < want.size() ? want[i] : std::string_view();
    std::string_view actual = i < have.size() ? have[i] : std::string_view();
    if (part != "*" && part != actual) return false;
  }
  return true;
}

}  // namespace q7
