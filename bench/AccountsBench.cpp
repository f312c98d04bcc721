// Accounts: how long loading 100,000 accounts takes at start-up, and how many
// balance changes per second reach Accounts.db through the writer "QL_Accounts"
// (each queues the whole 42-column row, as a real change does).
//
// Files are made in a fresh folder under $Q7_BENCH_DIR (default: the system's
// temporary folder); point it at the data folder's disk for figures that matter.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchFolder.h"
#include "accounts/AccountFields.h"
#include "accounts/AccountsManager.h"
#include "accounts/AccountsSchema.h"
#include "storage/SQLite.h"

namespace q7 {
namespace {

// A file with `count` accounts whose rows look like real ones (every field
// filled, names in random case order).
bool MakeAccountsFile(const std::string& folder, int count) {
  {
    TAccountsManager manager;
    if (!manager.LoadAccounts(folder, false).empty()) return false;
  }
  TSQLiteDB db;
  if (db.Open(folder + "Accounts.db", false) != kSQLiteOk) return false;
  std::string replacePlayer;
  for (const TWriterStatement& statement : AccountsStatements()) {
    if (statement.Command == "PlayerUpdate") replacePlayer = statement.SQL;
  }
  TSQLiteStatement insert;
  if (db.Prepare(replacePlayer, insert) != kSQLiteOk) return false;
  db.Begin();
  for (int i = 0; i < count; ++i) {
    TAccountRecord record;
    // Scrambled order and mixed case, as names arrive over the years.
    const int key = static_cast<int>((static_cast<int64_t>(i) * 7919) % count);
    record.Player = (key % 2 ? "Player" : "player") + std::to_string(key);
    record.Balance[curPrimary] = Amount::FromRaw(int64_t{key} * 12345);
    record.Balance[curSecondary] = Amount::FromUnits(key % 100);
    record.Email = record.Player + "@example.com";
    record.RealName = "Real Name " + std::to_string(key);
    record.Location = "Somewhere";
    record.PasswordHash = std::string(8, 'A') + "-" + std::string(64, 'B');
    record.PermList.Assign("VIP, Gold", false);
    record.TicketList.Assign("Sat1, Sat2", false);
    record.FirstLogin = record.LastLogin = "2024-01-01 12:00";
    record.Logins = key % 1000;
    std::vector<std::string> entry = PlayerUpdateEntry(record);
    for (size_t v = 1; v < entry.size(); ++v) insert.BindText(static_cast<int>(v), entry[v]);
    insert.Step();
    insert.Reset();
  }
  insert.Finalize();
  return db.Commit() == kSQLiteOk;
}

void BM_LoadAccounts(benchmark::State& state) {
  TBenchFolder folder;
  const int count = static_cast<int>(state.range(0));
  if (!MakeAccountsFile(folder.Folder(), count)) {
    state.SkipWithError("cannot make the file");
    return;
  }
  for (auto _ : state) {
    auto manager = std::make_unique<TAccountsManager>();
    if (!manager->LoadAccounts(folder.Folder(), false).empty() ||
        manager->List().Count() != count) {
      state.SkipWithError("load failed");
      break;
    }
    state.PauseTiming();  // the shutdown is not part of the start-up figure
    manager.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadAccounts)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The floor under the load: reading every column of every row through the
// SQLite wrapper, building nothing.
void BM_ScanPlayersTable(benchmark::State& state) {
  TBenchFolder folder;
  const int count = static_cast<int>(state.range(0));
  if (!MakeAccountsFile(folder.Folder(), count)) {
    state.SkipWithError("cannot make the file");
    return;
  }
  TSQLiteDB db;
  db.Open(folder.Folder() + "Accounts.db", false);
  size_t bytes = 0;
  for (auto _ : state) {
    TSQLiteStatement select;
    db.Prepare("SELECT * FROM Players", select);
    while (select.Step() == kSQLiteRow) {
      for (int c = 0; c < select.ColumnCount(); ++c) bytes += select.ColumnText(c).size();
    }
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScanPlayersTable)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Balance changes from `threads` producers, each saving its account's row;
// the time includes writing everything to the file (Flush).
void BM_BalanceChangesThroughWriter(benchmark::State& state) {
  TBenchFolder folder;
  TAccountsManager manager;
  if (!manager.LoadAccounts(folder.Folder(), false).empty()) {
    state.SkipWithError("cannot open");
    return;
  }
  const int threads = static_cast<int>(state.range(0));
  std::vector<TObjRef<TAccountData>> accounts;
  for (int t = 0; t < threads; ++t) {
    TErrorText error;
    accounts.push_back(manager.CreateAccount("bench" + std::to_string(t), error));
  }
  constexpr int kPerThread = 20000;
  for (auto _ : state) {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        TAccountData& account = *accounts[static_cast<size_t>(t)];
        for (int i = 0; i < kPerThread; ++i) {
          if (i % 2 == 0) {
            account.PayToHouse(curPrimary, Amount::FromUnits(1), negAllow, "bench", haRing, "b");
          } else {
            (void)account.PayFromHouse(curPrimary, Amount::FromUnits(1), "bench", haRing, "b");
          }
        }
      });
    }
    for (auto& worker : workers) worker.join();
    manager.Flush();
  }
  state.SetItemsProcessed(state.iterations() * threads * kPerThread);
  state.counters["batches"] = static_cast<double>(manager.Writer()->BatchesWritten());
}
BENCHMARK(BM_BalanceChangesThroughWriter)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The same change without the writer: the in-memory cost of one balance change.
void BM_BalanceChangeInMemory(benchmark::State& state) {
  TAccountData account("solo", nullptr);
  for (auto _ : state) {
    (void)account.IncBalance(Amount::FromUnits(1), "bench");
    account.DecBalance(Amount::FromUnits(1), "bench", negAllow);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_BalanceChangeInMemory);

}  // namespace
}  // namespace q7
