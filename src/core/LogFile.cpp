#include "core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace q7 {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string ErrnoText(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " +
         std::error_code(error, std::generic_category()).message();
}

int32_t CountCR(std::string_view text) {
  return static_cast<int32_t>(std::count(text.begin(), text.end(), '\r'));
}

// Lines (CR characters) of an existing file. Only the bytes present when it
// is opened are read, so a device or a file growing meanwhile cannot stall us.
int32_t CountFileLines(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  int32_t lines = 0;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buf[65536];
    off_t left = st.st_size;
    while (left > 0) {
      ssize_t n = ::read(fd, buf, static_cast<size_t>(std::min<off_t>(left, sizeof buf)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      lines += CountCR(std::string_view(buf, static_cast<size_t>(n)));
      left -= n;
    }
  }
  ::close(fd);
  return lines;
}

}  // namespace

TLogFile::TLogFile(std::filesystem::path folder, std::string prefix, bool countLines)
    : FFolder(std::move(folder)), FPrefix(std::move(prefix)), FCountLines(countLines) {}

TLogFile::~TLogFile() {
  CloseHandle();
}

std::string TLogFile::FileName(std::string_view date) const {
  std::string name = FPrefix;
  name.append(date);
  name.append(".txt");
  return name;
}

TErrorText TLogFile::Append(std::string_view date, std::string_view line) {
  std::string name = FileName(date);
  TErrorText error;
  if (name != FName) {
    // The previous file (yesterday's, as a rule) gets its own lines before
    // the handle moves on; what it refuses goes to the new file rather than
    // being lost.
    if (FHandle >= 0) {
      (void)Flush();
      CloseHandle();
    }
    FName = std::move(name);
    error = Open();
  } else if (FHandle < 0) {
    error = Open();
  }
  FBuffer.append(line);
  FBuffer.append("\r\n");
  if (FCountLines) ++FLineCount;
  return error;
}

TErrorText TLogFile::Flush() {
  if (FBuffer.empty()) return {};
  if (FHandle >= 0) {
    // A file removed while open would swallow every later line: start a new one.
    struct stat st {};
    if (::fstat(FHandle, &st) == 0 && st.st_nlink == 0) CloseHandle();
  }
  if (FHandle < 0) {
    if (FName.empty()) return {};
    Q7_TRY(Open());
  }
  size_t done = 0;
  TErrorText error;
  while (done < FBuffer.size()) {
    ssize_t n = ::write(FHandle, FBuffer.data() + done, FBuffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = ErrnoText("cannot write", FFolder / FName, errno);
      break;
    }
    if (n == 0) {
      error = ErrnoText("cannot write", FFolder / FName, ENOSPC);
      break;
    }
    done += static_cast<size_t>(n);
  }
  FBuffer.erase(0, done);
  return error;
}

TErrorText TLogFile::Close() {
  TErrorText error = Flush();
  CloseHandle();
  return error;
}

TErrorText TLogFile::Open() {
  std::filesystem::path path = FFolder / FName;
  std::error_code ec;
  std::filesystem::create_directories(FFolder, ec);  // an open failure below says why
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    if (FCountLines) FLineCount = CountCR(FBuffer);
    return ErrnoText("cannot open", path, error);
  }
  FHandle = fd;
  if (created) {
    ssize_t n = ::write(fd, kByteOrderMark.data(), kByteOrderMark.size());
    size_t written = n > 0 ? static_cast<size_t>(n) : 0;
    // The mark must still lead the file: queue what did not go out.
    if (written < kByteOrderMark.size()) FBuffer.insert(0, kByteOrderMark.substr(written));
  }
  if (FCountLines) FLineCount = (created ? 0 : CountFileLines(path)) + CountCR(FBuffer);
  return {};
}

void TLogFile::CloseHandle() {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
}

}  // namespace q7
