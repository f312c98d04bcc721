/*
 * Resolves file names given by the console to paths under the data folder's Export folder, and
 * reads and writes whole text files there. FilePath is the one name check that both ExportFilePath
 * and ImportFilePath go through; export adds its overwrite rules on top. FileTypeLine and
 * IsFileType write and recognise the JSON header line that starts each export. WriteTextFile and
 * ReadTextLines move the text in and out, and the CR of each line is removed on read.
 */
#include "admin/ServerFiles.h"

#include <filesystem>
#include <fstream>

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Version.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;

// 64 shifted left by 20 is 64 × 1,048,576 = 67,108,864 bytes; ReadTextLines refuses any larger
// file before opening it.
constexpr std::uintmax_t kMaxImportBytes = 64u << 20;

// The Export folder's file of the `File` parameter; "" after a refusal.
std::string FilePath(TAdminCall& call) {
  const std::string name(Trim(call.Value("File")));
  const fs::path relative(name);
  // Refuses empty names, names over 255 characters, absolute names, and any name holding ".."
  // anywhere, even inside a file name such as "a..b".
  if (name.empty() || name.size() > 255 || relative.is_absolute() || name.find("..") != std::string::npos) {
    call.Message("Invalid file name: " + name.substr(0, 255));
    return {};
  }
  return (fs::path(call.Server.Config().DataFolder) / "Export" / relative).string();
}

}  // namespace

std::string ExportFilePath(TAdminCall& call) {
  const std::string path = FilePath(call);
  std::error_code ec;
  // A refused name passes its "" straight through; a file that does not exist, or whose existence
  // cannot be checked, needs no permission.
  if (path.empty() || !fs::exists(path, ec)) return path;
  if (!TextToBool(call.Value("Overwrite"), false)) {
    call.Message("You did not give permission to overwrite existing file");
    return {};
  }
  // Even with Overwrite given, an existing .db file is refused.
  if (SameText(fs::path(path).extension().string(), ".db")) {
    call.Message("Cannot overwrite database (.db) files");
    return {};
  }
  return path;
}

std::string ImportFilePath(TAdminCall& call) {
  return FilePath(call);
}

std::string FileTypeLine(std::string_view type, bool encrypted) {
  TPacket head;
  head.AddQuoted("FileType", type);
  head.AddQuoted("Version", kVersionText);
  if (encrypted) head.AddQuoted("Encrypted", "Yes");
  return JSONObject(head);
}

bool IsFileType(const std::string& line, std::string_view type) {
  return JSONObjectParse(line).Value("FileType") == type;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  // Creates any missing folders first; a failure there is ignored and shows up as the stream
  // failing to open.
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  // The stream state after close covers a failed open, write or close alike.
  return static_cast<bool>(file);
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // A file that cannot be sized, for instance one that does not exist, is refused in the same way
  // as an oversized one.
  if (ec || size > kMaxImportBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    // Binary mode keeps the CR of a CR LF ending, so it is removed here; getline gives no final
    // empty line after a trailing LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  // Reaching end of file sets failbit, which is expected; only badbit counts as a read error.
  return !in.bad();
}

}  // namespace q7
