/*
 * Converts request paths between percent-encoded and byte form, and writes a 16-byte IPv6 address
 * as eight colon-separated hex groups, using two single-character helpers.
 */
#include "net/WebText.h"

#include <cstdio>

namespace q7 {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsPathChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) !=
         std::string_view::npos;
}

}  // namespace

std::string PathDecode(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    // A "%" starts an escape only when two characters follow it, and low stays -1 if either digit
    // fails, so "%4G" or a trailing "%4" is copied as it stands; "%41" gives 4*16+1 = 65 and i
    // then skips both digits.
    int high = path[i] == '%' && i + 2 < path.size() ? HexValue(path[i + 1]) : -1;
    int low = high >= 0 ? HexValue(path[i + 2]) : -1;
    if (low < 0) {
      out += path[i];
    } else {
      out += static_cast<char>(high * 16 + low);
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
      // High nibble then low nibble: byte 0xE9 gives "%E9".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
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

}  // namespace q7
