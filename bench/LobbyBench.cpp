// The lobby's ring game list: building the packet for 1,000 tables in one
// language, and one broadcast (six languages built, then queued to 10,000
// sessions), for the whole list and for a change of ten tables.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/Generator.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "player/LobbyLists.h"
#include "player/LobbyPackets.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "support/FakeWsConnection.h"

namespace q7 {
namespace {

// A connection that only counts what is queued.
struct TCountingConnection : test::TFakeWsConnection {
  // Every session shares this one connection, so its totals count what a whole broadcast queued.
  TCountingConnection() : TFakeWsConnection(test::TFakeWsOptions::CountingOnly()) {}
};

// Ring games whose lobby lines are ready, as a table keeps them.
class TBenchGames : public TGameDirectory {
 public:
  // Names run "Table 10000" upward; Players and Waiting vary with i (i % 10, i % 3), so the lines
  // are not all alike.
  explicit TBenchGames(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "Table " + std::to_string(10000 + i);
      TPacket line;
      line.AddQuoted("ID", name).AddQuoted("Game", "No Limit Hold'em").Add("GameIndex", 3);
      line.AddQuoted("Primary", "Yes").Add("Seats", 9).Add("StartCode", 0);
      line.Add("StakesLo", 1).Add("StakesHi", 2).Add("Ante", 0).Add("BuyinMin", 40);
      line.Add("BuyinMax", 200).Add("Players", i % 10).Add("Waiting", i % 3);
      line.AddQuoted("Password", "No").AddQuoted("VisPerm", "");
      FNames.push_back(name);
      FLines[name] = line;
    }
  }
  // The lobby list needs only the names and the prepared lines; every other override returns an
  // empty value or false.
  std::vector<std::string> RingGameNames() const override { return FNames; }
  std::optional<TRingGameFacts> RingGame(std::string_view) const override { return {}; }
  TRingPlayer RingPlayer(std::string_view, std::string_view) const override { return {}; }
  bool RingIsDupeIP(std::string_view, std::string_view) const override { return false; }
  bool QueueRing(std::string_view, const TPacket&) override { return false; }
  // An unknown name gives an empty packet, not an error.
  TPacket RingLobbyLine(std::string_view name, int) const override {
    auto it = FLines.find(std::string(name));
    return it == FLines.end() ? TPacket() : it->second;
  }
  TPacket RingPlayerPacket(std::string_view) const override { return {}; }
  TPacket RingWaitPacket(std::string_view) const override { return {}; }
  TPacket RingInfoPacket(std::string_view, int) const override { return {}; }
  bool OpenRingTable(TPlayerSession&, std::string_view) override { return false; }
  void StartRingGame(std::string_view) override {}
  void SendTableChat(std::string_view, std::string_view, std::string_view, std::string_view,
                     const TLangTexts&, const TLangTexts&) override {}

  // Left public so a benchmark can choose which tables changed.
  std::vector<std::string> FNames;
  std::map<std::string, TPacket, std::less<>> FLines;
};

struct TBenchLobby {
  // Context is filled before TPlayerSessions is made from it, and TLobbyLists is made last, over
  // the finished sessions.
  TBenchLobby(int tables, int sessionCount) : Games(tables) {
    Context.Clock = &Clock();
    Context.Settings = &Settings;
    Context.Languages = &Languages;
    Context.Generator = &Generator;
    Context.Run = &Run;
    Sessions = std::make_unique<TPlayerSessions>(Context);
    Sessions->SetGames(&Games);
    for (int i = 0; i < sessionCount; ++i) {
      const std::string id = std::to_string(10000000 + i);
      // Each session gets an id from 10000000 up and the one shared Conn.
      auto session = std::make_unique<TPlayerSession>(Conn, id, "key", Clock().Now());
      // i % 6 spreads sessions over six languages: with 10,000 sessions, languages 0 to 3 get
      // 1,667 each and 4 and 5 get 1,666.
      session->SetLanguage(i % 6);
      Sessions->List().AddKeyObject(id, session);
    }
    Lists = std::make_unique<TLobbyLists>(*Sessions);
  }
  TSystemSettings Settings;  // AllowLurkers: every session sees the lobby
  TLanguageStrings Languages;
  TGenerator Generator;
  TRunState Run;
  TServiceContext Context;
  TBenchGames Games;
  // Declared after Games and before Sessions, so the connection is made before the constructor
  // body creates sessions on it.
  std::shared_ptr<TCountingConnection> Conn = std::make_shared<TCountingConnection>();
  std::unique_ptr<TPlayerSessions> Sessions;
  std::unique_ptr<TLobbyLists> Lists;
};

void BM_BuildRingList1000(benchmark::State& state) {
  TBenchGames games(1000);
  size_t bytes = 0;
  for (auto _ : state) {
    // Language 0 and an empty change list build the whole list of 1,000 lines.
    std::string packet = BuildRingGameLobby(&games, 0, {});
    // Holds the size of the last packet built, not a sum over passes.
    bytes = packet.size();
    benchmark::DoNotOptimize(packet);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildRingList1000)->Unit(benchmark::kMillisecond);

void BM_BroadcastRingList1000To10000(benchmark::State& state) {
  TBenchLobby lobby(1000, 10000);
  for (auto _ : state) lobby.Lists->BroadcastRingGameLobby({});
  // The connection counts over all passes, so dividing by iterations gives the texts queued by one
  // broadcast.
  state.counters["texts/pass"] =
      static_cast<double>(lobby.Conn->Texts()) / static_cast<double>(state.iterations());
  // Bytes from all passes, scaled to megabytes (1e6 bytes) and then averaged per pass.
  state.counters["MB/pass"] = static_cast<double>(lobby.Conn->Bytes()) / 1e6 /
                              static_cast<double>(state.iterations());
}
BENCHMARK(BM_BroadcastRingList1000To10000)->Unit(benchmark::kMillisecond);

void BM_BroadcastTenChangesTo10000(benchmark::State& state) {
  TBenchLobby lobby(1000, 10000);
  // The first ten names, "Table 10000" to "Table 10009", stand for the tables that changed.
  std::vector<std::string> changed(lobby.Games.FNames.begin(), lobby.Games.FNames.begin() + 10);
  // A non-empty list asks for only these tables, where the empty list above sends the whole list.
  for (auto _ : state) lobby.Lists->BroadcastRingGameLobby(changed);
}
BENCHMARK(BM_BroadcastTenChangesTo10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace q7
