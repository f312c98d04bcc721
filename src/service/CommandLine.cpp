/*
 * Parses argv into a TCommandLine, stopping at the first error and returning its text; an empty
 * string means success. ManualStart is recognised only as the first argument, and each other
 * option is matched exactly. A repeated option overwrites the earlier value, except --setting,
 * which appends.
 */
#include "service/CommandLine.h"

#include <charconv>
#include <string_view>

namespace q7 {

std::string ParseCommandLine(int argc, const char* const* argv, TCommandLine& out) {
  int i = 1;
  // ManualStart anywhere else falls through to "Unknown argument".
  if (argc > 1 && std::string_view(argv[1]) == "ManualStart") {
    out.ManualStart = true;
    i = 2;
  }
  for (; i < argc; ++i) {
    std::string_view arg = argv[i];
    // The lambda advances `i` past the consumed value so the loop does not read it as an option.
    // It fails when the option is the last argument.
    auto value = [&](std::string& target) -> std::string {
      if (i + 1 >= argc) return "Missing value after " + std::string(arg);
      target = argv[++i];
      return {};
    };
    if (arg == "--config") {
      if (auto e = value(out.ConfigPath); !e.empty()) return e;
    } else if (arg == "--data") {
      if (auto e = value(out.DataFolder); !e.empty()) return e;
    } else if (arg == "--setting") {
      std::string pair;
      if (auto e = value(pair); !e.empty()) return e;
      size_t eq = pair.find('=');
      // A key must not be empty, but the value may be. Only the first '=' splits the pair, so
      // "A=b=c" stores key "A" with value "b=c".
      if (eq == std::string::npos || eq == 0) return "--setting needs Key=Value, got: " + pair;
      out.Settings.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    } else if (arg == "--set-admin-password") {
      out.SetAdminPassword = true;
    } else if (arg == "--help" || arg == "-h") {
      out.ShowHelp = true;
    } else if (arg == "--demo") {
      out.Demo = true;
    } else if (arg == "--table-speed") {
      std::string text;
      if (auto e = value(text); !e.empty()) return e;
      int speed = 0;
      // The whole text must parse. "12x" fails the end check, and from_chars also rejects a
      // leading '+' or whitespace.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), speed);
      if (ec != std::errc() || end != text.data() + text.size() || speed < 1 || speed > 1000)
        return "--table-speed needs a whole number from 1 to 1000, got: " + text;
      out.TableSpeed = speed;
    } else if (arg == "--version") {
      out.ShowVersion = true;
    } else {
      // Any other argument ends parsing with an error, even after valid options.
      return "Unknown argument: " + std::string(arg) + " (see --help)";
    }
  }
  return {};
}

// The usage text lists the same options that ParseCommandLine accepts.
std::string UsageText() {
  return "Usage: quillon7 [ManualStart] [--config FILE] [--data DIR] [--setting Key=Value]...\n"
         "       quillon7 --set-admin-password [--config FILE]\n"
         "\n"
         "  ManualStart          start without the game server, whatever AutoStart says\n"
         "  --config FILE        the manager settings file (default: $QUILLON7_CONFIG,\n"
         "                       /etc/quillon7/quillon7.conf for root, else\n"
         "                       ~/.config/quillon7/quillon7.conf)\n"
         "  --data DIR           the data folder for this run (default: DataFolder of the\n"
         "                       config file)\n"
         "  --setting Key=Value  store a system setting before the start (repeatable)\n"
         "  --set-admin-password read the administrator password from standard input,\n"
         "                       store its salted hash in the config file and exit\n"
         "  --demo               on a site without ring games: make a few demo games\n"
         "                       and give new accounts play money to start with\n"
         "  --table-speed N      the tables' clocks run N times as fast (pauses, turn\n"
         "                       clocks, invitations, sit-outs): for tests and demos\n"
         "  --version            print the version and exit\n";
}

}  // namespace q7
