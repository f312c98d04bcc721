#pragma once
// The manager settings file: UTF-8 text of Name=Value lines with "#" comments.
// The server reads it at start and writes a few values back (ProgramPath, a
// defaulted DataFolder, AdminHash); every other line, comment and the order of
// the lines stay exactly as the operator wrote them.
//
// Not thread-safe: used by the start routine and the command line only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

class TConfigFile {
 public:
  // Reads `path`. A missing file is not an error (the file starts empty and is
  // created on the first Save). Lines that are neither blank, a comment nor
  // Name=Value are kept as they are and reported by Warnings().
  // Returns an error text when the file exists but cannot be read.
  [[nodiscard]] std::string Load(const std::string& path);

  // The value of the last line that sets `name` (names compare
  // case-insensitively), or nothing.
  std::optional<std::string> Get(std::string_view name) const;
  std::string GetOr(std::string_view name, std::string_view fallback) const;

  // Replaces the value of every line that sets `name`, or appends a line.
  void Set(std::string_view name, std::string_view value);

  // Writes the file through a temporary file and a rename, so a crash never
  // leaves it half-written; creates the parent folders. Error text or empty.
  [[nodiscard]] std::string Save() const;

  const std::string& Path() const { return FPath; }
  // "line N: ..." texts for garbage lines found by Load.
  const std::vector<std::string>& Warnings() const { return FWarnings; }

 private:
  struct TLine {
    std::string Raw;   // the line as read, without its line end
    std::string Name;  // empty for comments, blanks and garbage
    std::string Value;
  };
  std::string FPath;
  std::vector<TLine> FLines;
  std::vector<std::string> FWarnings;
};

}  // namespace q7
