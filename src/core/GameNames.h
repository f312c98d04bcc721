#pragma once
// The 44 game types in their fixed order (the index is stored in settings and
// sent to clients), the tests on game names and on comma lists of them used
// by mixed games, and the caption key of each game in the language strings.
// Name matching ignores ASCII case; the first match wins. All pure.
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace q7 {

inline constexpr int kGameCount = 44;
// Rows 0 to 41 are the games that a mixed-game list may hold.
inline constexpr int kMixableGameCount = 42;
extern const std::array<std::string_view, kGameCount> kGameNames;

// Index of the name in the table, or -1.
int GameIndex(std::string_view name);
// The table's own spelling of the game at `index`; empty outside the table.
std::string_view GameName(int index);
bool IsMixableGame(std::string_view name);

// Language-string key of the game's short caption: "Game" + limit word +
// game word ("GameNoLimitOmaha5HiLo"), "GameMixed", "GameMixedChoice";
// empty for a name that is not in the table.
std::string GameCaptionKey(int index);
std::string GameCaptionKey(std::string_view name);
// The caption in the given language (0 to 5) through `langText`; "?" for a
// name that is not in the table.
std::string GameCaption(
    std::string_view name, int language,
    const std::function<std::string(std::string_view key, int language)>& langText);

// The betting structure named by the first words of a game name; lfNone for
// the mixed forms and for names outside the table.
enum TLimitForm { lfNone, lfLimit, lfPotLimit, lfNoLimit, lfCapLimit };
TLimitForm GameLimitForm(std::string_view name);

// Tests on the lower-cased name.
bool IsFlopGame(std::string_view name);       // "hold", "omaha" or "courchevel"
bool IsStudGame(std::string_view name);       // "stud" or "razz"
bool IsCourchevel(std::string_view name);     // "courchevel"
bool IsSixPlus(std::string_view name);        // "6+"
bool IsSixPlusHoldem(std::string_view name);  // "6+hold"
bool IsOmaha5(std::string_view name);         // "omaha-5"
bool IsOmaha6(std::string_view name);         // "omaha-6"

// Number of items in a comma list: 0 for a blank text, else 1 + commas.
int ListCount(std::string_view list);
// On a game name or comma list with every blank removed and lower-cased,
// "," in front: ",limit" / ",potlimit" or ",nolimit" / any of ",potlimit",
// ",nolimit", ",caplimit" / ",caplimit".
bool ListHasLimit(std::string_view list);
bool ListHasPotOrNo(std::string_view list);
bool ListHasPotNoCap(std::string_view list);
bool ListHasCap(std::string_view list);
// Every trimmed item begins with "limit" (an empty list counts as all limit).
bool ListAllLimit(std::string_view list);
// Keeps the mixable games of a comma list, in the table's spelling and in the
// given order (duplicates stay), joined by ", ".
std::string NormalizeMixedList(std::string_view list);

}  // namespace q7
