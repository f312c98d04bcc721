/*
 * Builds the two failure lines that threads and handlers report and writes them to the error log.
 * The stack is the thrown exception's when called inside a handler, and the current one otherwise.
 */
#include "core/ThreadGuard.h"

#include "core/Log.h"
#include "core/Version.h"
#include "platform/StackTrace.h"

namespace q7 {

TErrorLines ErrorLines(std::string_view errorName, std::string_view stackName,
                       std::string_view message) {
  // std::current_exception is non-null only while a catch handler is running, so this decides
  // whose stack goes into the second line.
  const bool handling = std::current_exception() != nullptr;
  TErrorLines lines;
  lines.Error.append(errorName).append(" error: ").append(message);
  lines.Stack.append(stackName).append(" stack trace ").append(kVersionText).append(": ");
  lines.Stack += JoinLines(handling ? ThrownStackText() : StackTraceText());
  return lines;
}

void LogErrorLines(std::string_view errorName, std::string_view stackName,
                   std::string_view message) noexcept {
  try {
    TErrorLines lines = ErrorLines(errorName, stackName, message);
    AddError(lines.Error);
    AddError(lines.Stack);
  } catch (...) {
    // Out of memory while reporting: nothing sensible is left to do.
  }
}

}  // namespace q7
