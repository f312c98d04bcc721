#pragma once
// What the ring and tournament tests share: a temporary data folder with a
// real Accounts.db (short batching window), settings in memory, the log, a
// manual clock whose waits jump, the service context over them, and players
// paid from the master account, so that every test can check that no money
// was created or lost (ExpectTotalsZero).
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
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "support/TempDir.h"
#include "table/TableTimer.h"

namespace q7::test {

inline Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

class GameFixture : public ::testing::Test {
 protected:
  // `handNumbers`: Accounts.db keeps the global hand number. A fixture that
  // wants another time than the clock's zero sets it in its constructor,
  // before anything reads it.
  explicit GameFixture(bool handNumbers = true) : FHandNumbers(handNumbers) {}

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
    OpenAccounts();
    FContext.Clock = &FClock;
    FContext.Settings = FSettings.get();
    FContext.Languages = &LanguageStrings();
    FContext.Generator = &FGenerator;
    FContext.Run = &RunState();
    FContext.Log = FLog.get();
  }
  // The fixture's game goes first (its own TearDown), then the accounts.
  void TearDown() override {
    FAccounts->Stop();
    RunState().SetDataFolder(FOldDataFolder);
  }
  // Opens Accounts.db (again: a restart reads what the last one stored).
  void OpenAccounts() {
    if (FAccounts) FAccounts->Stop();
    FAccounts = std::make_unique<TAccountsManager>(std::chrono::milliseconds(5));
    ASSERT_EQ(FAccounts->LoadAccounts(FDataFolder, FHandNumbers), "");
    FContext.Accounts = FAccounts.get();
    FContext.House = &FAccounts->House();
  }

  void Set(TVarType var, const std::string& value) { FSettings->Var(var).SetsValue(value); }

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
  // Accounts and house accounts together: nothing created or lost.
  void ExpectTotalsZero() {
    Amount total = FAccounts->House().GetAll().House();
    for (const auto& name : FPlayers) total += Balance(name);
    EXPECT_EQ(AmountToStr(total), "0");
  }

  const bool FHandNumbers;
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
  std::vector<std::string> FPlayers;
};

}  // namespace q7::test
