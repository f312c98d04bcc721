#include "core/ThreadGuard.h"

#include "core/Log.h"
#include "core/Version.h"
#include "platform/StackTrace.h"

namespace q7 {

void LogThreadError(std::string_view threadName, std::string_view message) {
  try {
    std::string name(threadName);
    AddError(name + " error: " + std::string(message));
    AddError(name + " stack trace " + kVersionText + ": " + JoinLines(StackTraceText()));
  } catch (...) {
    // Out of memory while reporting: nothing sensible is left to do.
  }
}

}  // namespace q7
