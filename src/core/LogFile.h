#pragma once
// One kind of daily log file ("EventLog2024-03-01.txt" and its successors):
// the open handle and the lines queued for it. Writers only queue lines; the
// log thread writes them out in one piece per file. Not thread-safe: the
// owning log guards it with its lock.
//
// Files are opened for appending and may be read by other programs while
// open. A new file starts with the UTF-8 byte-order mark; lines end in CR LF.
// Nothing queued is dropped on a failed write or open: the lines stay queued
// and the next flush tries again (recreating the folder or a file removed
// while open).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/ErrorText.h"

namespace q7 {

class TLogFile {
 public:
  // `prefix` starts each file name; with `countLines` the handle keeps the
  // number of lines in its file (callback records are referred to by line).
  TLogFile(std::filesystem::path folder, std::string prefix, bool countLines);
  ~TLogFile();
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;

  // prefix + date + ".txt".
  std::string FileName(std::string_view date) const;

  // Queues `line` + CR LF for the file of `date`. A different date than the
  // open file's first flushes and closes that file (day rollover). Returns why
  // the file could not be opened; the line is queued all the same.
  TErrorText Append(std::string_view date, std::string_view line);
  // Writes every queued byte; on failure keeps what was not written and says why.
  TErrorText Flush();
  // Flush, then close the handle; the next line reopens the file.
  TErrorText Close();

  // Lines in the current file, queued ones included (with countLines).
  int32_t LineCount() const { return FLineCount; }
  bool IsOpen() const { return FHandle >= 0; }
  const std::string& Pending() const { return FBuffer; }
  // Name of the file the queued lines belong to ("" before the first line).
  const std::string& CurrentName() const { return FName; }

 private:
  TErrorText Open();
  void CloseHandle();

  std::filesystem::path FFolder;
  std::string FPrefix;
  bool FCountLines;
  int FHandle = -1;
  std::string FName;
  std::string FBuffer;
  int32_t FLineCount = 0;
};

}  // namespace q7
