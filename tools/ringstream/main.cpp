// q7ringstream: a driver for the crash test of the ring tables.
//
//   q7ringstream stream DATA_FOLDER PLAYERS
//     Creates PLAYERS accounts of 1000 chips each (paid from the master
//     account) on the first run, opens a ring table with its own thread,
//     prints "ready", then queues seat requests, buy-ins, rebuys and leaves
//     in a random order until it is killed, printing "ops N" now and then.
//   q7ringstream verify DATA_FOLDER PLAYERS
//     After crash recovery: every account holds its 1000 again, the house
//     ring balance is 0, the master balance is minus everything handed out,
//     no crash file is left and every held row is empty. Prints "verified"
//     and exits 0, or says what differs and exits 1.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "MoneyAudit.h"
#include "accounts/AccountsManager.h"
#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "ring/RingGame.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace {

using q7::Amount;

std::string Name(int i) {
  return "ring" + std::to_string(i);
}

int Stream(const std::string& folder, int players) {
  q7::RunState().SetDataFolder(folder);
  q7::TSystemSettings settings;
  q7::TScopedSettings settingsInstall(settings);
  q7::TLogData log(folder + "Logs");
  q7::TScopedLog logInstall(log);
  q7::TAccountsManager accounts;
  if (q7::TErrorText error = accounts.LoadAccounts(folder, false); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < players; ++i) {
    if (accounts.GetAccount(Name(i))) continue;
    q7::TErrorText error;
    auto account = accounts.CreateAccount(Name(i), error);
    if (!account || !account->PayFromHouse(q7::curPrimary, Amount::FromUnits(1000), "Start",
                                           q7::haMaster, "Start")) {
      std::fprintf(stderr, "cannot create %s: %s\n", Name(i).c_str(), error.c_str());
      return 1;
    }
  }
  accounts.Flush();
  q7::TGenerator generator;
  q7::TServiceContext context;
  context.Clock = &q7::Clock();
  context.Settings = &settings;
  context.Languages = &q7::LanguageStrings();
  context.Generator = &generator;
  context.Run = &q7::RunState();
  context.Log = &log;
  context.Accounts = &accounts;
  context.House = &accounts.House();
  q7::TRingGameConfig config;
  config.GameID = "Kill/Table";
  config.PrimaryCurrency = true;
  config.Seats = 10;
  config.BuyInMin = Amount::FromUnits(100);
  config.BuyInMax = Amount::FromUnits(600);
  config.BuyInDef = Amount::FromUnits(300);
  config.RatholeMinutes = 0;
  q7::TRingGame table(context, config, "Test");
  table.StartGame("Test");
  std::printf("ready\n");
  std::fflush(stdout);
  std::mt19937_64 rng(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int64_t op = 1;; ++op) {
    const std::string player = Name(static_cast<int>(rng() % static_cast<uint64_t>(players)));
    switch (rng() % 4) {
      case 0:
        table.QueueAdd("Command=SeatRequest|Player=" + player +
                       "|Seat=" + std::to_string(1 + rng() % 10));
        table.QueueAdd("Command=SeatPlayer|Player=" + player +
                       "|BuyIn=" + std::to_string(50 + rng() % 700) + "." +
                       std::to_string(rng() % 100));
        break;
      case 1:
        table.QueueAdd("Command=AddChips|Player=" + player + "|Amount=" +
                       (rng() % 2 ? std::string("Max") : std::to_string(1 + rng() % 300)));
        break;
      default:
        table.QueueAdd("Command=UnseatPlayer|Player=" + player);
        break;
    }
    if (op % 200 == 0) {
      std::printf("ops %lld\n", static_cast<long long>(op));
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}

int Verify(const std::string& folder, int players) {
  const q7::audit::TMoneyAudit audit = q7::audit::AuditMoney(folder);
  if (!audit.Opened) {
    std::printf("audit failed: %s\n", audit.Error.c_str());
    return 1;
  }
  int bad = 0;
  for (int i = 0; i < players; ++i) {
    const Amount balance = audit.Balance(Name(i));
    if (balance != Amount::FromUnits(1000)) {
      std::printf("%s holds %s\n", Name(i).c_str(), q7::AmountToStr(balance).c_str());
      ++bad;
    }
  }
  if (audit.HouseRow("RingAccount") != Amount()) {
    std::printf("house ring holds %s\n", q7::AmountToStr(audit.HouseRow("RingAccount")).c_str());
    ++bad;
  }
  if (audit.HouseRow("MasterAccount") != Amount::FromUnits(-1000) * players) {
    std::printf("house master holds %s\n", q7::AmountToStr(audit.HouseRow("MasterAccount")).c_str());
    ++bad;
  }
  for (const std::string& line : audit.Leftovers) std::printf("%s\n", line.c_str());
  bad += static_cast<int>(audit.Leftovers.size());
  if (bad) return 1;
  std::printf("verified\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: q7ringstream stream|verify DATA_FOLDER PLAYERS\n");
    return 2;
  }
  std::string folder = argv[2];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const int players = std::atoi(argv[3]);
  if (std::string(argv[1]) == "stream") return Stream(folder, players);
  return Verify(folder, players);
}
