// q7trnystream: a driver for the crash test of the tournaments.
//
//   q7trnystream stream DATA_FOLDER PLAYERS
//     Creates PLAYERS accounts of 1000 chips each (paid from the master
//     account; every third one also holds the ticket "Gold") on the first
//     run, puts a two-seat sit-and-go online with its own thread (buy-in
//     100.01 + 3.33, the ticket entering for free), prints "ready", then
//     queues registrations and unregistrations in a random order until it is
//     killed, printing "ops N" now and then. Each time two players are
//     registered a run starts and stays in play, so a kill finds money on
//     both the registration list and the run list.
//   q7trnystream verify DATA_FOLDER PLAYERS
//     After crash recovery: the accounts and the house tourney and fee
//     balances hold together exactly what was handed out (a run's list pays
//     equal shares of what is still to be won, so money may have moved
//     between the players of a run, and its rounding stays with the house),
//     every ticket is back, the master balance is minus everything handed
//     out, no crash file is left and every held row is empty. Prints
//     "verified" and exits 0, or says what differs and exits 1.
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
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "tournaments/Tournament.h"

namespace {

using q7::Amount;

std::string Name(int i) {
  return "trny" + std::to_string(i);
}

bool HasTicket(int i) {
  return i % 3 == 0;
}

int Stream(const std::string& folder, int players) {
  q7::SeedGenerator();
  q7::RunState().SetDataFolder(folder);
  q7::TSystemSettings settings;
  q7::TScopedSettings settingsInstall(settings);
  settings.Var(q7::vtCrashRecovery).SetsValue("Yes");
  // A run is in play as soon as it is seated.
  settings.Var(q7::vtTourneyStartSeconds).SetsValue("0");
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
    if (HasTicket(i)) account->AddTicket("Gold", "Start");
    account->SaveAccount();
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
  q7::TTournamentConfig config;
  config.GameID = "Kill/Tourney";
  config.Seats = config.MaxEntrants = 2;
  config.StartFull = true;
  config.BuyIn = Amount::FromRaw(1000100);
  config.EntryFee = Amount::FromRaw(33300);
  config.Ticket = "Gold";
  config.Blinds = "10/20/0";
  config.Payout = "2-4, 100.00";
  q7::TTournament tournament(context, config, "Test");
  tournament.StartGame("Test");
  std::printf("ready\n");
  std::fflush(stdout);
  std::mt19937_64 rng(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int64_t op = 1;; ++op) {
    const std::string player = Name(static_cast<int>(rng() % static_cast<uint64_t>(players)));
    if (rng() % 2)
      tournament.QueueAdd("Command=Register|Player=" + player + "|Source=Client");
    else
      tournament.QueueAdd("Command=Unregister|Player=" + player);
    if (op % 50 == 0) {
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
  Amount total = audit.HouseRow("TourneyAccount") + audit.HouseRow("EntryFeeAccount");
  for (int i = 0; i < players; ++i) {
    const Amount balance = audit.Balance(Name(i));
    total += balance;
    if (balance.IsNegative()) {
      std::printf("%s holds %s\n", Name(i).c_str(), q7::AmountToStr(balance).c_str());
      ++bad;
    }
    const auto account = audit.Accounts.find(Name(i));
    const std::string tickets = account == audit.Accounts.end() ? "" : account->second.Tickets;
    if (tickets != (HasTicket(i) ? "Gold" : "")) {
      std::printf("%s holds tickets \"%s\"\n", Name(i).c_str(), tickets.c_str());
      ++bad;
    }
  }
  if (total != Amount::FromUnits(1000) * players) {
    std::printf("accounts and house hold %s\n", q7::AmountToStr(total).c_str());
    ++bad;
  }
  const Amount left = audit.HouseRow("TourneyAccount");
  if (left.IsNegative() || left > Amount::FromRaw(100 * players)) {
    std::printf("house tourney holds %s\n", q7::AmountToStr(left).c_str());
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
    std::fprintf(stderr, "usage: q7trnystream stream|verify DATA_FOLDER PLAYERS\n");
    return 2;
  }
  std::string folder = argv[2];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const int players = std::atoi(argv[3]);
  if (std::string(argv[1]) == "stream") return Stream(folder, players);
  return Verify(folder, players);
}
