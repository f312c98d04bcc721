#pragma once
// A player-layer test's world: a temporary data folder (with its Graphics
// folder) as the global data folder, system settings in memory that a test
// may change, and a log in the folder whose lines the test reads (resource
// events switched on).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/EventLog.h"
#include "core/Log.h"
#include "settings/GlobalVar.h"
#include "settings/SystemSettings.h"
#include "support/TempDir.h"

namespace q7::test {

class TPlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FDataFolder = FDir.File("data") + "/";
    std::filesystem::create_directories(FDataFolder + "Graphics");
    FOldDataFolder = GlobalVar().DataFolder();
    GlobalVar().SetDataFolder(FDataFolder);
    FSettings = std::make_unique<TSystemSettings>();
    SetSettings(FSettings.get());
    FLog = std::make_unique<TLogData>(FDir.File("Logs"), [](std::string_view key) -> std::string {
      if (key == "LogResource" || key == "LogFile") return "Yes";
      return DefaultLogSetting(key);
    });
    SetLog(FLog.get());
  }
  void TearDown() override {
    SetLog(nullptr);
    FLog.reset();
    SetSettings(nullptr);
    FSettings.reset();
    GlobalVar().SetDataFolder(FOldDataFolder);
  }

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
  std::unique_ptr<TLogData> FLog;
};

}  // namespace q7::test
