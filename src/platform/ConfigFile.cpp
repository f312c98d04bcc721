/*
 * Keeps a settings file as a list of lines, each holding its raw text plus the name and value
 * parsed from it, so changing one value leaves every other line as written. Load fills the list,
 * Get searches it from the end, Set edits or appends lines, and Save writes the raw texts back
 * through a temporary file and a rename.
 */
#include "platform/ConfigFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace q7 {
namespace {

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

}  // namespace

std::string TConfigFile::Load(const std::string& path) {
  FPath = path;
  FLines.clear();
  FWarnings.clear();
  std::error_code ec;
  // A failed existence check counts as a missing file: the list stays empty and no error is
  // returned.
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return "Cannot read the config file " + path + ": " + std::strerror(errno);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A leading UTF-8 byte order mark is dropped so it does not become part of the first name.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    // CR LF files parse like LF ones; Save writes every line back with LF only.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    TLine line{raw, {}, {}};
    std::string trimmed = Trim(raw);
    if (!trimmed.empty() && trimmed[0] != '#') {
      size_t eq = trimmed.find('=');
      // A line without "=" gets an empty name, so it fails the check below, is reported as a
      // warning and is kept only as raw text.
      std::string name = eq == std::string::npos ? std::string() : Trim(trimmed.substr(0, eq));
      bool valid = !name.empty();
      for (char c : name) valid = valid && IsNameChar(c);
      if (valid) {
        line.Name = name;
        // For " Port = 8080 " the name is "Port" and the value "8080"; an empty value after "=" is
        // allowed.
        line.Value = Trim(std::string_view(trimmed).substr(eq + 1));
      } else {
        FWarnings.push_back("line " + std::to_string(number) + ": not a Name=Value line: " +
                            trimmed.substr(0, 60));
      }
    }
    FLines.push_back(std::move(line));
  }
  return {};
}

std::optional<std::string> TConfigFile::Get(std::string_view name) const {
  // Searching from the end makes the last of several lines for one name win.
  for (auto it = FLines.rbegin(); it != FLines.rend(); ++it) {
    if (!it->Name.empty() && SameName(it->Name, name)) return it->Value;
  }
  return std::nullopt;
}

std::string TConfigFile::GetOr(std::string_view name, std::string_view fallback) const {
  auto v = Get(name);
  return v ? *v : std::string(fallback);
}

void TConfigFile::Set(std::string_view name, std::string_view value) {
  bool found = false;
  for (auto& line : FLines) {
    if (!line.Name.empty() && SameName(line.Name, name)) {
      line.Value = std::string(value);
      // Rebuilt from the stored name and value, so an edited line loses its original spacing
      // around "=".
      line.Raw = line.Name + "=" + line.Value;
      found = true;
    }
  }
  if (!found) {
    std::string n(name);
    FLines.push_back(TLine{n + "=" + std::string(value), n, std::string(value)});
  }
}

std::string TConfigFile::Save() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(FPath);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string temp = FPath + ".tmp";
  std::string text;
  for (const auto& line : FLines) text += line.Raw + "\n";
  // Created owner-only and truncated, so a temporary left by an earlier attempt is overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "Cannot write the config file " + FPath + ": " + std::strerror(errno);
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // Interrupted writes are retried; a zero or failed write removes the temporary and leaves the
    // real file untouched.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string err = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return "Cannot write the config file " + FPath + ": " + err;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  // The rename replaces the target in one step, so readers see either the old file or the whole
  // new one.
  if (::rename(temp.c_str(), FPath.c_str()) != 0) {
    std::string err = std::strerror(errno);
    ::unlink(temp.c_str());
    return "Cannot write the config file " + FPath + ": " + err;
  }
  return {};
}

}  // namespace q7
