#pragma once
// The narrow reader through which lower layers see the system settings before
// (and without) the settings store: tests and tools pass any function.
#include <functional>
#include <string>
#include <string_view>

namespace q7 {

// Returns the text of a system setting ("Yes", "10000", ...). May be called
// from any thread; must not log itself.
using TSettingReader = std::function<std::string(std::string_view key)>;

}  // namespace q7
