#pragma once
// The project's command-line tools (q7load, q7acctstream, ...) run from an
// end-to-end test: found beside the server binary, output into a file.
#include <sys/types.h>

#include <string>
#include <vector>

namespace q7::test {

// Starts build/<tool> with `args`, its standard output and error written to
// `outFile`; returns its process id.
pid_t StartTool(const std::string& tool, const std::vector<std::string>& args,
                const std::string& outFile);
// Waits for it: the exit code, or 128 + the signal that ended it.
int WaitTool(pid_t pid);

}  // namespace q7::test
