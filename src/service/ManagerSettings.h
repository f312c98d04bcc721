#pragma once
// The fifteen machine-wide manager settings, read from the config file before
// any database is open; they overwrite their System.db twins at start.
#include <array>
#include <string>

namespace q7 {

class TConfigFile;

struct TManagerSetting {
  const char* Key;
  const char* Default;
};

// In the order the start routine copies them.
inline constexpr std::array<TManagerSetting, 15> kManagerSettings = {{
    {"AdminHash", ""},       {"AdminPath", "admin"}, {"AdminTimeout", "0"},
    {"AdminWhitelist", ""},  {"HTTPPort", "80"},     {"WSPort", "8080"},
    {"SSL", "No"},           {"SSLKey", ""},         {"SSLPassword", ""},
    {"SSLCert", ""},         {"SSLRoot", ""},        {"SSLRedirect", "No"},
    {"HTTPSPort", "443"},    {"WSSPort", "8443"},    {"LocalIP", "All"},
}};

struct TManagerSettings {
  std::array<std::string, kManagerSettings.size()> Values;  // by kManagerSettings index
  std::string DataFolder;  // with a trailing "/"
  // The shell command that restarts the machine (the API's SystemReboot);
  // empty: restarts are refused. Only the config file sets it, never the
  // API or the console.
  std::string RestartCommand;

  const std::string& Value(const char* key) const;
};

// The data folder's subfolders, created at every start.
inline constexpr std::array<const char*, 9> kDataSubfolders = {
    "Audio", "CrashProtect", "Export", "Graphics", "HandHistory",
    "Logs",  "SSL",          "TourneyResults", "WebRoot"};

// Reads the manager settings. Writes ProgramPath back at every start and,
// when the file has no DataFolder, the folder this run uses: `dataOverride`
// (--data) when given, else the default. A file that names a folder keeps it
// and `dataOverride` points only this run elsewhere. Saves the file when it
// changed. Error text when the file cannot be written.
[[nodiscard]] std::string ReadManagerSettings(TConfigFile& config, const std::string& dataOverride,
                                              TManagerSettings& out);

// `folder` as an absolute path (against the working folder), ending in "/".
std::string AbsoluteFolder(const std::string& folder);

// Creates the data folder (with parents) and its subfolders. Error text or empty.
[[nodiscard]] std::string PrepareDataFolder(const std::string& dataFolder);

}  // namespace q7
