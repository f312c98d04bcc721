#include "service/TimerSchedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace q7 {
namespace {

constexpr uint32_t kStart = 5000;

// Rounds once a second from `first` to `last` seconds after the start; the
// local time is `local` shifted by the same seconds.
struct TRun {
  std::vector<uint32_t> Traffic, Minute, Maintenance, Sweeps, Listing;  // seconds after the start
};

TDateTime At(int year, int month, int day, int hour, int minute, int second) {
  return TDateTime{year, month, day, hour, minute, second};
}

TDateTime Plus(const TDateTime& t, int64_t seconds) {
  int64_t s = t.Hour * 3600 + t.Minute * 60 + t.Second + seconds;
  TDateTime out = AddDays(t, static_cast<int>(s / 86400));
  s %= 86400;
  out.Hour = static_cast<int>(s / 3600);
  out.Minute = static_cast<int>(s / 60 % 60);
  out.Second = static_cast<int>(s % 60);
  return out;
}

TRun RunSeconds(TTimerSchedule& schedule, const TDateTime& startLocal, uint32_t seconds,
                TDateTime& lastMaintenance, const std::function<int64_t(uint32_t)>& traffic) {
  TRun run;
  for (uint32_t s = 1; s <= seconds; ++s) {
    const TTimerDue due = schedule.Round(kStart + s * 1000, Plus(startLocal, s), traffic(s),
                                         lastMaintenance);
    if (due.Traffic) run.Traffic.push_back(s);
    if (due.MinuteCheck) run.Minute.push_back(s);
    if (due.Maintenance) run.Maintenance.push_back(s);
    if (due.Sweeps) run.Sweeps.push_back(s);
    if (due.Listing) run.Listing.push_back(s);
  }
  return run;
}

using Seconds = std::vector<uint32_t>;

TEST(TimerScheduleTest, FixedCadencesCountFromTheStart) {
  const TDateTime start = At(2024, 3, 9, 12, 0, 0);
  TDateTime last = {2024, 3, 9};
  TTimerSchedule schedule(kStart, 0);
  TRun run = RunSeconds(schedule, start, 400, last, [](uint32_t) { return 0; });
  EXPECT_EQ(run.Sweeps, (Seconds{60, 120, 180, 240, 300, 360}));
  EXPECT_EQ(run.Listing, (Seconds{180, 360}));
  EXPECT_TRUE(run.Traffic.empty());  // TrafficInterval 0
  // The first 10-second check always counts as a new minute; later ones
  // only when the minute of the local time has changed.
  EXPECT_EQ(run.Minute, (Seconds{10, 60, 120, 180, 240, 300, 360}));
  EXPECT_TRUE(run.Maintenance.empty());  // not on the day the server started
}

TEST(TimerScheduleTest, TrafficIntervalFollowsItsSetting) {
  struct TCase {
    const char* Name;
    int64_t AtStart;
    std::function<int64_t(uint32_t)> Setting;
    Seconds Expected;
  };
  const TCase cases[] = {
      {"every 60 s", 60, [](uint32_t) { return 60; }, {60, 120, 180}},
      {"off", 0, [](uint32_t) { return 0; }, {}},
      // Changed from 60 to 30 at second 50: the interval restarts there.
      {"60 then 30", 60, [](uint32_t s) { return s < 50 ? 60 : 30; }, {80, 110, 140, 170}},
      // Switched off for a while: it counts afresh when it comes back.
      {"off and on", 60, [](uint32_t s) { return s >= 30 && s < 100 ? 0 : 60; }, {160}},
  };
  for (const TCase& c : cases) {
    TDateTime last = {2024, 3, 9};
    TTimerSchedule schedule(kStart, c.AtStart);
    EXPECT_EQ(RunSeconds(schedule, At(2024, 3, 9, 12, 0, 0), 180, last, c.Setting).Traffic,
              c.Expected)
        << c.Name;
  }
}

TEST(TimerScheduleTest, MaintenanceRunsOnceADayAtTheFirstNewMinuteAfterMidnight) {
  // Started at 23:58:05 on 9 March: the 10-second checks fall on :15, :25 ...
  const TDateTime start = At(2024, 3, 9, 23, 58, 5);
  TDateTime last = {2024, 3, 9};
  TTimerSchedule schedule(kStart, 0);
  TRun run = RunSeconds(schedule, start, 3 * 86400, last, [](uint32_t) { return 0; });
  // 00:00:05 is the first check of 10 March (120 s after the start), then
  // one a day.
  EXPECT_EQ(run.Maintenance, (Seconds{120, 120 + 86400, 120 + 2 * 86400}));
  EXPECT_EQ(last, (TDateTime{2024, 3, 12}));
  EXPECT_EQ(run.Minute.size(), 3u * 1440 + 1);  // every minute once, plus the first check
}

TEST(TimerScheduleTest, ALateRoundIsCaughtUpByTheFollowingOnes) {
  TDateTime last = {2024, 3, 9};
  TTimerSchedule schedule(kStart, 60);
  const TDateTime local = At(2024, 3, 9, 12, 0, 0);
  // The machine stalled for five minutes: each following round catches up
  // one step, and no step is lost.
  int sweeps = 0, traffic = 0;
  for (uint32_t round = 0; round < 10; ++round) {
    const TTimerDue due = schedule.Round(kStart + 300000 + round * 1000, local, 60, last);
    sweeps += due.Sweeps;
    traffic += due.Traffic;
  }
  EXPECT_EQ(sweeps, 5);
  EXPECT_EQ(traffic, 5);
}

TEST(TimerScheduleTest, TheTickMayWrap) {
  TDateTime last = {2024, 3, 9};
  const uint32_t start = 0xFFFFFFFFu - 30000;
  TTimerSchedule schedule(start, 0);
  int sweeps = 0;
  for (uint32_t s = 1; s <= 120; ++s)
    sweeps += schedule.Round(start + s * 1000, At(2024, 3, 9, 12, 0, 0), 0, last).Sweeps;
  EXPECT_EQ(sweeps, 2);
}

}  // namespace
}  // namespace q7
