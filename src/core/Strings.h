#pragma once
// Small text tools shared by every subsystem. Case-insensitive here means
// ASCII case only: keys, names of settings and packet fields are ASCII. For
// player-visible names use the Unicode forms of core/Utf8.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

// Blanks are space, tab, CR and LF.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

char LowerAscii(char c);
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view text, std::string_view prefix);
bool ContainsText(std::string_view text, std::string_view part);
// Position of `part` in `text` ignoring ASCII case, or npos.
size_t FindText(std::string_view text, std::string_view part, size_t from = 0);

// Every occurrence of `from` replaced by `to` (case-sensitive; an empty
// `from` leaves the text as it is).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The same, matching `from` without regard to ASCII case.
std::string ReplaceAllText(std::string_view text, std::string_view from, std::string_view to);

// Splits at every occurrence of `separator`; an empty text gives one empty item.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// A whole decimal number with an optional sign and surrounding blanks;
// nothing when the text is not one or leaves the 64-bit range.
std::optional<int64_t> ParseInteger(std::string_view text);
int64_t StrToIntDef(std::string_view text, int64_t defaultValue);

}  // namespace q7
