#pragma once
// Thread names as the logs and the diagnostic report show them ("QL_Log",
// "QL_Ring (Table 1)"). The kernel keeps only 15 bytes; the full name is kept
// per thread for our own reports.
#include <string>

namespace q7 {

// Names the calling thread. Any thread.
void SetThreadName(const std::string& name);
// The calling thread's full name ("" when never named). Any thread.
const std::string& ThreadName();

}  // namespace q7
