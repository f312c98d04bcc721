#pragma once
// Stack-trace text for the error lines of guarded threads.
#include <string>
#include <string_view>

namespace q7 {

// The calling thread's stack, one demangled frame per line ("\n"), without
// the frames of this function.
std::string StackTraceText();

// Every line break (CR LF, LF or CR) replaced by " - ", for a one-line log.
std::string JoinLines(std::string_view text);

}  // namespace q7
