#pragma once

namespace q7 {

// Heads the stack-trace error lines, export files and the diagnostic report.
inline constexpr const char* kVersionText = "7.30";
// Every database file's Meta "Version".
inline constexpr const char* kDatabaseVersion = "7.00";

}  // namespace q7
