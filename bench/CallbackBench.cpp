// Event callbacks: what an emitter pays to queue a record (with and without
// the callback log file), and how many records a second the sender's HTTP
// client posts to a receiver on the loopback over one kept-alive connection.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/integration/HttpSink.h"
#include "BenchFolder.h"
#include "core/EventLog.h"
#include "integration/CallbackManager.h"
#include "integration/CallbackPoster.h"

namespace {

// A manager over a log in a fresh folder; `fileSave` writes every record.
class TBenchCallbacks {
 public:
  explicit TBenchCallbacks(bool fileSave) {
    FLog = std::make_unique<q7::TLogData>(FFolder.Path() / "Logs");
    FManager = std::make_unique<q7::TCallbackManager>(
        [fileSave](std::string_view key) -> std::string {
          if (key == "CallbackURL") return "http://127.0.0.1/cb";
          if (key == "CallbackFileSave") return fileSave ? "Yes" : "No";
          return "";
        },
        FLog.get());
    FManager->Open();
  }
  ~TBenchCallbacks() {
    FManager.reset();
    FLog.reset();
  }
  q7::TCallbackManager& Manager() { return *FManager; }

 private:
  q7::TBenchFolder FFolder;
  std::unique_ptr<q7::TLogData> FLog;
  std::unique_ptr<q7::TCallbackManager> FManager;
};

void QueueRecords(benchmark::State& state, bool fileSave) {
  TBenchCallbacks callbacks(fileSave);
  const std::string record = "Event=Hand\rHand=1234567\rType=Ring\rName=Table 12\rTable=1";
  for (auto _ : state) {
    callbacks.Manager().QueueAdd(record);
    benchmark::DoNotOptimize(callbacks.Manager().QueueNext());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_QueueRecord(benchmark::State& state) {
  QueueRecords(state, false);
}
BENCHMARK(BM_QueueRecord);

void BM_QueueRecordSavedToFile(benchmark::State& state) {
  QueueRecords(state, true);
}
BENCHMARK(BM_QueueRecordSavedToFile);

void BM_PostToLoopback(benchmark::State& state) {
  q7::test::THttpSink sink;
  q7::TCallbackPoster poster;
  const std::string record =
      "Event=Login\rPlayer=Alice\rSessionID=00000001\rTime=2026-01-01 10:00:00\rIndex=5"
      "\rPassword=site key";
  for (auto _ : state) {
    if (!poster.Post(sink.URL(), record).empty()) state.SkipWithError("post failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostToLoopback)->UseRealTime();

}  // namespace
