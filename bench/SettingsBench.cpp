// System settings: typed reads on the hot path, the reader the log and the
// network layer use, the start-up checks, a new System.db, a written change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "settings/SettingChange.h"
#include "settings/SettingValidation.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;

std::string TempFolder(const char* name) {
  fs::path path = fs::temp_directory_path() / ("q7bench-settings-" + std::string(name));
  fs::remove_all(path);
  fs::create_directories(path);
  return path.string() + "/";
}

void BM_TypedRead(benchmark::State& state) {
  static TSystemSettings settings;
  if (state.thread_index() == 0) SetSettings(&settings);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Settings().bValue(vtAutoStart));
    benchmark::DoNotOptimize(SysVar(vtMaxSessions).iValue());
  }
  if (state.thread_index() == 0) SetSettings(nullptr);
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypedRead)->Threads(1)->Threads(2);

void BM_ReaderByKey(benchmark::State& state) {
  TSystemSettings settings;
  SetSettings(&settings);
  TSettingReader reader = SettingReader();
  for (auto _ : state) benchmark::DoNotOptimize(reader("LogErrorDupes"));
  SetSettings(nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReaderByKey);

void BM_ValidateAll(benchmark::State& state) {
  TSystemSettings settings;
  settings.Var(vtSiteName).SetsValue("Bench");
  for (auto _ : state) benchmark::DoNotOptimize(ValidateAllSettings(settings));
}
BENCHMARK(BM_ValidateAll);

// Every default written to a new file in one transaction.
void BM_NewSystemDB(benchmark::State& state) {
  std::string folder = TempFolder("new");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(folder + "System.db");
    auto settings = std::make_unique<TSystemSettings>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(settings->Load(folder));
    settings.reset();  // closing folds the log into the file
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_NewSystemDB)->Unit(benchmark::kMillisecond);

// One change written through (its own commit).
void BM_ChangeWrittenThrough(benchmark::State& state) {
  std::string folder = TempFolder("change");
  {
    TSystemSettings settings;
    if (settings.Load(folder).Kind() != rkSuccess) state.SkipWithError("cannot open System.db");
    int n = 10;
    for (auto _ : state) {
      benchmark::DoNotOptimize(ChangeSetting(settings, vtChopSeconds, std::to_string(n), csAdmin));
      n = n == 60 ? 10 : n + 1;
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_ChangeWrittenThrough)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace q7
