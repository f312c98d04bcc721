#include "core/Json.h"

#include <array>
#include <cstring>

#include "core/Utf8.h"

namespace q7 {

namespace {

// Escape text for each byte, or 0 when the byte is copied as it is.
constexpr std::array<char, 256> MakeEscapes() {
  std::array<char, 256> table{};
  table['\b'] = 'b';
  table['\t'] = 't';
  table['\n'] = 'n';
  table['\f'] = 'f';
  table['\r'] = 'r';
  table['"'] = '"';
  table['/'] = '/';
  table['\\'] = '\\';
  return table;
}
constexpr std::array<char, 256> kEscapes = MakeEscapes();

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hex digits at `pos` as a UTF-16 unit, moving `pos` past them; -1
// (and `pos` unmoved) when they are not four hex digits.
long ReadHex4(std::string_view text, size_t& pos) {
  if (text.size() - pos < 4) return -1;
  long unit = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int digit = HexDigit(text[pos + i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  pos += 4;
  return unit;
}

// The code point of a "u" escape whose backslash and "u" lie before `pos`: a
// high surrogate takes the low one of the escape that must follow it. A
// lone surrogate or bad hex gives U+FFFD, so the text stays well-formed UTF-8.
char32_t ReadUnicodeEscape(std::string_view text, size_t& pos) {
  constexpr char32_t kReplacement = 0xFFFD;
  const long unit = ReadHex4(text, pos);
  if (unit < 0) return kReplacement;
  if (unit >= 0xDC00 && unit <= 0xDFFF) return kReplacement;
  if (unit < 0xD800 || unit > 0xDBFF) return static_cast<char32_t>(unit);
  size_t next = pos;
  if (text.size() - next < 2 || text[next] != '\\' || text[next + 1] != 'u') return kReplacement;
  next += 2;
  const long low = ReadHex4(text, next);
  if (low < 0xDC00 || low > 0xDFFF) return kReplacement;
  pos = next;
  return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
         (static_cast<char32_t>(low) - 0xDC00);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads a string body that starts just after its opening quote, moving `pos`
// past the closing quote. False when the text ends inside the string.
bool ReadString(std::string_view text, size_t& pos, std::string& out) {
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= text.size()) return false;
    const char escaped = text[pos++];
    switch (escaped) {
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u':
        AppendUtf8(out, ReadUnicodeEscape(text, pos));
        break;
      default:
        out += escaped;
        break;
    }
  }
  return false;
}

// End (one past the closing bracket) of the array or object that opens at
// `pos`, counting nested brackets outside strings; npos when it never closes.
size_t NestedValueEnd(std::string_view text, size_t pos) {
  size_t depth = 0;
  bool inString = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (inString) {
      if (c == '\\')
        ++pos;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      return pos + 1;
    }
  }
  return std::string_view::npos;
}

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// Position of the first of the two stop characters at or after `pos`, or the end.
size_t SkipTo(std::string_view text, size_t pos, char stop1, char stop2) {
  while (pos < text.size() && text[pos] != stop1 && text[pos] != stop2) ++pos;
  return pos;
}

template <typename Items>
std::string JoinArray(const Items& items, bool quote) {
  size_t size = 2;
  for (const auto& item : items) size += item.size() + (quote ? 3 : 1);
  std::string out;
  out.reserve(size);
  out += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    if (quote)
      JSONQuoteTo(out, item);
    else
      out.append(item);
  }
  out += ']';
  return out;
}

}  // namespace

void JSONQuoteTo(std::string& out, std::string_view text) {
  // Count first, then write into storage grown once: most texts have no
  // escapes and become one copy between two quotes.
  size_t escapes = 0;
  for (char c : text) escapes += kEscapes[static_cast<unsigned char>(c)] != 0;
  const size_t start = out.size();
  out.resize(start + text.size() + escapes + 2);
  char* to = out.data() + start;
  *to++ = '"';
  if (escapes == 0) {
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
    to += text.size();
  } else {
    for (char c : text) {
      const char escape = kEscapes[static_cast<unsigned char>(c)];
      if (escape == 0) {
        *to++ = c;
      } else {
        *to++ = '\\';
        *to++ = escape;
      }
    }
  }
  *to = '"';
}

std::string JSONQuote(std::string_view text) {
  std::string out;
  JSONQuoteTo(out, text);
  return out;
}

std::string JSONArray(std::span<const std::string> items, bool quote) {
  return JoinArray(items, quote);
}

std::string JSONArray(std::span<const std::string_view> items, bool quote) {
  return JoinArray(items, quote);
}

TPacket JSONObjectParse(std::string_view text, bool keepQuotes) {
  TPacket packet;
  size_t pos = text.find('{');
  if (pos == std::string_view::npos) return packet;
  ++pos;
  std::string value;
  for (;;) {
    // The next key; a "}" met first closes the object.
    pos = SkipTo(text, pos, '"', '}');
    if (pos >= text.size() || text[pos] == '}') break;
    const size_t keyEnd = text.find('"', pos + 1);
    if (keyEnd == std::string_view::npos) break;
    const std::string_view key = text.substr(pos + 1, keyEnd - pos - 1);
    pos = SkipTo(text, keyEnd + 1, ':', ':');
    if (pos >= text.size()) break;
    pos = SkipBlanks(text, pos + 1);
    if (pos >= text.size()) break;
    // A key holding "=" cannot be a packet name: such a member is skipped.
    const bool usable = key.find('=') == std::string_view::npos;

    const char first = text[pos];
    if (first == '"') {
      value.clear();
      if (keepQuotes) value += '"';
      ++pos;
      if (!ReadString(text, pos, value)) break;
      if (keepQuotes) value += '"';
      if (usable) packet.Add(key, value);
      pos = SkipTo(text, pos, ',', '}');
      if (pos >= text.size() || text[pos] == '}') break;
      ++pos;
    } else if (first == '[' || first == '{') {
      const size_t end = NestedValueEnd(text, pos);
      if (end == std::string_view::npos) break;
      if (usable) packet.Add(key, text.substr(pos, end - pos));
      pos = end;
    } else {
      const size_t end = SkipTo(text, pos, ',', '}');
      if (usable) packet.Add(key, text.substr(pos, end - pos));
      if (end >= text.size() || text[end] == '}') break;
      pos = end + 1;
    }
  }
  return packet;
}

std::vector<std::string> JSONArrayParse(std::string_view text) {
  std::vector<std::string> items;
  size_t pos = text.find('[');
  if (pos == std::string_view::npos) return items;
  ++pos;
  for (;;) {
    pos = SkipBlanks(text, pos);
    if (pos >= text.size() || text[pos] == ']') break;
    const char first = text[pos];
    if (first == '"') {
      std::string item;
      ++pos;
      if (!ReadString(text, pos, item)) break;
      items.push_back(std::move(item));
      pos = SkipTo(text, pos, ',', ']');
    } else if (first == '[' || first == '{') {
      const size_t end = NestedValueEnd(text, pos);
      if (end == std::string_view::npos) break;
      items.emplace_back(text.substr(pos, end - pos));
      pos = SkipTo(text, end, ',', ']');
    } else {
      const size_t end = SkipTo(text, pos, ',', ']');
      items.emplace_back(text.substr(pos, end - pos));
      pos = end;
    }
    if (pos >= text.size() || text[pos] == ']') break;
    ++pos;
  }
  return items;
}

}  // namespace q7
