#pragma once
// Every long-lived thread runs each pass of its loop inside GuardedPass: an
// exception writes two error lines, the thread's name + " error: " + message
// and the name + " stack trace 7.30: " + the stack on one line, and the loop
// goes on (the caller decides whether a failed pass ends the thread).
//
// Every place that reports a caught exception builds its two lines with
// ErrorLines, so they read alike everywhere and the stack is the one of the
// throw (the function that failed), not of the handler that caught it.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace q7 {

struct TErrorLines {
  std::string Error;  // errorName + " error: " + message
  std::string Stack;  // stackName + " stack trace 7.30: " + the stack on one line
};

// The two lines of a failure. Inside a catch handler the stack is where the
// exception being handled was thrown; elsewhere the caller's own. Any
// thread; may throw only std::bad_alloc.
TErrorLines ErrorLines(std::string_view errorName, std::string_view stackName,
                       std::string_view message);
inline TErrorLines ErrorLines(std::string_view name, std::string_view message) {
  return ErrorLines(name, name, message);
}

// Writes the two lines to the error log. Any thread; never throws.
void LogErrorLines(std::string_view errorName, std::string_view stackName,
                   std::string_view message) noexcept;
inline void LogThreadError(std::string_view threadName, std::string_view message) noexcept {
  LogErrorLines(threadName, threadName, message);
}

// Runs one pass; false when it threw. Any thread; never throws.
template <class F>
bool GuardedPass(std::string_view threadName, F&& pass) noexcept {
  try {
    std::forward<F>(pass)();
    return true;
  } catch (const std::exception& e) {
    LogThreadError(threadName, e.what());
  } catch (...) {
    LogThreadError(threadName, "unknown exception");
  }
  return false;
}

}  // namespace q7
