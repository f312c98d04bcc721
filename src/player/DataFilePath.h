#pragma once
// Files the operator names in settings and accounts (custom card decks,
// chips, avatars, the loader, the phone icon, a player's avatar) are served
// to anyone who asks, so they may only come from the data folder: a bare
// name or a relative path is looked for in its Graphics folder first, then
// in the data folder itself; an absolute path must lie inside the data
// folder. Symbolic links are followed before the check, so a link cannot
// lead out. Any thread (reads the file system).
#include <string>
#include <string_view>

#include "core/ErrorText.h"

namespace q7 {

// The real path of the file `value` names, in `path`; the error text says
// why there is none ("Custom graphic not found: ...", "... is outside the
// data folder"). `dataFolder` ends in "/".
[[nodiscard]] TErrorText ResolveDataFile(const std::string& dataFolder, std::string_view value,
                                         std::string& path);

}  // namespace q7
