// Ring games: how long the start-up load of RingGames.db takes for 1,000
// stored games, and how many validations of one ring game run per second
// (the admin console and the API validate on every save).
//
// The file is made in a fresh folder under $Q7_BENCH_DIR (default: the
// system's temporary folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ring/RingGames.h"
#include "ring/RingSettings.h"

namespace q7 {
namespace {

std::string MakeFolder() {
  const char* base = std::getenv("Q7_BENCH_DIR");
  std::string pattern =
      ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
       "q7ring-XXXXXX")
          .string();
  return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

void BM_LoadThousandGames(benchmark::State& state) {
  const std::string folder = MakeFolder();
  {
    TRingGames games(folder);
    bool fatal = false;
    if (!games.Load(fatal).empty()) state.SkipWithError("cannot create RingGames.db");
    TRingSettings s;
    s.Description.Value = "<p>A table for the <b>regulars</b> – stakes 10/20.</p>";
    s.RakePercent.Value = "5,4,3";
    for (int i = 0; i < 1000; ++i) {
      s.GameID.Value = "Table " + std::to_string(i);
      if (!games.SaveToDB(s)) state.SkipWithError("cannot store a game");
    }
  }
  for (auto _ : state) {
    TRingGames games(folder);
    bool fatal = false;
    benchmark::DoNotOptimize(games.Load(fatal));
    if (games.Count() != 1000) state.SkipWithError("games missing");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LoadThousandGames)->Unit(benchmark::kMillisecond);

void BM_Validate(benchmark::State& state) {
  TRingSettings s;
  s.GameID.Value = "Table 1";
  s.GameType.Value = "Mixed";
  s.MixedList.Value = "Limit Hold'em, Pot Limit Omaha, Limit Stud";
  s.Seats.Value = "8";
  s.Ante.Value = "5";
  s.BringIn.Value = "5";
  s.AnteAll.Value = "Yes";
  s.RakePercent.Value = "5,4,3";
  for (auto _ : state) benchmark::DoNotOptimize(s.Validate(false));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Validate);

}  // namespace
}  // namespace q7
