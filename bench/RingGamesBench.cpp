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

#include "BenchFolder.h"
#include "ring/RingGames.h"
#include "ring/RingSettings.h"

namespace q7 {
namespace {

void BM_LoadThousandGames(benchmark::State& state) {
  TBenchFolder bench;
  const std::string folder = bench.Folder();
  {
    TRingGames games(folder);
    if (games.Load().Kind() != rkSuccess) state.SkipWithError("cannot create RingGames.db");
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
    benchmark::DoNotOptimize(games.Load());
    if (games.Count() != 1000) state.SkipWithError("games missing");
  }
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
