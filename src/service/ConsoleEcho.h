#pragma once
// The process's own console: error lines echoed to standard error.
#include <string>

#include "core/EventLog.h"

namespace q7 {

// Writes `line` to standard error when it is an error line. Any thread.
void EchoToConsole(TLogList list, const std::string& line);

}  // namespace q7
