#pragma once
// The body of the diagnostic report the control panel asks for: the
// process's figures, every thread with its name and state (from /proc), and
// the activities the caller adds (listeners and live connections). Any
// thread.
#include <string>
#include <vector>

namespace q7 {

std::string DiagnosticReportText(const std::vector<std::string>& activities);

}  // namespace q7
