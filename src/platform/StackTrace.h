#pragma once
// Stack-trace text for the error lines of guarded threads.
#include <string>
#include <string_view>

namespace q7 {

// The calling thread's stack, one demangled frame per line ("\n"), without
// the frames of this function.
std::string StackTraceText();

// The stack of the last exception thrown on the calling thread, taken where
// it was thrown (every C++ throw records its frames; a rethrow keeps them),
// in the form of StackTraceText; "" when none was thrown. Read it inside the
// handler, before anything else may throw.
std::string ThrownStackText();

// Frames as backtrace() gives them, one demangled line each.
std::string SymbolText(void* const* frames, int count);

// Every line break (CR LF, LF or CR) replaced by " - ", for a one-line log.
std::string JoinLines(std::string_view text);

}  // namespace q7
