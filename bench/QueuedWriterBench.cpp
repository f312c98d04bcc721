// How many entries a queued writer sustains into one file, next to what one
// fsync and one committed transaction cost on the same disk in the same run.
//
// Files are made in a fresh folder under $Q7_BENCH_DIR (default: the system's
// temporary folder); point it at the data folder's disk for figures that matter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "storage/QueuedWriter.h"

namespace q7 {
namespace {

const TDatabaseSchema kSchema{"Bench.db",
                              {"CREATE TABLE Players (Name TEXT PRIMARY KEY, Value TEXT)"}};

// One 4 KiB write and fdatasync: the floor under every durable commit.
void BM_Fsync(benchmark::State& state) {
  TBenchFolder folder;
  int fd = open((folder.Path() / "sync.bin").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  if (fd < 0) {
    state.SkipWithError("cannot create the file");
    return;
  }
  std::string block(4096, 'x');
  for (auto _ : state) {
    if (pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
        fdatasync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
  }
  close(fd);
}
BENCHMARK(BM_Fsync)->Unit(benchmark::kMillisecond)->UseRealTime();

// One committed transaction of one row with the settings every file runs with.
void BM_CommitOneRow(benchmark::State& state) {
  TBenchFolder folder;
  TDatabaseFile file(kSchema);
  if (!file.Open(folder.Path().string()).empty()) {
    state.SkipWithError("cannot open the file");
    return;
  }
  auto hold = file.Hold();
  TSQLiteStatement replace;
  file.DB().Prepare("REPLACE INTO Players (Name, Value) VALUES (?, ?)", replace);
  int64_t n = 0;
  for (auto _ : state) {
    file.DB().Begin();
    replace.BindText(1, "player" + std::to_string(n++ % 1000));
    replace.BindText(2, std::string(200, 'v'));
    replace.Step();
    replace.Reset();
    if (file.DB().Commit() != kSQLiteOk) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_CommitOneRow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Producers queue state.range(0) entries as fast as they can (replacing rows
// of 5000 players, as balance updates do); the writer batches them on its
// 100 ms window. Time runs until the last entry is committed.
void BM_QueuedWriterSustained(benchmark::State& state) {
  const int64_t entries = state.range(0);
  int64_t batches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TBenchFolder folder;
    TDatabaseFile file(kSchema);
    if (!file.Open(folder.Path().string()).empty()) {
      state.SkipWithError("cannot open the file");
      return;
    }
    TQueuedWriter writer("QL_Bench", file,
                         {{"Update", "REPLACE INTO Players (Name, Value) VALUES (?, ?)"}});
    writer.Start();
    std::string value(200, 'v');
    state.ResumeTiming();

    for (int64_t i = 0; i < entries; ++i) {
      writer.QueueAdd({"Update", "player" + std::to_string(i % 5000), value});
    }
    writer.Flush();

    state.PauseTiming();
    if (writer.Failed()) state.SkipWithError(writer.FatalError().c_str());
    writer.Stop();
    batches += writer.BatchesWritten();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["entries/batch"] =
      benchmark::Counter(static_cast<double>(state.iterations() * entries) /
                         static_cast<double>(batches ? batches : 1));
}
BENCHMARK(BM_QueuedWriterSustained)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace q7
