#pragma once
// Process and system figures for the status report, the traffic line and the
// API: read from /proc and statvfs.
#include <cstdint>
#include <string>

namespace q7 {

struct TProcessFigures {
  uint64_t ResidentKB = 0;   // resident memory of the process
  int Threads = 0;           // threads of the process
  uint64_t CpuTimeMs = 0;    // user + system time used so far
};

// Figures of this process (pid 0) or another one. Any thread.
TProcessFigures ReadProcessFigures(int pid = 0);

// Free bytes for unprivileged users on the file system holding `path`; 0 when
// unknown. Any thread.
uint64_t FreeDiskBytes(const std::string& path);

// Raises the soft open-files limit to the hard limit; returns the new soft limit.
uint64_t RaiseFileLimit();

// Process CPU percentage between successive calls of one sampler.
class TCpuSampler {
 public:
  // Percentage of one core used since the previous call (0 on the first).
  // Not thread-safe: one owner.
  double Sample();

 private:
  uint64_t FLastCpuMs = 0;
  uint64_t FLastWallMs = 0;
};

}  // namespace q7
