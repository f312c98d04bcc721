/*
 * Appends each hand's lines to a per-day file and keeps the stream open between calls. A new date,
 * or a failed write, closes it so the next Append reopens it. The byte-order mark is written only
 * when the file did not exist before opening.
 */
#include "table/HandHistoryFile.h"

#include <filesystem>
#include <system_error>

#include "core/TextEscape.h"

namespace q7 {

THandHistoryFile::THandHistoryFile(std::string folder, std::string table)
    : FFolder(std::move(folder)), FTable(std::move(table)) {}

std::string THandHistoryFile::Path(const std::string& date) const {
  return (std::filesystem::path(FFolder) / ("HH" + date + " " + FileNameEncode(FTable) + ".txt"))
      .string();
}

void THandHistoryFile::Close() {
  if (FFile.is_open()) FFile.close();
  FDate.clear();
}

std::string THandHistoryFile::Append(const std::string& date, std::span<const std::string> lines) {
  if (date != FDate) Close();
  if (!FFile.is_open()) {
    std::error_code error;
    // Directory errors are ignored here; a failure surfaces when open fails.
    std::filesystem::create_directories(FFolder, error);
    const std::string path = Path(date);
    const bool created = !std::filesystem::exists(path, error);
    FFile.open(path, std::ios::binary | std::ios::app);
    if (!FFile) return "cannot open " + path;
    // The file opens in binary mode so CR LF is written unchanged.
    if (created) FFile << "\xEF\xBB\xBF";
    FDate = date;
  }
  for (const std::string& line : lines) FFile << line << "\r\n";
  FFile << "\r\n";
  // Flushing after each hand leaves complete hands on disk. On failure the file is closed, so the
  // next call tries again.
  FFile.flush();
  if (!FFile) {
    Close();
    return "write failed";
  }
  return {};
}

}  // namespace q7
