// Delivery of one table packet to the sessions that have the table open:
// 1,000 watchers among all sessions (the argument), through the open-table
// index and, for comparison, by walking every session and asking each
// whether it has the table open. Items are deliveries (packets queued).
// Also the other two session indexes: a game's lobby watchers and a
// player's session by name.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/Amount.h"
#include "core/Utf8.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "support/FakeWsConnection.h"
#include "table/TablePacketBuilders.h"

namespace q7 {
namespace {

constexpr int kWatchers = 1000;

// A connection that only counts what is queued.
struct TCountingConnection : test::TFakeWsConnection {
  TCountingConnection() : TFakeWsConnection(test::TFakeWsOptions::CountingOnly()) {}
};

// `sessions` sessions; every (sessions / 1000)th has "RAlpha" open, the
// others watch one of 500 other tables.
struct TWorld {
  explicit TWorld(int sessionCount) {
    if (!IsGeneratorKeyed()) {
      const uint8_t key[32] = {1};
      SeedGeneratorWithKey(key);
    }
    Context.Clock = &Clock();
    Context.Settings = &Settings;
    Context.Languages = &Languages;
    Context.Generator = &Generator;
    Context.Run = &Run;
    Settings.Var(vtMaxSessions).SetsValue("0");  // no cap
    Sessions = std::make_unique<TPlayerSessions>(Context);
    Conn = std::make_shared<TCountingConnection>();
    const int every = sessionCount / kWatchers;
    for (int i = 0; i < sessionCount; ++i) {
      auto session = Sessions->List().GetKeyObject(Sessions->CreateSession(Conn));
      session->SetLanguage(i % 3 == 0 ? 2 : 0);
      session->AddOpen(i % every == 0 ? "Alpha" : "Table " + std::to_string(i % 500), "R");
      session->SetCurrentGame("R", false, i % every == 0 ? "Alpha" : "Other");
      session->SetLogin("Player" + std::to_string(i), "key", "seed", "", "", Clock().Now());
    }
  }
  TSystemSettings Settings;
  TLanguageStrings Languages;
  TGenerator Generator;
  TRunState Run;
  TServiceContext Context;
  std::unique_ptr<TPlayerSessions> Sessions;
  std::shared_ptr<TCountingConnection> Conn;
};

const std::string kPacket = R"({"Command":"Bet","Table":"Alpha","Type":"R","Bet":120,"Seat":4})";

void BM_DeliverThroughIndex(benchmark::State& state) {
  TWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) world.Sessions->SendToTable("RAlpha", kPacket);
  state.SetItemsProcessed(state.iterations() * kWatchers);
}
BENCHMARK(BM_DeliverThroughIndex)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The design without the index: a snapshot of the session list's keys, and
// for each session still present, whether it has the table open.
void BM_DeliverWalkingEverySession(benchmark::State& state) {
  TWorld world(static_cast<int>(state.range(0)));
  auto& list = world.Sessions->List();
  for (auto _ : state) {
    for (const std::string& id : list.GetKeys()) {
      auto session = list.GetKeyObject(id);
      if (session && session->IsTableOpen("Alpha", "R")) session->SendString(kPacket);
    }
  }
  state.SetItemsProcessed(state.iterations() * kWatchers);
}
BENCHMARK(BM_DeliverWalkingEverySession)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// A whole builder call with per-language captions (two languages in use
// among the watchers): built once per language, then delivered.
void BM_ActionChipsBuilder(benchmark::State& state) {
  TWorld world(static_cast<int>(state.range(0)));
  TTablePacketBuilders builders(world.Context, *world.Sessions);
  const auto table = TTableAddress::Ring("Alpha");
  for (auto _ : state)
    builders.SendActionChips(table, "Bet", 2000, Amount::FromUnits(980), 4, 8, 2);
  state.SetItemsProcessed(state.iterations() * kWatchers);
}
BENCHMARK(BM_ActionChipsBuilder)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A game's player list to the lobbies that selected it (1,000 of them),
// through the watcher index; the items are deliveries.
void BM_GameWatchers(benchmark::State& state) {
  TWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state)
    world.Sessions->ForEachWatcher("R", "Alpha", [](TPlayerSession& s) { s.SendString(kPacket); });
  state.SetItemsProcessed(state.iterations() * kWatchers);
}
BENCHMARK(BM_GameWatchers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A table's private packet finds its player's session (ECards, balances,
// dialogs) through the player index, and, for comparison, by comparing the
// name of every session in the list.
void BM_FindPlayerSession(benchmark::State& state) {
  TWorld world(static_cast<int>(state.range(0)));
  const std::string name = "PLAYER" + std::to_string(state.range(0) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(world.Sessions->FindPlayerSession(name));
}
BENCHMARK(BM_FindPlayerSession)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindPlayerWalkingEverySession(benchmark::State& state) {
  TWorld world(static_cast<int>(state.range(0)));
  const std::string name = "PLAYER" + std::to_string(state.range(0) / 2);
  for (auto _ : state) {
    auto view = world.Sessions->List().LockList();
    for (int i = 0; i < view.Count(); ++i)
      if (SameTextUnicode(view.Object(i)->Player(), name)) {
        benchmark::DoNotOptimize(view.Object(i));
        break;
      }
  }
}
BENCHMARK(BM_FindPlayerWalkingEverySession)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace q7
