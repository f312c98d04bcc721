/*
 * Escapers and decoders that each make one pass over the bytes, appending to a string reserved at
 * the input's size. The URL and file-name encoders share AppendPercent, and the decoders share
 * HexPair, which reads two hex digits of either case. HTMLEscape and XMLEscape are one function
 * and differ only in whether line breaks become numeric references; XMLUnescape reverses
 * XMLEscape.
 */
#include "core/TextEscape.h"

#include <cstdio>

#include "core/Strings.h"
#include "core/Utf8.h"

namespace q7 {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendPercent(std::string& out, unsigned char byte) {
  out += '%';
  // High nibble first: the byte 0x2F becomes "%2F".
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte coded by the two characters at text[pos], or -1.
int HexPair(std::string_view text, size_t pos) {
  // Fails when fewer than two characters remain, so a "%" at the end of the text never reads past
  // it.
  if (pos + 2 > text.size()) return -1;
  const int high = HexValue(text[pos]);
  const int low = HexValue(text[pos + 1]);
  if (high < 0 || low < 0) return -1;
  return high * 16 + low;
}

bool UrlKeeps(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '_':
    case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string JSEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Read as unsigned so the tests against 0x20, 0x7F and 0xE2 see byte values rather than
    // negative chars.
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '<':
        out += "\\x3C";
        break;
      case '>':
        out += "\\x3E";
        break;
      case '&':
        out += "\\x26";
        break;
      case '"':
        out += "\\x22";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escape[5];
          // The buffer holds the four characters of an escape such as \x1F plus the terminating
          // null.
          std::snprintf(escape, sizeof escape, "\\x%02X", c);
          out += escape;
        } else if (c == 0xE2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
          // U+2028 and U+2029 end a line inside older JavaScript strings.
          out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          // Skips the two continuation bytes already covered by the escape.
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string JSStringLiteral(std::string_view text) {
  return "\"" + JSEscape(text) + "\"";
}

namespace {

// The four character entities of HTML and XML; XML text also keeps its line
// breaks as numeric references so that attribute values survive a reader.
std::string EscapeEntities(std::string_view text, bool lineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += lineBreaks ? "&#10;" : "\n";
        break;
      case '\r':
        out += lineBreaks ? "&#13;" : "\r";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace

std::string HTMLEscape(std::string_view text) { return EscapeEntities(text, false); }

std::string XMLEscape(std::string_view text) { return EscapeEntities(text, true); }

std::string XMLUnescape(std::string_view text) {
  static constexpr std::string_view kEntities[][2] = {
      {"&lt;", "<"},    {"&gt;", ">"},   {"&amp;", "&"}, {"&apos;", "'"},
      {"&quot;", "\""}, {"&#10;", "\n"}, {"&#13;", "\r"}};
  // One pass, so that an entity produced by decoding is never decoded again:
  // XMLEscape("&quot;") reads back as "&quot;", not as a quote.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const auto& entity : kEntities) {
        // StartsWithText ignores ASCII case, so "&LT;" decodes too; an "&" that starts no listed
        // entity is copied as it is.
        if (StartsWithText(text.substr(i), entity[0])) {
          out.append(entity[1]);
          i += entity[0].size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string URLEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (UrlKeeps(byte))
      out += c;
    else
      AppendPercent(out, byte);
  }
  return out;
}

std::string URLDecode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '+') {
      bytes += ' ';
      ++i;
    } else if (c == '%') {
      const int byte = HexPair(text, i + 1);
      // Example: "a%zz" gives "a?", and "a%4" also gives "a?", with the loop ending because i
      // moves past the end.
      bytes += byte < 0 ? '?' : static_cast<char>(byte);
      i += 3;  // a "%" near the end swallows what is left
    } else {
      bytes += c;
      ++i;
    }
  }
  // Decoded bytes can take any value, including broken UTF-8 sequences, so they go through
  // MakeValidUtf8 before leaving.
  return MakeValidUtf8(bytes);
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const int code = text[i] == '%' ? HexPair(text, i + 1) : -1;
    if (code < 0) {
      out += text[i++];
      continue;
    }
    // The code is a character number, not a byte: "%E9" becomes the two bytes C3 A9.
    AppendUtf8(out, static_cast<char32_t>(code));
    i += 3;
  }
  return out;
}

std::string FileNameEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '/':
      case '\\':
      case '?':
      case '*':
      case ':':
      case '|':
      case '"':
      case '<':
      case '>':
      // The percent sign itself is encoded so that PercentDecode can tell an encoded character
      // from a literal one.
      case '%':
        AppendPercent(out, static_cast<unsigned char>(c));
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace q7
