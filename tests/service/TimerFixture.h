#pragma once
// The timer tests' world: a manual clock installed as the process clock (the
// log and the player data read it too), system settings in memory, a log in
// a temporary data folder, and a service context over them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "context/ServiceContext.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "support/TempDir.h"

namespace q7::test {

class TTimerFixture : public ::testing::Test {
 protected:
  TTimerFixture() : FClockInstall(FClock) {
    FDataFolder = FDir.File("data") + "/";
    std::filesystem::create_directories(FDataFolder + "Logs");
    FSettings = std::make_unique<TSystemSettings>();
    FSettingsInstall.emplace(*FSettings);
    FLog = std::make_unique<TLogData>(FDataFolder + "Logs", SettingReader());
    FLogInstall.emplace(*FLog);
    FContext.Clock = &FClock;
    FContext.Settings = FSettings.get();
    FContext.Languages = &LanguageStrings();
    FContext.Run = &RunState();
    FContext.Log = FLog.get();
  }

  void Set(TVarType varType, const std::string& value) { FSettings->Var(varType).SetsValue(value); }
  // The clock at a local time ("2024-03-10 00:00:30").
  void SetLocal(const std::string& text) {
    std::chrono::system_clock::time_point at;
    ASSERT_TRUE(LocalToInstant(TextToDateTime(text), at)) << text;
    FClock.SetNow(at);
  }
  // An empty file under the data folder.
  void Touch(const std::string& name) {
    const std::filesystem::path path = FDataFolder + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(FDataFolder + name);
  }
  std::string Events() const { return FLog->GetAllEvents(); }
  std::string Errors() const { return FLog->GetAllErrors(); }

  TManualClock FClock;
  TScopedClock FClockInstall;
  TTempDir FDir;
  std::string FDataFolder;
  std::unique_ptr<TSystemSettings> FSettings;
  std::optional<TScopedSettings> FSettingsInstall;
  std::unique_ptr<TLogData> FLog;
  std::optional<TScopedLog> FLogInstall;
  TServiceContext FContext;
};

}  // namespace q7::test
