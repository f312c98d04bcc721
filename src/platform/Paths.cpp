/*
 * Works out the default config file and data folder from the effective user ID and environment
 * variables, falling back to the home folder, and reads the running executable's path from /proc.
 */
#include "platform/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace q7 {
namespace {

// An unset variable and an empty one both give the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string Home() { return EnvOr("HOME", "/tmp"); }

}  // namespace

// Trailing slashes are stripped down to the first character, then one is added back: "a//" gives
// "a/", "/" stays "/", and "" gives "/".
std::string WithTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string DefaultConfigPath() {
  std::string env = EnvOr("QUILLON7_CONFIG", "");
  if (!env.empty()) return env;
  if (geteuid() == 0) return "/etc/quillon7/quillon7.conf";
  return WithTrailingSlash(EnvOr("XDG_CONFIG_HOME", Home() + "/.config")) + "quillon7/quillon7.conf";
}

std::string DefaultDataFolder() {
  std::string base = geteuid() == 0 ? "/var/lib" : EnvOr("XDG_DATA_HOME", Home() + "/.local/share");
  return WithTrailingSlash(base) + "Tallowmere/Quillon 7/";
}

std::string ExecutablePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty string when the link cannot be read.
  return ec ? std::string() : p.string();
}

}  // namespace q7
