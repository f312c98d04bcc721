#include "service/ManagerSettings.h"

#include <filesystem>
#include <system_error>

#include "platform/ConfigFile.h"
#include "platform/Paths.h"

namespace q7 {

const std::string& TManagerSettings::Value(const char* key) const {
  static const std::string kEmpty;
  for (size_t i = 0; i < kManagerSettings.size(); ++i) {
    if (std::string_view(kManagerSettings[i].Key) == key) return Values[i];
  }
  return kEmpty;
}

std::string ReadManagerSettings(TConfigFile& config, const std::string& dataOverride,
                                TManagerSettings& out) {
  for (size_t i = 0; i < kManagerSettings.size(); ++i) {
    out.Values[i] = config.GetOr(kManagerSettings[i].Key, kManagerSettings[i].Default);
  }
  out.RestartCommand = config.GetOr("RestartCommand", "");
  config.Set("ProgramPath", ExecutablePath());
  // A folder given for the run is made absolute: it may go into the file,
  // and a later start from elsewhere must find the same folder.
  const std::string given = dataOverride.empty() ? std::string() : AbsoluteFolder(dataOverride);
  std::string folder = config.GetOr("DataFolder", "");
  if (folder.empty()) {
    // The file names the folder this run really uses, so that a start
    // without --data later finds the same data.
    folder = given.empty() ? DefaultDataFolder() : given;
    config.Set("DataFolder", folder);
  }
  out.DataFolder = WithTrailingSlash(given.empty() ? folder : given);
  return config.Save();
}

std::string AbsoluteFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(folder, ec);
  if (ec) return WithTrailingSlash(folder);
  return WithTrailingSlash(path.lexically_normal().string());
}

std::string PrepareDataFolder(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  if (ec || !fs::is_directory(dataFolder)) {
    return "Cannot create the data folder " + dataFolder + ": " +
           (ec ? ec.message() : std::string("not a folder"));
  }
  for (const char* sub : kDataSubfolders) {
    fs::path p = fs::path(dataFolder) / sub;
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p)) {
      return "Cannot create the folder " + p.string() + ": " +
             (ec ? ec.message() : std::string("not a folder"));
    }
  }
  return {};
}

}  // namespace q7
