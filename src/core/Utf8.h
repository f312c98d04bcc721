#pragma once
// UTF-8 reading and the Unicode character classes that player names and
// permission tokens are checked against. Classification and case folding
// follow the C library's "C.UTF-8" tables; on a system without them only
// ASCII letters and digits count.
#include <cstddef>
#include <string>
#include <string_view>

namespace q7 {

inline constexpr char32_t kBadCodePoint = 0xFFFFFFFF;

// Reads the code point at `pos` and moves `pos` past it. A malformed,
// overlong or surrogate sequence gives kBadCodePoint and moves one byte.
// The caller keeps pos < text.size().
char32_t NextCodePoint(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view text);
// The text with every byte that is not part of a well-formed sequence
// replaced by U+FFFD.
std::string MakeValidUtf8(std::string_view text);
// Number of code points (each malformed byte counts as one).
size_t Utf8Length(std::string_view text);
// The first `count` characters (code points).
std::string Utf8Left(std::string_view text, size_t count);

// Letter or decimal digit in the Unicode sense. Any thread.
bool IsLetterOrDigit(char32_t cp);
char32_t LowerCodePoint(char32_t cp);
// Compares code point by code point after lower-casing both.
bool SameTextUnicode(std::string_view a, std::string_view b);

}  // namespace q7
