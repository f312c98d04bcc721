/*
 * Wraps a file's bytes in an immutable TMemFile that records its CRC, size, date, MIME type and
 * name. The bytes come either from an embedded resource found by name or from a regular file read
 * whole from disk. Both factories fill in defaults for an empty name or type and pass the bytes to
 * the single constructor. The constructor uses the owned vector when it is non-empty and the
 * borrowed span otherwise. MimeOfFileName maps an extension through a fixed table, and
 * ProgramFileTime supplies the date given to resources.
 */
#include "player/MemFile.h"

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/Hashes.h"
#include "core/Strings.h"
#include "embed/Resources.h"
#include "platform/Paths.h"

namespace q7 {
namespace {

constexpr const char* kOctetStream = "application/octet-stream";

struct TMimeRow {
  const char* Extension;
  const char* Mime;
};

constexpr std::array<TMimeRow, 16> kMimeTypes = {{
    {"png", "image/png"},
    {"gif", "image/gif"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"ogg", "audio/ogg"},
    {"mp3", "audio/mpeg"},
    {"wav", "audio/wav"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"css", "text/css"},
    {"js", "application/javascript"},
    {"json", "application/json"},
    {"txt", "text/plain"},
}};

std::string_view FileNameOf(std::string_view path) {
  // Only '/' counts as a separator; a path without one is returned whole.
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

TSeconds ModificationTime(const struct stat& info) {
  // Only whole seconds are kept; the nanosecond part of the modification time is dropped.
  return TSeconds(std::chrono::seconds(info.st_mtim.tv_sec));
}

TSeconds Now() {
  return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace

// FStream is declared before FMem, so it is filled first and FMem can point into it. An empty
// owned vector, as for a resource or an empty file, leaves FMem on the span passed in.
TMemFile::TMemFile(std::span<const uint8_t> mem, std::vector<uint8_t> owned, std::string name,
                   std::string mime, TSeconds date, std::string source)
    : FStream(std::move(owned)),
      FMem(FStream.empty() ? mem : std::span<const uint8_t>(FStream)),
      FCrc(CRC32(std::string_view(reinterpret_cast<const char*>(FMem.data()), FMem.size()))),
      FDate(date),
      FMime(std::move(mime)),
      FName(std::move(name)),
      FSource(std::move(source)) {}

TMemFilePtr TMemFile::FromResource(std::string_view resource, std::string name, std::string mime,
                                   TSeconds date) {
  std::span<const uint8_t> bytes = FindResource(resource);
  // A null data pointer means no resource has that name; a resource that is found but empty still
  // gets an object.
  if (bytes.data() == nullptr) return nullptr;
  if (mime.empty()) mime = kOctetStream;
  return std::make_shared<const TMemFile>(bytes, std::vector<uint8_t>(), std::move(name),
                                          std::move(mime), date, "Resource");
}

TErrorText TMemFile::FromFile(const std::string& path, std::string name, std::string mime,
                              TMemFilePtr& file) {
  file.reset();
  struct stat info {};
  // S_ISREG turns away directories and other non-regular entries with the same not-found text.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "File not found: " + path;
  // The size is checked from stat before anything is read, so an oversized file is never loaded.
  if (info.st_size > INT32_MAX) return "File too large: " + path;
  std::ifstream in(path, std::ios::binary);
  if (!in) return "Cannot open file: " + path;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // bad() marks a read error; reaching the end of the file sets eof and fail, not bad.
  if (in.bad()) return "Cannot read file: " + path;
  if (name.empty()) name = std::string(FileNameOf(path));
  if (mime.empty()) mime = MimeOfFileName(path);
  file = std::make_shared<const TMemFile>(std::span<const uint8_t>(), std::move(bytes),
                                          std::move(name), std::move(mime), ModificationTime(info),
                                          "File");
  return {};
}

std::string MimeOfFileName(std::string_view fileName) {
  std::string_view name = FileNameOf(fileName);
  // The last dot in the name after the folder decides. For example, "x.tar.gz" gives "gz", which
  // is unknown and so maps to octet-stream, while "dir.v2/readme" has no dot in its name at all.
  size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return kOctetStream;
  std::string_view extension = name.substr(dot + 1);
  for (const TMimeRow& row : kMimeTypes) {
    if (SameText(extension, row.Extension)) return row.Mime;
  }
  return kOctetStream;
}

TSeconds ProgramFileTime() {
  struct stat info {};
  std::string path = ExecutablePath();
  // An empty executable path and a failed stat both fall back to the current time.
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return Now();
  return ModificationTime(info);
}

}  // namespace q7
