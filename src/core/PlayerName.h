#pragma once
// The rule for a new player name, the one copy that the player's own
// registration and the admin console's editor both apply (each words the
// refusal its own way). Names already stored are never re-checked, so a file
// written under a laxer rule still loads. Pure; any thread.
#include <cstdint>
#include <string_view>

namespace q7 {

inline constexpr int kPlayerNameMax = 12;

// The shortest name allowed by the text of the setting `PlayerNameMin`: its
// whole number kept within the setting's range 1 to 10 (so an empty name is
// never allowed), the default 3 when the text is not a number.
int PlayerNameMinimum(std::string_view settingText);

enum TPlayerNameFault {
  pnOk,
  pnLength,  // fewer than `minimum` or more than 12 characters (code points)
  pnChars,   // a character other than a letter, a digit, "-" or "_"
};

// Letters and digits of any script when `unicode` is on, ASCII ones only
// otherwise. `minimum` as PlayerNameMinimum returns it (below 1 counts as 1).
TPlayerNameFault PlayerNameFault(std::string_view name, int minimum, bool unicode);

}  // namespace q7
