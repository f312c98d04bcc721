#pragma once
// A tournament under test: the shared game fixture (a temporary data folder
// with a real Accounts.db, settings in memory, a manual clock whose waits
// jump) and one tournament driven by hand from the test thread (its thread
// is the test's own). Every test can check that no money was created or
// lost: the players' balances and the house accounts add up to zero, as
// everything came from the master account.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "support/GameFixture.h"
#include "table/CrashRecovery.h"
#include "tournaments/Tournament.h"
#include "tournaments/TourneyResults.h"

namespace q7 {

// The tournament's private steps, for driving it by hand.
class TTournamentTestAccess {
 public:
  static void Online(TTournament& t) {
    t.OpenTourney("Test");
    TWriteLock lock(t.FLock);
    t.ResetRun();
  }
  static void Reset(TTournament& t) {
    TWriteLock lock(t.FLock);
    t.ResetRun();
  }
  static void SetStatus(TTournament& t, TTrnyStatus status) {
    TWriteLock lock(t.FLock);
    t.FStatus = status;
  }
  static void SetNoShow(TTournament& t, const std::string& player, bool noShow) {
    TWriteLock lock(t.FLock);
    for (TTourneyPlayer& p : t.FPlayerList)
      if (p.Player == player) p.NoShow = noShow;
  }
  static void SetPeriods(TTournament& t, bool rebuy, bool addOn) {
    TWriteLock lock(t.FLock);
    t.FRebuyPeriod = rebuy;
    t.FAddOnPeriod = addOn;
  }
  static bool EndBreakEarly(TTournament& t) {
    TReadLock lock(t.FLock);
    return t.FEndBreakEarly;
  }
  static void SetLastChips(TTournament& t, const std::string& player, int64_t chips) {
    TWriteLock lock(t.FLock);
    for (TTourneyPlayer& p : t.FPlayerList)
      if (p.Player == player) p.LastChips = p.Chips = chips;
  }
};

}  // namespace q7

namespace q7::test {

inline Amount Cents(int64_t cents) {
  return Amount::FromRaw(cents * 100);
}

class TournamentFixture : public GameFixture {
 protected:
  // 2026-03-02 12:00:00 local time, on the minute, from the first moment.
  TournamentFixture() {
    TDateTime noon{2026, 3, 2, 12, 0, 0, 0};
    std::chrono::system_clock::time_point t;
    LocalToInstant(noon, t);
    FClock.SetNow(t);
  }
  void SetUp() override {
    if (!IsGeneratorKeyed()) SeedGeneratorWithKey(std::array<uint8_t, 32>{});
    GameFixture::SetUp();
    Set(vtTourneyStartSeconds, "30");
  }
  void TearDown() override {
    FTourney.reset();
    GameFixture::TearDown();
  }

  static TTournamentConfig Config(const std::string& name = "Sunday") {
    TTournamentConfig c;
    c.GameID = name;
    c.Seats = 9;
    c.MaxEntrants = 9;
    c.BuyIn = A(100);
    c.EntryFee = A(10);
    c.StartingChips = 1500;
    c.MinPlayers = 2;
    c.LevelDuration = 10;
    c.Blinds = "10/20/0, 15/30/0, 25/50/0, 50/100/0, 75/150/0, 100/200/0";
    c.Payout = "2-4, 65.00, 35.00|5-9, 50.00, 30.00, 20.00";
    c.ResetSeconds = 30;
    return c;
  }

  // A tournament online (status registering) whose cycle the test drives.
  TTournament& Tourney(TTournamentConfig config = Config()) {
    FTourney = std::make_unique<TTournament>(FContext, std::move(config), "", nullptr, &FTimer);
    TTourneyHooks hooks;
    hooks.Results = &FResults;
    FTourney->SetHooks(std::move(hooks));
    TTournamentTestAccess::Online(*FTourney);
    return *FTourney;
  }

  // A player with `balance` paid from the master account, holding `tickets`,
  // stored.
  void Player(const std::string& name, Amount balance, const std::string& tickets = "") {
    GameFixture::Player(name, balance);
    if (HasFatalFailure()) return;
    TObjRef<TAccountData> account = FAccounts->GetAccount(name);
    if (!tickets.empty()) account->SetTickets(tickets);
    account->SaveAccount();
  }
  std::string Tickets(const std::string& name) const {
    return FAccounts->GetAccount(name)->GetTickets();
  }
  Amount House() const { return FAccounts->House().GetTourneyBalance(); }
  Amount Fees() const { return FAccounts->House().GetFeeBalance(); }

  // Queues a command and serves the tournament once.
  void Do(const std::string& command) {
    FTourney->QueueAdd(command);
    FTourney->ServiceQueue();
  }
  void Register(const std::string& player, const std::string& extra = "") {
    Do("Command=Register|Player=" + player + "|Source=Client|Notify=yes" + extra);
  }

  // A sit-and-go of `n` seats that starts when full, with its players
  // registered and the run begun (status playing).
  TTournament& Started(TTournamentConfig config, const std::vector<std::string>& players) {
    for (const std::string& p : players)
      if (!FAccounts->GetAccount(p)) Player(p, A(1000));
    TTournament& t = Tourney(std::move(config));
    for (const std::string& p : players) Register(p);
    if (!t.StartCheck()) t.SetStartReason(srAdmin);
    EXPECT_TRUE(t.StartCheck() || t.Status() == tsStarting);
    t.BeginRun();
    EXPECT_EQ(t.Status(), tsPlaying);
    return t;
  }
  static TTournamentConfig SitAndGo(int seats) {
    TTournamentConfig c = Config();
    c.Seats = c.MaxEntrants = seats;
    c.StartFull = true;
    return c;
  }
  std::string CrashFile(const std::string& kind) const {
    return ReadFile(FDataFolder + "CrashProtect/" + kind + "-P-Sunday.dat");
  }

  TTourneyResultsCache FResults;
  std::unique_ptr<TTournament> FTourney;
};

}  // namespace q7::test
