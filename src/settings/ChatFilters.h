#pragma once
// The chat text filters of the system settings: emoticons turned into
// symbols (ChatEmoticons), profanity masked with asterisks and refused in new
// player names (ChatFilter). The first form of each takes the setting's text
// (tests, callers holding it already); the second reads the installed
// settings. Case is ignored in the Unicode sense. All pure; any thread.
#include <string>
#include <string_view>

namespace q7 {

// For each line "hex code point=text" of `emoticons`, every `text` standing
// alone between blanks (or at either end) becomes that one character. Lines
// whose code point is not a usable character, or whose text is empty, are
// skipped. The result is trimmed.
std::string ApplyEmoticons(std::string_view text, std::string_view emoticons);
std::string ApplyEmoticons(std::string_view text);

// Runs of blanks become one blank, then every occurrence of a line of
// `filter` (any case) becomes as many asterisks as it has characters.
std::string MaskProfanity(std::string_view text, std::string_view filter);
std::string MaskProfanity(std::string_view text);

// True when a line of `filter` occurs in the text, case ignored.
bool HasProfanity(std::string_view text, std::string_view filter);
bool HasProfanity(std::string_view text);

}  // namespace q7
