#pragma once
// One error currency for every operation a user sees: an error text, empty
// meaning success. Untrusted input gets a text; an impossible state gets a
// loud Q7_CHECK.
#include <string>

namespace q7 {

using TErrorText = std::string;

// Aborts the process with the failed condition and its place; used only for
// states that no input can produce.
[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

}  // namespace q7

// Returns the error text of `expr` from the calling function when it is not empty.
#define Q7_TRY(expr)                        \
  do {                                      \
    ::q7::TErrorText q7TryText_ = (expr);   \
    if (!q7TryText_.empty()) return q7TryText_; \
  } while (0)

#define Q7_CHECK(cond)                                              \
  do {                                                              \
    if (!(cond)) ::q7::CheckFailed(#cond, __FILE__, __LINE__);      \
  } while (0)
