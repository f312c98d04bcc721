/*
 * Drains the listeners' byte counters under one lock into a per-line sum and a running total, so
 * TakeLine, Totals and ResetLine each count traffic taken by any of them; also formats the traffic
 * line.
 */
#include "service/TrafficMeter.h"

#include <cstdio>

namespace q7 {

void TTrafficMeter::CollectLocked() {
  // Without a take function both sums stay at 0.
  if (!FTake) return;
  const TTraffic taken = FTake();
  FLine.In += taken.In;
  FLine.Out += taken.Out;
  FTotals.In += taken.In;
  FTotals.Out += taken.Out;
}

TTraffic TTrafficMeter::TakeLine() {
  TLock lock(FLock);
  CollectLocked();
  const TTraffic line = FLine;
  FLine = {};
  return line;
}

TTraffic TTrafficMeter::Totals() {
  TLock lock(FLock);
  CollectLocked();
  return FTotals;
}

void TTrafficMeter::ResetLine() {
  TLock lock(FLock);
  CollectLocked();
  FLine = {};
}

std::string TrafficLineText(const std::string& seconds, const TTraffic& traffic, int threads,
                            double cpuPercent, uint64_t memoryKB) {
  char cpu[32];
  // The CPU figure always shows one decimal: 0.46 becomes "0.5".
  std::snprintf(cpu, sizeof cpu, "%.1f", cpuPercent);
  return "Traffic - Seconds: " + seconds + ", Bytes in: " + std::to_string(traffic.In) +
         ", Bytes out: " + std::to_string(traffic.Out) +
         ", Total: " + std::to_string(traffic.In + traffic.Out) +
         ", Threads: " + std::to_string(threads) + ", CPU: " + cpu + "%" +
         ", Memory: " + std::to_string(memoryKB) + " kb";
}

}  // namespace q7
