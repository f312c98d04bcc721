#pragma once
// A player-layer test's world: a temporary data folder (with its Graphics
// folder) as the global data folder, system settings in memory that a test
// may change, a log in the folder whose lines the test reads (resource
// events switched on), and a service context over them. What must stay
// process-wide is installed for the fixture's lifetime by scoped installers,
// so a failed assertion in SetUp leaves nothing installed behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "support/TempDir.h"

namespace q7::test {

class TPlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FDataFolder = FDir.File("data") + "/";
    std::filesystem::create_directories(FDataFolder + "Graphics");
    FOldDataFolder = RunState().DataFolder();
    RunState().SetDataFolder(FDataFolder);
    FSettings = std::make_unique<TSystemSettings>();
    FSettingsInstall.emplace(*FSettings);
    FLog = std::make_unique<TLogData>(FDir.File("Logs"), [](std::string_view key) -> std::string {
      if (key == "LogResource" || key == "LogFile") return "Yes";
      return DefaultLogSetting(key);
    });
    FLogInstall.emplace(*FLog);
    FContext.Clock = &Clock();
    FContext.Settings = FSettings.get();
    FContext.Languages = &LanguageStrings();
    FContext.Generator = &FGenerator;
    FContext.Run = &RunState();
    FContext.Log = FLog.get();
  }
  ~TPlayerFixture() override { RunState().SetDataFolder(FOldDataFolder); }

  void Set(TVarType varType, const std::string& value) { FSettings->Var(varType).SetsValue(value); }
  std::string Errors() const { return FLog->GetAllErrors(); }
  std::string Events() const { return FLog->GetAllEvents(); }
  // Writes a file under the data folder and returns its path.
  std::string DataFile(const std::string& name, const std::string& content) {
    std::string path = FDataFolder + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, content);
    return path;
  }

  TTempDir FDir;
  std::string FDataFolder;
  std::string FOldDataFolder;
  std::unique_ptr<TSystemSettings> FSettings;
  std::optional<TScopedSettings> FSettingsInstall;
  std::unique_ptr<TLogData> FLog;
  std::optional<TScopedLog> FLogInstall;
  TGenerator FGenerator;
  TServiceContext FContext;
};

}  // namespace q7::test
