#pragma once
// What the callback tests share: settings in a map the test edits, a log in
// a temporary folder installed as the process log, and a manager reading
// both, open as while the game server runs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/EventLog.h"
#include "core/Log.h"
#include "integration/CallbackManager.h"
#include "support/TempDir.h"

namespace q7::test {

class CallbackFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FLog = std::make_unique<TLogData>(FDir.Path() / "Logs");
    SetLog(FLog.get());
    Set("CallbackEnable", "Yes");
    Set("CallbackURL", "http://127.0.0.1:9/cb");
    FManager = std::make_unique<TCallbackManager>(
        [this](std::string_view key) {
          std::lock_guard lock(FSettingsLock);
          auto it = FSettings.find(std::string(key));
          return it == FSettings.end() ? std::string() : it->second;
        },
        FLog.get());
    FManager->Open();
  }
  void TearDown() override {
    FManager.reset();
    SetLog(nullptr);
    FLog.reset();
  }
  void Set(const std::string& key, const std::string& value) {
    std::lock_guard lock(FSettingsLock);
    FSettings[key] = value;
  }
  std::string Errors() const { return FLog->GetAllErrors(); }
  std::string Events() const { return FLog->GetAllEvents(); }
  // Today's callback file as written so far.
  std::string CallbackFile(const std::string& date) {
    FLog->FlushCallbackLog(true);
    return ReadFile(FDir.Path() / "Logs" / ("Callback" + date + ".txt"));
  }

  TTempDir FDir;
  std::unique_ptr<TLogData> FLog;
  std::unique_ptr<TCallbackManager> FManager;
  std::mutex FSettingsLock;
  std::map<std::string, std::string> FSettings;  // guarded by FSettingsLock
};

}  // namespace q7::test
