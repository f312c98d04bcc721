#pragma once
// The command line of quillon7:
//   quillon7 [ManualStart] [--config FILE] [--data DIR] [--setting Key=Value]...
//   quillon7 --set-admin-password [--config FILE]   (password on standard input)
#include <string>
#include <utility>
#include <vector>

namespace q7 {

struct TCommandLine {
  bool ManualStart = false;        // first argument exactly "ManualStart"
  bool SetAdminPassword = false;
  bool ShowHelp = false;
  bool ShowVersion = false;
  bool Demo = false;               // --demo: demo games and play money on a new site
  std::string ConfigPath;          // empty: the default search order
  std::string DataFolder;          // empty: the config file's DataFolder
  std::vector<std::pair<std::string, std::string>> Settings;  // --setting, in order
};

// Error text for an unknown option or a missing value.
[[nodiscard]] std::string ParseCommandLine(int argc, const char* const* argv, TCommandLine& out);

std::string UsageText();

}  // namespace q7
