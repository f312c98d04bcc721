/*
 * Decides for each timer round which periodic jobs are due by comparing a wrapping millisecond
 * tick with one mark per cadence. Round asks the traffic mark first, then the 10-second mark gated
 * by a new local minute, then the minute mark and the three-minute mark. On a new local date, the
 * minute check also claims the daily maintenance by writing today's date into the caller's
 * lastMaintenance.
 */
#include "service/TimerSchedule.h"

namespace q7 {
namespace {

constexpr uint32_t kTenSeconds = 10000;
constexpr uint32_t kMinute = 60000;
constexpr uint32_t kListing = 180000;

// True when more than `step` - 1 ms have passed since `mark`; the mark then
// advances by one step (not to the tick), so a late round is caught up.
bool StepDue(uint32_t tick, uint32_t& mark, uint32_t step) {
  // Unsigned subtraction keeps the elapsed time right across the 32-bit wrap: mark 0xFFFFFF00 and
  // tick 0x100 give 0x200 ms.
  if (tick - mark < step) return false;
  mark += step;
  return true;
}

}  // namespace

bool TIntervalMark::Due(uint32_t tick, int64_t intervalMs) {
  // A changed interval counts from this tick, so switching from 600 s to 60 s fires 60 s after the
  // round that sees it, not at once.
  if (intervalMs != FInterval) {
    FInterval = intervalMs;
    FMark = tick;
  }
  if (FInterval <= 0) return false;
  if (static_cast<int64_t>(tick - FMark) < FInterval) return false;
  FMark += static_cast<uint32_t>(FInterval);
  return true;
}

bool SameDate(const TDateTime& a, const TDateTime& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

TTimerSchedule::TTimerSchedule(uint32_t startTick, int64_t trafficSeconds)
    : FTraffic(startTick, trafficSeconds * 1000),
      FTenSecondMark(startTick),
      FMinuteMark(startTick),
      FListingMark(startTick) {}

TTimerDue TTimerSchedule::Round(uint32_t tick, const TDateTime& local, int64_t trafficSeconds,
                                TDateTime& lastMaintenance) {
  TTimerDue due;
  due.Traffic = FTraffic.Due(tick, trafficSeconds * 1000);
  // The step is taken even when the minute is unchanged, and the minute is compared only when a
  // step is due.
  if (StepDue(tick, FTenSecondMark, kTenSeconds) && local.Minute != FLastMinute) {
    FLastMinute = local.Minute;
    due.MinuteCheck = true;
    if (!SameDate(local, lastMaintenance)) {
      due.Maintenance = true;
      // Only the date fields are kept, so SameDate matches for the rest of that day.
      lastMaintenance = TDateTime{local.Year, local.Month, local.Day};
    }
  }
  due.Sweeps = StepDue(tick, FMinuteMark, kMinute);
  due.Listing = StepDue(tick, FListingMark, kListing);
  return due;
}

}  // namespace q7
