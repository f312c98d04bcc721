#pragma once
// Shared pieces of the accounts tests: a temporary data folder, a manager
// over it with a short batching window, the event and error lines the
// accounts write, and settings set for one test only.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "accounts/AccountsManager.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "support/TempDir.h"

namespace q7::test {

// Captures every event and error line while it lives.
class TLogCapture {
 public:
  explicit TLogCapture(const TTempDir& dir) : FLog(dir.File("Logs")) {
    FLog.SetNotifier([this](TLogList list, const std::string& line) {
      std::lock_guard lock(FLock);
      (list == llEvent ? FEvents : FErrors).push_back(line);
    });
    SetLog(&FLog);
  }
  ~TLogCapture() { SetLog(nullptr); }

  // True when an event line ends with "|" + category + "|" + text.
  bool HasEvent(const std::string& category, const std::string& text) const {
    return Has(FEvents, "|" + category + "|" + text);
  }
  bool HasError(const std::string& part) const {
    std::lock_guard lock(FLock);
    for (const auto& line : FErrors)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Events() const {
    std::lock_guard lock(FLock);
    return FEvents;
  }
  std::vector<std::string> Errors() const {
    std::lock_guard lock(FLock);
    return FErrors;
  }

 private:
  bool Has(const std::vector<std::string>& lines, const std::string& end) const {
    std::lock_guard lock(FLock);
    for (const auto& line : lines)
      if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0)
        return true;
    return false;
  }

  TLogData FLog;
  mutable std::mutex FLock;
  std::vector<std::string> FEvents, FErrors;
};

// Sets a system setting for the life of the object.
class TSettingOverride {
 public:
  TSettingOverride(TVarType var, const std::string& value)
      : FVar(var), FOld(Settings().sValue(var)) {
    Settings().Var(var).SetsValue(value);
  }
  ~TSettingOverride() { Settings().Var(FVar).SetsValue(FOld); }

 private:
  TVarType FVar;
  std::string FOld;
};

class AccountsFixture : public ::testing::Test {
 protected:
  std::string Folder() const { return FDir.File("data") + "/"; }

  // A fresh manager over the data folder (the previous one stopped first).
  TAccountsManager& Open(bool handNumbers = false) {
    if (FManager) FManager->Stop();
    FManager.reset();
    FManager = std::make_unique<TAccountsManager>(std::chrono::milliseconds(5));
    std::filesystem::create_directories(Folder());
    TErrorText error = FManager->LoadAccounts(Folder(), handNumbers);
    EXPECT_EQ(error, "");
    return *FManager;
  }
  TAccountsManager& M() { return *FManager; }

  TObjRef<TAccountData> Create(const std::string& name) {
    TErrorText error;
    TObjRef<TAccountData> account = FManager->CreateAccount(name, error);
    EXPECT_TRUE(account) << name << ": " << error;
    return account;
  }

  TTempDir FDir;
  TLogCapture FCapture{FDir};
  std::unique_ptr<TAccountsManager> FManager;
};

}  // namespace q7::test
