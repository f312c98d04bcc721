// The two error lines of a caught exception: the stack is the one of the
// throw, so it names the function that failed even when the exception was
// caught (and rethrown) further up.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/EventLog.h"
#include "core/Log.h"
#include "core/ThreadGuard.h"
#include "support/TempDir.h"

namespace q7::test {

// Outside the anonymous namespace: only exported symbols have names in a trace.
__attribute__((noinline)) void ThrowFromNamedFunction() {
  throw std::runtime_error("disk on fire");
}
__attribute__((noinline)) void CallsTheThrower() {
  ThrowFromNamedFunction();
  asm volatile("");  // not a tail call: this frame stays on the stack
}

namespace {

TEST(ErrorLinesTest, TheStackNamesTheThrowingFunctionNotTheCatcher) {
  try {
    CallsTheThrower();
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    TErrorLines lines = ErrorLines("QL_Test", e.what());
    EXPECT_EQ(lines.Error, "QL_Test error: disk on fire");
    EXPECT_EQ(lines.Stack.rfind("QL_Test stack trace 7.30: ", 0), 0u) << lines.Stack;
    EXPECT_NE(lines.Stack.find("q7::test::ThrowFromNamedFunction"), std::string::npos)
        << lines.Stack;
    EXPECT_EQ(lines.Stack.find('\n'), std::string::npos) << "one line";
  }
}

TEST(ErrorLinesTest, ARethrowKeepsTheStackOfTheFirstThrow) {
  try {
    try {
      CallsTheThrower();
    } catch (...) {
      throw;
    }
  } catch (const std::exception& e) {
    TErrorLines lines = ErrorLines("Writer", "Stack", e.what());
    EXPECT_EQ(lines.Error, "Writer error: disk on fire");
    EXPECT_NE(lines.Stack.find("q7::test::ThrowFromNamedFunction"), std::string::npos)
        << lines.Stack;
  }
}

TEST(ErrorLinesTest, OutsideAHandlerTheStackIsTheCallers) {
  TErrorLines lines = ErrorLines("QL_Test", "no exception");
  EXPECT_EQ(lines.Error, "QL_Test error: no exception");
  EXPECT_EQ(lines.Stack.find("ThrowFromNamedFunction"), std::string::npos) << lines.Stack;
}

TEST(ErrorLinesTest, AGuardedPassLogsWhereItFailed) {
  TTempDir dir;
  TLogData log(dir.File("Logs"));
  TScopedLog install(log);
  EXPECT_FALSE(GuardedPass("QL_Worker", [] { CallsTheThrower(); }));
  const std::string errors = log.GetAllErrors();
  EXPECT_NE(errors.find("QL_Worker error: disk on fire"), std::string::npos) << errors;
  EXPECT_NE(errors.find("QL_Worker stack trace 7.30: "), std::string::npos) << errors;
  EXPECT_NE(errors.find("q7::test::ThrowFromNamedFunction"), std::string::npos) << errors;
}

}  // namespace
}  // namespace q7::test
