#include "service/ManagerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ConfigFile.h"
#include "platform/Paths.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

class ManagerSettingsTest : public ::testing::Test {
 protected:
  // Reads the manager settings from a config file holding `lines`, with
  // `dataOverride` as --data; returns the folder in use.
  std::string Read(const std::string& lines, const std::string& dataOverride) {
    WriteFile(ConfigPath(), lines);
    TConfigFile config;
    EXPECT_EQ(config.Load(ConfigPath()), "");
    TManagerSettings settings;
    EXPECT_EQ(ReadManagerSettings(config, dataOverride, settings), "");
    return settings.DataFolder;
  }
  std::string ConfigPath() const { return FDir.File("quillon7.conf"); }
  std::string Config() const { return ReadFile(ConfigPath()); }

  TTempDir FDir;
};

// The quick start's case: a new config file and the data under --data. A
// later start with the file alone must find the same folder.
TEST_F(ManagerSettingsTest, AFolderGivenForTheRunIsTheOneWrittenBack) {
  const std::string data = FDir.File("local/data");
  EXPECT_EQ(Read("HTTPPort=8080\n", data), data + "/");
  EXPECT_NE(Config().find("\nDataFolder=" + data + "/\n"), std::string::npos) << Config();
  EXPECT_EQ(Read(Config(), ""), data + "/");
}

TEST_F(ManagerSettingsTest, ARelativeFolderIsWrittenBackAbsolute) {
  const std::string expected =
      (std::filesystem::current_path() / "some/data").lexically_normal().string() + "/";
  EXPECT_EQ(Read("", "some/./data/"), expected);
  EXPECT_NE(Config().find("DataFolder=" + expected + "\n"), std::string::npos) << Config();
}

TEST_F(ManagerSettingsTest, AFolderNamedInTheFileStaysThere) {
  const std::string named = FDir.File("named");
  const std::string other = FDir.File("other");
  EXPECT_EQ(Read("DataFolder=" + named + "\n", ""), named + "/");
  EXPECT_EQ(Read("DataFolder=" + named + "\n", other), other + "/");
  EXPECT_NE(Config().find("DataFolder=" + named + "\n"), std::string::npos) << Config();
  EXPECT_EQ(Config().find(other), std::string::npos) << Config();
}

TEST_F(ManagerSettingsTest, WithoutEitherTheDefaultIsUsedAndWrittenBack) {
  EXPECT_EQ(Read("", ""), DefaultDataFolder());
  EXPECT_NE(Config().find("DataFolder=" + DefaultDataFolder() + "\n"), std::string::npos)
      << Config();
}

}  // namespace
}  // namespace q7
