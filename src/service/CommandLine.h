#pragma once
// The command line of quillon7:
//   quillon7 [ManualStart] [--config FILE] [--data DIR] [--setting Key=Value]...
//            [--demo] [--table-speed N]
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
  int TableSpeed = 1;              // --table-speed: table clocks run this many times as fast
  std::string ConfigPath;          // empty: the default search order
  std::string DataFolder;          // empty: the config file's DataFolder
  std::vector<std::pair<std::string, std::string>> Settings;  // --setting, in order
};

// Error text for an unknown option or a missing value.
[[nodiscard]] std::string ParseCommandLine(int argc, const char* const* argv, TCommandLine& out);

std::string UsageText();

}  // namespace q7
