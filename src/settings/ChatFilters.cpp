/*
 * Text helpers for the chat settings. Each setting is split into lines. Emoticons are matched as
 * UTF-8 bytes between blanks. Profanity is matched on decoded, lower-cased code points, where bad
 * sequences become U+FFFD so that positions in the lowered copy and in the original copy line up.
 */
#include "settings/ChatFilters.h"

#include <vector>

#include "core/Strings.h"
#include "core/Utf8.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Empty text gives no lines, and a trailing newline adds no empty last line; "a\n\nb" still
  // yields an empty middle line, which the callers skip.
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) {
    char32_t cp = NextCodePoint(text, pos);
    out.push_back(cp == kBadCodePoint ? U'\uFFFD' : cp);
  }
  return out;
}

std::string Encode(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

std::u32string Lower(std::u32string text) {
  for (char32_t& cp : text) cp = LowerCodePoint(cp);
  return text;
}

// The code point of a hexadecimal text; 0 when it is not one.
char32_t HexCodePoint(std::string_view hex) {
  // At most six digits are read, so cp cannot overflow; "1F600" gives 0x1F600 and "12G" gives 0.
  if (hex.empty() || hex.size() > 6) return 0;
  char32_t cp = 0;
  for (char c : hex) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) return 0;
    cp = cp * 16 + static_cast<char32_t>(digit);
  }
  return cp;
}

bool Usable(char32_t cp) {
  // Refuses control characters below a blank (0 included), values past the Unicode range and
  // surrogate halves, so AppendUtf8 only ever receives a Unicode scalar value.
  return cp >= 0x20 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// Replaces " " + value + " " by " " + symbol + " " in `padded`; the blank
// after one match may start the next, so ":) :)" becomes two symbols.
std::string ReplaceStandalone(const std::string& padded, const std::string& value,
                              const std::string& symbol) {
  const std::string match = " " + value + " ";
  std::string out;
  size_t from = 0;
  for (size_t at = padded.find(match); at != std::string::npos; at = padded.find(match, from)) {
    out.append(padded, from, at - from);
    out += " " + symbol;
    from = at + 1 + value.size();  // the trailing blank stays for the next match
  }
  out.append(padded, from, std::string::npos);
  return out;
}

}  // namespace

std::string ApplyEmoticons(std::string_view text, std::string_view emoticons) {
  std::string result(text);
  if (Trim(emoticons).empty()) return result;
  for (std::string_view line : Lines(emoticons)) {
    line = Trim(line);
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string value(Trim(line.substr(eq + 1)));
    char32_t cp = HexCodePoint(Trim(line.substr(0, eq)));
    if (value.empty() || !Usable(cp)) continue;
    std::string symbol;
    AppendUtf8(symbol, cp);
    // Padding with blanks lets a value at either end match. Each line works on the previous line's
    // result, so a symbol inserted earlier can be matched by a later line.
    result = std::string(Trim(ReplaceStandalone(" " + result + " ", value, symbol)));
  }
  return result;
}

std::string ApplyEmoticons(std::string_view text) {
  return ApplyEmoticons(text, Settings().sValue(vtChatEmoticons));
}

std::string MaskProfanity(std::string_view text, std::string_view filter) {
  std::string squeezed(text);
  // Each double blank loses one blank, and the search resumes at the same place, so four blanks
  // shrink to one.
  for (size_t at = squeezed.find("  "); at != std::string::npos; at = squeezed.find("  ", at)) {
    squeezed.erase(at, 1);
  }
  std::u32string result = Decode(squeezed);
  // LowerCodePoint maps one code point to one, so an index into lowered names the same character
  // in result.
  const std::u32string lowered = Lower(result);
  for (std::string_view line : Lines(filter)) {
    std::u32string word = Lower(Decode(Trim(line)));
    if (word.empty()) continue;
    for (size_t at = lowered.find(word); at != std::u32string::npos;
         at = lowered.find(word, at + word.size())) {
      for (size_t i = 0; i < word.size(); ++i) result[at + i] = U'*';
    }
  }
  return Encode(result);
}

std::string MaskProfanity(std::string_view text) {
  return MaskProfanity(text, Settings().sValue(vtChatFilter));
}

bool HasProfanity(std::string_view text, std::string_view filter) {
  const std::u32string lowered = Lower(Decode(text));
  for (std::string_view line : Lines(filter)) {
    std::u32string word = Lower(Decode(Trim(line)));
    // The first line found ends the search; blank lines never match.
    if (!word.empty() && lowered.find(word) != std::u32string::npos) return true;
  }
  return false;
}

bool HasProfanity(std::string_view text) {
  return HasProfanity(text, Settings().sValue(vtChatFilter));
}

}  // namespace q7
