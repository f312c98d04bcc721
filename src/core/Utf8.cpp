/*
 * Decodes UTF-8 one code point at a time with NextCodePoint, and every other routine here loops
 * over it to validate, repair, count, truncate and compare text. AppendUtf8 is the encoder that
 * MakeValidUtf8 uses to write U+FFFD. Non-ASCII classification and lower-casing go through one
 * process-wide C.UTF-8 locale created on first use. When that locale cannot be created, non-ASCII
 * code points are neither letters nor digits and keep their case.
 */
#include "core/Utf8.h"

#include <locale.h>
#include <wctype.h>

namespace q7 {

namespace {

// Created once, never freed: the tables live for the whole process.
locale_t UnicodeLocale() {
  // A function-local static is initialised once even when first calls race. A failed newlocale
  // leaves it as locale_t{}, which both callers test before use.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  // The high bits of the lead byte pick the length and the payload bits. For example, 0xE2 matches
  // 1110xxxx, so the length is 3 and cp starts as 0x2.
  size_t length;
  char32_t cp;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kBadCodePoint;
  }
  // A sequence cut off by the end of the text is bad. Only one byte is skipped, so the bytes after
  // it are read again as leads.
  if (pos + length > text.size()) {
    ++pos;
    return kBadCodePoint;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) {
      ++pos;
      return kBadCodePoint;
    }
    // Each continuation byte adds 6 bits. For E2 82 AC, cp goes 0x2, then (0x2<<6)|0x02 = 0x82,
    // then (0x82<<6)|0x2C = 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below the 2-byte minimum 0x80), values past
  // U+10FFFF, and UTF-16 surrogates.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kBadCodePoint;
  }
  pos += length;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Anything above U+10FFFF, kBadCodePoint included, is written as the three bytes of U+FFFD.
    AppendUtf8(out, 0xFFFD);
  }
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();)
    if (NextCodePoint(text, pos) == kBadCodePoint) return false;
  return true;
}

std::string MakeValidUtf8(std::string_view text) {
  // Valid input is copied whole. Otherwise each bad byte becomes U+FFFD, and good sequences are
  // copied byte for byte as they were.
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const char32_t cp = NextCodePoint(text, pos);
    if (cp == kBadCodePoint)
      AppendUtf8(out, 0xFFFD);
    else
      out.append(text, start, pos - start);
  }
  return out;
}

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  // Every NextCodePoint call advances pos by at least one byte, so the loop ends and each
  // malformed byte counts once.
  for (size_t pos = 0; pos < text.size(); ++count) NextCodePoint(text, pos);
  return count;
}

bool IsLetterOrDigit(char32_t cp) {
  // ASCII is answered without the locale, so these always work even when C.UTF-8 is missing.
  if (cp < 0x80)
    return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  if (cp == kBadCodePoint) return false;
  const locale_t locale = UnicodeLocale();
  return locale != locale_t{} && iswalnum_l(static_cast<wint_t>(cp), locale) != 0;
}

char32_t LowerCodePoint(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  if (cp == kBadCodePoint) return cp;
  const locale_t locale = UnicodeLocale();
  if (locale == locale_t{}) return cp;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale));
}

bool SameTextUnicode(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const size_t ai = i, bj = j;
    const char32_t ca = NextCodePoint(a, i);
    const char32_t cb = NextCodePoint(b, j);
    if (ca == kBadCodePoint || cb == kBadCodePoint) {
      // Malformed bytes only equal the very same bytes.
      if (a.substr(ai, i - ai) != b.substr(bj, j - bj)) return false;
      continue;
    }
    // Equal code points pass without a locale lookup. Otherwise both are lower-cased, so 'A' and
    // 'a' match.
    if (ca != cb && LowerCodePoint(ca) != LowerCodePoint(cb)) return false;
  }
  // Both sides must be used up, so "ab" against "abc" stops with j short and gives false.
  return i == a.size() && j == b.size();
}

std::string Utf8Left(std::string_view text, size_t count) {
  size_t pos = 0;
  // Stops when the text runs out, so a count beyond the length returns the whole text. pos always
  // lands after a whole code point, so no sequence is split.
  for (size_t n = 0; n < count && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

}  // namespace q7
