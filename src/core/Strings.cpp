/*
 * ASCII-only text helpers. Trimming returns views into the caller's text, so its result must not
 * outlive that text, while the case, replace and split functions return new strings.
 * Case-insensitive matching is built on LowerAscii, SameText and FindText, which the prefix,
 * contains and replace functions reuse. ParseInteger is the one number parser; StrToIntDef only
 * adds a default.
 */
#include "core/Strings.h"

#include <algorithm>
#include <limits>

namespace q7 {

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::string_view TrimLeft(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

std::string_view TrimRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  return text.substr(0, n);
}

std::string_view Trim(std::string_view text) {
  return TrimRight(TrimLeft(text));
}

char LowerAscii(char c) {
  // Adds the ASCII gap between cases, so 'A' (65) becomes 'a' (97); every byte outside A to Z,
  // UTF-8 bytes included, passes unchanged.
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

size_t FindText(std::string_view text, std::string_view part, size_t from) {
  // With `from` past the end the loop below does not run and npos comes back; an empty part
  // matches at `from` itself.
  if (part.size() > text.size()) return std::string_view::npos;
  for (size_t i = from; i + part.size() <= text.size(); ++i)
    if (SameText(text.substr(i, part.size()), part)) return i;
  return std::string_view::npos;
}

bool ContainsText(std::string_view text, std::string_view part) {
  return FindText(text, part) != std::string_view::npos;
}

namespace {
template <typename Finder>
std::string ReplaceWith(std::string_view text, std::string_view from, std::string_view to,
                        Finder find) {
  // An empty `from` would be found at every position without pos moving on, so the loop would
  // never end; the text is returned unchanged instead.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t hit = find(text, from, 0); hit != std::string_view::npos;
       hit = find(text, from, pos)) {
    out.append(text, pos, hit - pos);
    out.append(to);
    // Searching again from past the match means inserted text is never matched again: "aa" with
    // from "a" and to "aa" gives "aaaa".
    pos = hit + from.size();
  }
  out.append(text, pos);
  return out;
}
}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return ReplaceWith(text, from, to,
                     [](std::string_view t, std::string_view f, size_t p) { return t.find(f, p); });
}

std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to) {
  return ReplaceWith(text, from, to, [](std::string_view t, std::string_view f, size_t p) {
    return FindText(t, f, p);
  });
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> items;
  if (separator.empty()) {
    items.emplace_back(text);
    return items;
  }
  size_t pos = 0;
  for (size_t hit = text.find(separator); hit != std::string_view::npos;
       hit = text.find(separator, pos)) {
    items.emplace_back(text.substr(pos, hit - pos));
    pos = hit + separator.size();
  }
  // The piece after the last separator is always added, so "a," split at "," gives "a" and "".
  items.emplace_back(text.substr(pos));
  return items;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Accumulate the magnitude unsigned so that the most negative value fits.
  const uint64_t limit =
      negative ? uint64_t{1} << 63 : uint64_t{std::numeric_limits<int64_t>::max()};
  uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Checked before the multiply, so magnitude * 10 + digit never exceeds limit and never wraps.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // Negating in unsigned arithmetic and converting back gives the most negative int64 for a
  // magnitude of 2^63.
  if (negative) return static_cast<int64_t>(0 - magnitude);
  return static_cast<int64_t>(magnitude);
}

int64_t StrToIntDef(std::string_view text, int64_t defaultValue) {
  return ParseInteger(text).value_or(defaultValue);
}

}  // namespace q7
