#pragma once
// The bytes the listeners move, read for two readers that must not steal
// from each other: the traffic line of the event log (bytes since its last
// line) and the metrics endpoint (bytes since the process started). Every
// reading drains the listeners' counters into both sums.
//
// Lock order: FLock is a leaf.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Mutex.h"

namespace q7 {

struct TTraffic {
  uint64_t In = 0;
  uint64_t Out = 0;
};

// Takes the listeners' counts since the last take, leaving them at 0.
using TTakeTraffic = std::function<TTraffic()>;

class TTrafficMeter {
 public:
  explicit TTrafficMeter(TTakeTraffic take) : FTake(std::move(take)) {}

  // The bytes since the last traffic line; starts the next line at 0. Any thread.
  TTraffic TakeLine();
  // The bytes since the meter was made. Any thread.
  TTraffic Totals();
  // The game server stops: the next traffic line counts from now. Any thread.
  void ResetLine();

 private:
  void CollectLocked() REQUIRES(FLock);

  const TTakeTraffic FTake;
  TMutex FLock;
  TTraffic FLine GUARDED_BY(FLock);
  TTraffic FTotals GUARDED_BY(FLock);
};

// The traffic event line: "Traffic - Seconds: 600, Bytes in: 10, Bytes out:
// 20, Total: 30, Threads: 12, CPU: 0.5%, Memory: 20480 kb".
std::string TrafficLineText(const std::string& seconds, const TTraffic& traffic, int threads,
                            double cpuPercent, uint64_t memoryKB);

}  // namespace q7
