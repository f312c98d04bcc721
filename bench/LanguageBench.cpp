// Language texts are read on every table event (dealer chat, history lines,
// packets per language) and the catalogue is loaded once at start-up. These
// measure a look-up, a text built for all six languages, the client texts of
// one "Language" packet, and opening Language.db new and existing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "language/LanguageCatalog.h"
#include "language/LanguageStrings.h"

namespace {

using namespace q7;

TLanguageStrings& Strings() {
  static TLanguageStrings strings;
  static const bool filled = [] {
    for (size_t i = 0; i < strings.Count(); ++i)
      if (!strings.At(i).IsCaption()) strings.At(i).SetValue(2, "Übersetzt " + std::to_string(i));
    return true;
  }();
  (void)filled;
  return strings;
}

void BM_LangText(benchmark::State& state) {
  TLanguageStrings& strings = Strings();
  for (auto _ : state) benchmark::DoNotOptimize(strings.Text("DealerWinsHand", 2));
}
BENCHMARK(BM_LangText);

void BM_LangFormatsSixLanguages(benchmark::State& state) {
  SetLanguageStrings(&Strings());
  for (auto _ : state)
    benchmark::DoNotOptimize(LangFormats(
        "DealerWinsHand", {"Alice", "1,250", "Main Pot", "a Full House, Kings full of Sevens"}));
  SetLanguageStrings(nullptr);
}
BENCHMARK(BM_LangFormatsSixLanguages);

// The 530 client texts of one language, as the "Language" packet reads them.
void BM_ClientTextsOneLanguage(benchmark::State& state) {
  TLanguageStrings& strings = Strings();
  for (auto _ : state) {
    size_t bytes = 0;
    for (size_t i = 0; i < strings.Count(); ++i) {
      const TLangVar& entry = strings.At(i);
      if (entry.GetSend()) bytes += entry.Value(2).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ClientTextsOneLanguage);

void BM_ParseCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    TLangCatalog catalog;
    benchmark::DoNotOptimize(ParseLanguageCatalog(EmbeddedLanguageCatalog(), catalog));
  }
}
BENCHMARK(BM_ParseCatalogue)->Unit(benchmark::kMicrosecond);

std::filesystem::path BenchFolder() {
  const char* base = std::getenv("Q7_BENCH_DIR");
  return std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
         "q7-language-bench";
}

// Start-up on a new data folder: the file is created and every text written.
void BM_OpenNewLanguageDB(benchmark::State& state) {
  const auto folder = BenchFolder();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    state.ResumeTiming();
    TLanguageStrings strings;
    benchmark::DoNotOptimize(strings.Open(folder.string()));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenNewLanguageDB)->Unit(benchmark::kMillisecond);

// Start-up on an existing file: every row is read, nothing written.
void BM_OpenExistingLanguageDB(benchmark::State& state) {
  const auto folder = BenchFolder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    TLanguageStrings strings;
    (void)strings.Open(folder.string());
  }
  for (auto _ : state) {
    TLanguageStrings strings;
    benchmark::DoNotOptimize(strings.Open(folder.string()));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenExistingLanguageDB)->Unit(benchmark::kMillisecond);

}  // namespace
