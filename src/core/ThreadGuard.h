#pragma once
// Every long-lived thread runs each pass of its loop inside GuardedPass: an
// exception writes two error lines, the thread's name + " error: " + message
// and the name + " stack trace 7.30: " + the stack on one line, and the loop
// goes on (the caller decides whether a failed pass ends the thread).
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace q7 {

// Writes the two error lines. Any thread; never throws.
void LogThreadError(std::string_view threadName, std::string_view message);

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
