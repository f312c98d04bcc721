// The HTTP API's own cost per command, from the parameters to the answer
// text (the HTTP exchange itself is the listener's and is measured by
// bench/api-latency.sh against a running server): a balance read
// (AccountsGet of one of 10,000 accounts) and a credit (AccountsIncBalance,
// which books the master account and queues both rows for Accounts.db).
// Each request checks the password as a real one does (two SHA-256).
//
// Files are made in a fresh folder under $Q7_BENCH_DIR (default: the
// system's temporary folder).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchFolder.h"
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/Packet.h"
#include "integration/api/Api.h"
#include "protection/InvalidLogins.h"
#include "settings/RunState.h"
#include "settings/SettingChange.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr int kAccounts = 10000;

struct TApiBench {
  TBenchFolder Folder;
  TSystemSettings Settings;
  TAccountsManager Accounts;
  TServiceContext Context;
  TInvalidLogins Lockout{[] { return 0; }};
  std::unique_ptr<TApi> Api;

  bool Open() {
    SeedGeneratorWithKey(std::vector<uint8_t>(32, 5));
    if (!Accounts.LoadAccounts(Folder.Folder(), false).empty()) return false;
    Settings.Var(vtEnableAPI).SetsValue("Yes");
    Settings.Var(vtAPIHash).SetsValue(SaltedPasswordHash("secret"));
    Context.Settings = &Settings;
    Context.Accounts = &Accounts;
    Context.House = &Accounts.House();
    Context.Run = &RunState();
    for (int i = 0; i < kAccounts; ++i) {
      TErrorText error;
      auto account = Accounts.CreateAccount("Player" + std::to_string(i), error);
      if (!account) return false;
      account->SaveAccount();
    }
    TApiServices services;
    services.Ops.Context = &Context;
    services.Ops.Accounts = &Accounts;
    services.Settings = &Settings;
    Api = std::make_unique<TApi>(std::move(services), &Lockout);
    return true;
  }
};

TPacket Request(const std::string& command, int player) {
  TPacket p;
  p.Add("Command", command).Add("Password", "secret").Add("Player", "player" + std::to_string(player));
  if (command == "AccountsIncBalance") p.Add("Amount", "1.25");
  return p;
}

void Run(benchmark::State& state, const std::string& command) {
  TApiBench bench;
  TScopedSettings install(bench.Settings);
  if (!bench.Open()) {
    state.SkipWithError("cannot make the accounts");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    const TApiReply reply = bench.Api->ProcessAPI(Request(command, i), "10.0.0.1", "");
    if (!reply.Text.starts_with("Result=Ok")) {
      state.SkipWithError(reply.Text.c_str());
      break;
    }
    i = (i + 7919) % kAccounts;
  }
  state.SetItemsProcessed(state.iterations());
  bench.Accounts.Stop();
}

void BM_ApiBalanceRead(benchmark::State& state) { Run(state, "AccountsGet"); }
void BM_ApiCredit(benchmark::State& state) { Run(state, "AccountsIncBalance"); }

BENCHMARK(BM_ApiBalanceRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApiCredit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace q7
