/*
 * Formats the status figures as display text and as the JSON records of the control link, and
 * measures whole seconds between two dates by converting both to epoch seconds. Each record is
 * assembled as a TPacket with its Command field first and then turned into JSON by JSONObject.
 */
#include "panel/StatusRecord.h"

#include <cstdio>
#include <ctime>

#include "core/Json.h"
#include "core/Packet.h"
#include "core/Version.h"

namespace q7 {
namespace {

std::string Counted(int64_t count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

int64_t EpochSeconds(const TDateTime& t) {
  std::tm tm{};
  tm.tm_year = t.Year - 1900;
  tm.tm_mon = t.Month - 1;
  tm.tm_mday = t.Day;
  tm.tm_hour = t.Hour;
  tm.tm_min = t.Minute;
  tm.tm_sec = t.Second;
  // timegm reads the fields as UTC and normalises them, so the start and now compare on one scale.
  return static_cast<int64_t>(timegm(&tm));
}

}  // namespace

std::string UpTimeText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds / 3600 % 24;
  const int64_t minutes = seconds / 60 % 60;
  // 90061 seconds give 1 day, 25 % 24 = 1 hr and 1501 % 60 = 1 min: "1 day  1 hr  1 min"; a
  // negative input prints "0 days  0 hrs  0 mins".
  return Counted(days, "day") + "  " + Counted(hours, "hr") + "  " + Counted(minutes, "min");
}

int64_t SecondsSince(const TDateTime& utcStart, const TDateTime& utcNow) {
  if (utcStart.IsEmpty()) return 0;
  const int64_t seconds = EpochSeconds(utcNow) - EpochSeconds(utcStart);
  return seconds > 0 ? seconds : 0;
}

std::string PercentText(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", percent);
  return text;
}

std::string StatusRecordJSON(const TServerStatus& status) {
  TPacket packet;
  packet.AddQuoted("Command", "Status");
  packet.AddQuoted("Running", status.Running ? "Yes" : "No");
  packet.Add("Memory", status.MemoryKB);
  packet.Add("Threads", status.Threads);
  packet.Add("CPU", PercentText(status.CPUPercent));
  packet.AddQuoted("UpTime", status.UpTime);
  return JSONObject(packet);
}

std::string DebugAnswerJSON(const std::string& report) {
  // A build with 8-byte pointers reports 8 * 8 = 64 here.
  const std::string head = std::string("Quillon 7 ") + kVersionText + " " +
                           std::to_string(sizeof(void*) * 8) + "\r\n";
  TPacket packet;
  packet.AddQuoted("Command", "Debug");
  packet.AddQuoted("Report", head + report);
  return JSONObject(packet);
}

}  // namespace q7
