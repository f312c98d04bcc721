// Player sessions: how long the opening exchange of a new browser takes on
// the server (the session, the language texts and the site settings built
// and queued), and how many login requests a session answers per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cards/Generator.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "support/FakeWsConnection.h"

namespace q7 {
namespace {

// A connection that only counts what is queued.
struct TCountingConnection : test::TFakeWsConnection {
  TCountingConnection()
      : TFakeWsConnection(test::TFakeWsOptions::CountingOnly(true)) {}
};

void Key() {
  if (!IsGeneratorKeyed()) {
    const uint8_t key[32] = {1};
    SeedGeneratorWithKey(key);
  }
}

// The parts a session layer needs: default settings and texts, no log, no
// accounts (logins of unknown players).
struct TBenchContext {
  TBenchContext() {
    Context.Clock = &Clock();
    Context.Settings = &Settings;
    Context.Languages = &Languages;
    Context.Generator = &Generator;
    Context.Run = &Run;
  }
  TSystemSettings Settings;
  TLanguageStrings Languages;
  TGenerator Generator;
  TRunState Run;
  TServiceContext Context;
};

TPacket SessionPacket() {
  TPacket p;
  p.Add("Response", "Session").Add("Language", "0").Add("SitePassword", "");
  p.Add("PC", "bench").Add("Version", "7.30").Add("PNum", "1");
  return p;
}

void BM_OpeningExchange(benchmark::State& state) {
  Key();
  TBenchContext bench;
  TPlayerSessions sessions(bench.Context);
  auto conn = std::make_shared<TCountingConnection>();
  const TPacket packet = SessionPacket();
  for (auto _ : state) {
    std::string id = sessions.CreateSession(conn);
    sessions.ProcessPacket(id, packet, conn);
    state.PauseTiming();
    sessions.List().RemoveKey(id);
    state.ResumeTiming();
  }
  state.counters["bytes_out"] = benchmark::Counter(static_cast<double>(conn->Bytes()) /
                                                   static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OpeningExchange);

void BM_UnknownPlayerLoginRequest(benchmark::State& state) {
  Key();
  TBenchContext bench;
  TPlayerSessions sessions(bench.Context);
  auto conn = std::make_shared<TCountingConnection>();
  std::string id = sessions.CreateSession(conn);
  sessions.ProcessPacket(id, SessionPacket(), conn);
  int64_t pnum = 1;
  for (auto _ : state) {
    TPacket p;
    p.Add("Response", "LoginRequest").Add("Player", "Nobody").Add("ID", id).Add("PNum", ++pnum);
    sessions.ProcessPacket(id, p, conn);
  }
}
BENCHMARK(BM_UnknownPlayerLoginRequest);

}  // namespace
}  // namespace q7
