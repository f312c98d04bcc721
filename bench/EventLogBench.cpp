// What a logging caller pays: formatting a line and queuing it (the log
// thread writes the files once a second in the background, as in service).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "core/EventLog.h"

namespace {

class TBenchLog {
 public:
  TBenchLog() {
    // The settings callback overrides only "LogErrorDupes" to "1" and hands every other key to
    // DefaultLogSetting.
    FLog = std::make_unique<q7::TLogData>(FFolder.Path() / "Logs", [](std::string_view key) {
      // A short repeat window keeps the distinct-error case bounded in memory.
      return key == "LogErrorDupes" ? std::string("1") : q7::DefaultLogSetting(key);
    });
  }
  // The log is reset before the folder member is destroyed, so it is closed before its files are
  // removed.
  ~TBenchLog() { FLog.reset(); }
  q7::TLogData& Log() { return *FLog; }

 private:
  q7::TBenchFolder FFolder;
  std::unique_ptr<q7::TLogData> FLog;
};

// Function-local static: the first call builds it, every benchmark in the file then shares this
// one log, and it lasts until program exit.
TBenchLog& Shared() {
  static TBenchLog log;
  return log;
}

void BM_AddEvent(benchmark::State& state) {
  auto& log = Shared().Log();
  for (auto _ : state)
    log.AddEvent("Table", "Ring game \"Table 1\": hand #123456 started, 6 players");
  state.SetItemsProcessed(state.iterations());
}
// Runs once with one thread and once with two, both threads queuing into the same shared log.
BENCHMARK(BM_AddEvent)->Threads(1)->Threads(2);

void BM_AddEventSwitchedOff(benchmark::State& state) {
  auto& log = Shared().Log();
  // The same call under the "File" key, to compare with the "Table" key of BM_AddEvent.
  for (auto _ : state) log.AddEvent("File", "Served /index.html");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddEventSwitchedOff);

void BM_AddErrorDistinct(benchmark::State& state) {
  auto& log = Shared().Log();
  int64_t n = 0;
  // ++n makes each message text new (session 1, 2, 3...), so no two lines repeat.
  for (auto _ : state) log.AddError("Connection reset by peer for session " + std::to_string(++n));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddErrorDistinct);

void BM_AddErrorRepeat(benchmark::State& state) {
  auto& log = Shared().Log();
  // The identical text on every call, the case BM_AddErrorDistinct avoids.
  for (auto _ : state) log.AddError("Accounts.db write error: disk I/O error");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddErrorRepeat);

void BM_AddCallback(benchmark::State& state) {
  auto& log = Shared().Log();
  for (auto _ : state) {
    benchmark::DoNotOptimize(log.AddCallback(
        "2024-03-01", "Event=Hand\rPassword=secret\rName=Table 1\rHand=123456\rTime=2024-03-01"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddCallback);

}  // namespace
