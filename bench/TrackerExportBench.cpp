// Hands exported per second in the layout hand trackers import, from the
// stored history of a fixture hand (a Hold'em hand with a side pot, a Stud
// hand): what a request for an export costs the thread that answers it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "language/LanguageStrings.h"
#include "table/TrackerExport.h"

namespace {

using namespace q7;

std::string Fixture(const char* name) {
  std::ifstream in(std::string(Q7_BENCH_SOURCE_DIR "/tests/table/golden/") + name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str().substr(3);  // without the byte-order mark
}

void Export(benchmark::State& state, const char* name) {
  const std::string history = Fixture(name);
  TTrackerOptions options;
  options.Hero = "ann";
  for (auto _ : state) {
    TTrackerHand hand = ExportTrackerHand(history, LangText, options);
    if (!hand.Error.empty()) state.SkipWithError(hand.Error.c_str());
    benchmark::DoNotOptimize(hand);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_HoldemHand(benchmark::State& state) {
  Export(state, "holdem.txt");
}
void BM_StudHand(benchmark::State& state) {
  Export(state, "stud.txt");
}
BENCHMARK(BM_HoldemHand);
BENCHMARK(BM_StudHand);

}  // namespace
