/*
 * Tests small platform helpers: JoinLines folding line breaks into " - ", thread names lent for a
 * scope, stack traces that name the calling function, the config and data path search by
 * environment and user, process and disk figures, background shell commands, and tick differences
 * across the 32-bit wrap.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ProcessFigures.h"
#include "platform/ShellCommand.h"
#include "platform/StackTrace.h"
#include "platform/ThreadName.h"

namespace q7 {
namespace {

TEST(StackTrace, JoinLinesReplacesEveryLineBreak) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"a\r\nb", "a - b"}, {"a\nb\nc", "a - b - c"}, {"a\rb", "a - b"}, {"", ""}, {"x", "x"},
      {"a\n\nb", "a -  - b"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinLines(c.In), c.Out) << c.In;
}

}  // namespace

// Outside the anonymous namespace: only exported symbols have names in a trace.
__attribute__((noinline)) std::string TraceFromNamedFunction() { return StackTraceText(); }

namespace {

TEST(ThreadName, ScopeLendsANameAndGivesTheOldOneBack) {
  SetThreadName("QL_Net #1");
  {
    TThreadNameScope player("WebSocket Player (Alice - 00000001 - 10.0.0.1)");
    EXPECT_EQ(ThreadName(), "WebSocket Player (Alice - 00000001 - 10.0.0.1)");
    {
      TThreadNameScope anonymous("");  // no label: the name stays
      EXPECT_EQ(ThreadName(), "WebSocket Player (Alice - 00000001 - 10.0.0.1)");
    }
  }
  EXPECT_EQ(ThreadName(), "QL_Net #1");
}

TEST(StackTrace, NamesTheCallingFunction) {
  std::string trace = TraceFromNamedFunction();
  // The trace must contain the function's name with its namespace.
  EXPECT_NE(trace.find("q7::TraceFromNamedFunction"), std::string::npos) << trace;
}

TEST(Paths, SearchOrderFollowsEnvironment) {
  setenv("QUILLON7_CONFIG", "/tmp/x.conf", 1);
  EXPECT_EQ(DefaultConfigPath(), "/tmp/x.conf");
  unsetenv("QUILLON7_CONFIG");
  // Root gets fixed system-wide paths, while other users follow XDG_CONFIG_HOME and XDG_DATA_HOME.
  // When QUILLON7_CONFIG is set, it overrides the config path.
  if (geteuid() == 0) {
    EXPECT_EQ(DefaultConfigPath(), "/etc/quillon7/quillon7.conf");
    EXPECT_EQ(DefaultDataFolder(), "/var/lib/Tallowmere/Quillon 7/");
  } else {
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("XDG_DATA_HOME", "/data/", 1);
    EXPECT_EQ(DefaultConfigPath(), "/cfg/quillon7/quillon7.conf");
    EXPECT_EQ(DefaultDataFolder(), "/data/Tallowmere/Quillon 7/");
  }
  // A run of trailing slashes becomes one, and a missing slash is added.
  EXPECT_EQ(WithTrailingSlash("/a//"), "/a/");
  EXPECT_EQ(WithTrailingSlash("a"), "a/");
}

TEST(ProcessFigures, ReadsThisProcess) {
  auto f = ReadProcessFigures();
  EXPECT_GT(f.ResidentKB, 0u);
  EXPECT_GE(f.Threads, 1);
  EXPECT_GT(FreeDiskBytes("/"), 0u);
  EXPECT_GT(RaiseFileLimit(), 0u);
}

TEST(ShellCommand, RunsInTheBackground) {
  // The process id in the name keeps test runs that happen at the same time apart.
  const std::string file = std::filesystem::temp_directory_path().string() + "/q7-shell-" +
                           std::to_string(getpid());
  std::filesystem::remove(file);
  ASSERT_EQ(StartShellCommand("echo restarted > '" + file + "'"), "");
  // StartShellCommand returns before the command has run, so the test polls every 20 ms for up to
  // 30 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
  EXPECT_EQ(StartShellCommand(""), "no command");
}

TEST(Clock, TickDifferenceSurvivesTheWrap) {
  TManualClock clock;
  SetClock(&clock);
  clock.SetTick(0xFFFFFF00u);
  uint32_t mark = GetTickCount32();
  // Starting at 0xFFFFFF00, 0x200 ms carries the tick past zero. TicksSince must still give 0x200
  // even though the raw tick is now smaller than mark.
  clock.Advance(std::chrono::milliseconds(0x200));
  EXPECT_EQ(TicksSince(mark), 0x200u);
  // Removes the manual clock so that later tests do not read it.
  SetClock(nullptr);
}

}  // namespace
}  // namespace q7
