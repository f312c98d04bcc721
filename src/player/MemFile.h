#pragma once
// One file held in memory for the browsers: an embedded resource (its bytes
// stay in the program's read-only data and are never copied) or a file read
// whole from disk (its bytes owned here). The CRC, size and date are fixed at
// creation; the object never changes afterwards, so any thread may read it
// without a lock. Shared through TMemFilePtr: an answer being written holds
// its file, so the tables may be freed at any time.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorText.h"
#include "player/HttpDate.h"

namespace q7 {

class TMemFile;
using TMemFilePtr = std::shared_ptr<const TMemFile>;

class TMemFile {
 public:
  // The embedded resource `resource`, entered under `name` with content type
  // `mime` ("application/octet-stream" when empty) and dated `date` (the
  // program file's time). Null when no resource has that name.
  static TMemFilePtr FromResource(std::string_view resource, std::string name, std::string mime,
                                  TSeconds date);
  // The file at `path`, read whole, entered under `name` (the file name
  // without folder when empty), typed by `mime` or else by the file name's
  // extension, dated by its modification time. The error text says why it
  // could not be read.
  static TErrorText FromFile(const std::string& path, std::string name, std::string mime,
                             TMemFilePtr& file);

  std::string_view Bytes() const {
    return {reinterpret_cast<const char*>(FMem.data()), FMem.size()};
  }
  uint32_t Crc() const { return FCrc; }
  TSeconds Date() const { return FDate; }
  const std::string& Mime() const { return FMime; }
  const std::string& Name() const { return FName; }
  uint32_t Size() const { return static_cast<uint32_t>(FMem.size()); }
  // "Resource" or "File"; also the event-log category of a serve.
  const std::string& Source() const { return FSource; }

  // Use the factories; public for make_shared.
  TMemFile(std::span<const uint8_t> mem, std::vector<uint8_t> owned, std::string name,
           std::string mime, TSeconds date, std::string source);

 private:
  const std::vector<uint8_t> FStream;  // a file's bytes; empty for a resource
  const std::span<const uint8_t> FMem;
  const uint32_t FCrc;
  const TSeconds FDate;
  const std::string FMime;
  const std::string FName;
  const std::string FSource;
};

// The content type of a file name by its extension ("image/png" for
// "a.PNG"); "application/octet-stream" for anything unknown.
std::string MimeOfFileName(std::string_view fileName);

// The program file's modification time (the date of every resource); the
// current time when it cannot be read. Any thread.
TSeconds ProgramFileTime();

}  // namespace q7
