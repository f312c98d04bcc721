#pragma once
// What the game server's timer does in one round, decided from the tick
// count and the local time alone (no thread, no clock of its own), so every
// cadence is tested by feeding it ticks and dates:
//   - the traffic line every `TrafficInterval` seconds (0: never);
//   - every 10 s, when the minute of the local time is new: the tournament
//     minute check, and on the first new minute of a new local date the
//     daily maintenance;
//   - every minute the session and connection sweeps;
//   - every 3 minutes the directory listing.
// Marks advance by fixed steps, so a late round is caught up by the
// following ones. All marks start at the tick the timer started, and the
// last minute seen starts at 60, so the first 10-second check always counts
// as a new minute.
//
// Not locked: the timer thread owns it.
#include <cstdint>

#include "core/DateTime.h"

namespace q7 {

// An interval that a setting may change while the timer runs: a changed
// interval counts afresh from the round that sees it; 0 turns it off.
class TIntervalMark {
 public:
  TIntervalMark(uint32_t startTick, int64_t intervalMs) : FMark(startTick), FInterval(intervalMs) {}
  // True when the interval has passed; the mark then advances by one step.
  bool Due(uint32_t tick, int64_t intervalMs);

 private:
  uint32_t FMark;
  int64_t FInterval;
};

struct TTimerDue {
  bool Traffic = false;
  bool MinuteCheck = false;  // the tournament minute check
  bool Maintenance = false;  // the daily maintenance (after the minute check)
  bool Sweeps = false;       // inactive sessions, then idle connections
  bool Listing = false;      // show the site in the directory
};

class TTimerSchedule {
 public:
  // `trafficSeconds`: the TrafficInterval setting as the timer starts.
  TTimerSchedule(uint32_t startTick, int64_t trafficSeconds);

  // One round at `tick` and local time `local`. `lastMaintenance` is the
  // local date of the last daily maintenance (process-wide); when the
  // maintenance is due it becomes today's date.
  TTimerDue Round(uint32_t tick, const TDateTime& local, int64_t trafficSeconds,
                  TDateTime& lastMaintenance);

 private:
  TIntervalMark FTraffic;
  uint32_t FTenSecondMark;
  uint32_t FMinuteMark;
  uint32_t FListingMark;
  int FLastMinute = 60;
};

// The same calendar day.
bool SameDate(const TDateTime& a, const TDateTime& b);

}  // namespace q7
