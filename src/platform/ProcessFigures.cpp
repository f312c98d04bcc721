/*
 * Reads memory, thread and CPU-time figures from a process's /proc status and stat files, free
 * disk space from statvfs, and raises the open-files limit; TCpuSampler turns two CPU-time
 * readings, taken a wall-clock interval apart, into a percentage.
 */
#include "platform/ProcessFigures.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace q7 {

TProcessFigures ReadProcessFigures(int pid) {
  TProcessFigures f;
  // pid 0 reads the calling process through /proc/self.
  std::string dir = pid == 0 ? "/proc/self/" : "/proc/" + std::to_string(pid) + "/";
  std::ifstream status(dir + "status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    // Lines that are missing leave the figures at 0.
    if (key == "VmRSS:") in >> f.ResidentKB;
    if (key == "Threads:") in >> f.Threads;
  }
  // /proc/PID/stat: the command may hold blanks and parentheses, so fields
  // are counted from the last ')'.
  std::ifstream stat(dir + "stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close != std::string::npos) {
    // close + 2 skips the ')' and the blank after it, so the first field read is field 3; fields
    // 14 and 15 are user and system time in clock ticks.
    std::istringstream in(text.substr(close + 2));
    std::string field;
    uint64_t utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    long hz = sysconf(_SC_CLK_TCK);
    // Ticks become milliseconds: at 100 ticks per second, 250 ticks give 2500 ms.
    if (hz > 0) f.CpuTimeMs = (utime + stime) * 1000 / static_cast<uint64_t>(hz);
  }
  return f;
}

uint64_t FreeDiskBytes(const std::string& path) {
  struct statvfs s {};
  if (statvfs(path.c_str(), &s) != 0) return 0;
  // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
  return static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
}

uint64_t RaiseFileLimit() {
  rlimit lim{};
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return 0;
  // Without privilege only the soft limit can rise, and only up to the hard limit; the limit is
  // read again so the return value is what took effect, even when setrlimit failed.
  if (lim.rlim_cur < lim.rlim_max) {
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);
    getrlimit(RLIMIT_NOFILE, &lim);
  }
  return lim.rlim_cur;
}

double TCpuSampler::Sample() {
  uint64_t cpu = ReadProcessFigures().CpuTimeMs;
  uint64_t wall = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count());
  double percent = 0;
  // The first call only records a baseline; afterwards 50 ms of CPU over 200 ms of wall time gives
  // 25, and several busy threads can give more than 100.
  if (FLastWallMs != 0 && wall > FLastWallMs) {
    // Percentages are status figures only; money never passes through here.
    percent = 100.0 * static_cast<double>(cpu - FLastCpuMs) / static_cast<double>(wall - FLastWallMs);
  }
  FLastCpuMs = cpu;
  FLastWallMs = wall;
  return percent;
}

}  // namespace q7
