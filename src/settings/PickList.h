#pragma once
// Pick lists of the setting lists (ring games, tournaments): the choices of
// a ptPick property joined by "|". Pure; any thread.
#include <string>
#include <string_view>

namespace q7 {

inline constexpr const char* kYesNoPickList = "Yes|No";

// True when `text` is exactly one of the items of `pickList`.
bool IsPickItem(std::string_view pickList, std::string_view text);

// The game names of the fixed table, rows 0 to count - 1, in order; without
// the Cap Limit games when `withCap` is false.
std::string GameNamesPickList(int count, bool withCap = true);

}  // namespace q7
