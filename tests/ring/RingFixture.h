#pragma once
// A ring table under test: a temporary data folder with a real Accounts.db
// (short batching window), settings in memory, a manual clock whose
// pauses jump, and one table driven by hand from the test thread (the
// table thread is the test's own until StartGame starts a real one).
// Every test can check that no money was created or lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountsManager.h"
#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "core/Packet.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "ring/RingGame.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "storage/SQLite.h"
#include "support/TempDir.h"
#include "table/TableTimer.h"

namespace q7 {

// The table's private operations, for driving it by hand.
class TRingGameTestAccess {
 public:
  static void Open(TRingGame& t) { t.OpenTable("Test"); }
  static void SetInHand(TRingGame& t, bool inHand) { t.FInHand = inHand; }
  // The table thread on a table the test has opened (and seated) by hand.
  static void StartThread(TRingGame& t) {
    t.StartThread([&t] { t.ThreadMain(); });
  }
  static void SetStatus(TRingGame& t, TRingStatus status) {
    TWriteLock lock(t.FLock);
    t.FStatus = status;
  }
};

}  // namespace q7

namespace q7::test {

inline Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

class RingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FDataFolder = FDir.File("data") + "/";
    std::filesystem::create_directories(FDataFolder);
    FOldDataFolder = RunState().DataFolder();
    RunState().SetDataFolder(FDataFolder);
    FSettings = std::make_unique<TSystemSettings>();
    FSettingsInstall.emplace(*FSettings);
    FLog = std::make_unique<TLogData>(FDir.File("Logs"), &DefaultLogSetting);
    FLogInstall.emplace(*FLog);
    FClockInstall.emplace(FClock);
    FAccounts = std::make_unique<TAccountsManager>(std::chrono::milliseconds(5));
    ASSERT_EQ(FAccounts->LoadAccounts(FDataFolder, false), "");
    FContext.Clock = &FClock;
    FContext.Settings = FSettings.get();
    FContext.Languages = &LanguageStrings();
    FContext.Generator = &FGenerator;
    FContext.Run = &RunState();
    FContext.Log = FLog.get();
    FContext.Accounts = FAccounts.get();
    FContext.House = &FAccounts->House();
    Set(vtInviteSeconds, "30");
  }
  void TearDown() override {
    FTable.reset();
    FAccounts->Stop();
    RunState().SetDataFolder(FOldDataFolder);
  }

  void Set(TVarType var, const std::string& value) { FSettings->Var(var).SetsValue(value); }

  static TRingGameConfig Config(const std::string& name = "Oak") {
    TRingGameConfig c;
    c.GameID = name;
    c.PrimaryCurrency = true;
    c.Seats = 6;
    c.SmallestChip = A(1);
    c.BuyInMin = A(400);
    c.BuyInMax = A(1000);
    c.BuyInDef = A(600);
    c.SitoutMinutes = 10;
    return c;
  }

  // Opens a table (no thread: the test serves it).
  TRingGame& Table(TRingGameConfig config = Config()) {
    FTable = std::make_unique<TRingGame>(FContext, std::move(config), "Test", nullptr, &FTimer);
    TRingGameTestAccess::Open(*FTable);
    return *FTable;
  }

  // A player with `balance` paid from the master account.
  void Player(const std::string& name, Amount balance) {
    TErrorText error;
    TObjRef<TAccountData> account = FAccounts->CreateAccount(name, error);
    ASSERT_TRUE(account) << error;
    if (balance > Amount()) {
      ASSERT_TRUE(account->PayFromHouse(curPrimary, balance, "Start", haMaster, "Start"));
    }
    FPlayers.push_back(name);
  }
  Amount Balance(const std::string& name) const {
    return FAccounts->GetAccount(name)->GetBalance();
  }
  Amount Ring() const { return FAccounts->House().GetRingBalance(); }

  // Queues a command and serves the table once.
  void Do(const std::string& command) {
    FTable->QueueAdd(command);
    FTable->ServiceTable();
  }
  void Sit(const std::string& player, int seat, int64_t buyIn, const std::string& ip = "") {
    Do("Command=SeatRequest|Player=" + player + "|Seat=" + std::to_string(seat) + "|IP=" + ip);
    Do("Command=SeatPlayer|Player=" + player + "|BuyIn=" + std::to_string(buyIn));
  }
  TTableSeat& SeatOf(int n) { return FTable->SeatAt(n); }

  // Money: the players' balances and every house account add up to zero
  // (everything came from the master account), and the ring balance holds
  // exactly what the crash list says the table holds.
  void ExpectMoneyExact() {
    ExpectTotalsZero();
    Amount listed;
    for (const auto& [player, chips] : FTable->CrashList().Lines()) listed += chips;
    EXPECT_EQ(AmountToStr(Ring()), AmountToStr(listed));
  }
  // Accounts and house accounts together: nothing created or lost.
  void ExpectTotalsZero() {
    Amount total = FAccounts->House().GetAll().House();
    for (const auto& name : FPlayers) total += Balance(name);
    EXPECT_EQ(AmountToStr(total), "0");
  }
  // The crash file's text ("" when there is none).
  std::string CrashFile(const std::string& name = "Ring-P-Oak.dat") const {
    return ReadFile(FDataFolder + "CrashProtect/" + name);
  }
  // The held row as committed in Accounts.db.
  std::string HeldRow(const std::string& name = "Ring-P-Oak") {
    FAccounts->Flush();
    TSQLiteDB db;
    EXPECT_EQ(db.Open(FDataFolder + "Accounts.db", false), kSQLiteOk);
    TSQLiteStatement select;
    EXPECT_EQ(db.Prepare("SELECT Value FROM House WHERE Name = ?", select), kSQLiteOk);
    select.BindText(1, "Held " + name);
    return select.Step() == kSQLiteRow ? select.ColumnText(0) : "(none)";
  }

  TTempDir FDir;
  std::string FDataFolder, FOldDataFolder;
  std::unique_ptr<TSystemSettings> FSettings;
  std::optional<TScopedSettings> FSettingsInstall;
  std::unique_ptr<TLogData> FLog;
  std::optional<TScopedLog> FLogInstall;
  TManualClock FClock;
  std::optional<TScopedClock> FClockInstall;
  TJumpTableTimer FTimer{FClock};
  TGenerator FGenerator;
  std::unique_ptr<TAccountsManager> FAccounts;
  TServiceContext FContext;
  std::unique_ptr<TRingGame> FTable;
  std::vector<std::string> FPlayers;
};

}  // namespace q7::test
