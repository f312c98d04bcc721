/*
 * Converts between clock instants and calendar fields with the C time functions, writes and reads
 * the fixed-width wire texts, and formats short durations. Local conversions depend on the process
 * time zone through localtime_r and mktime. AddDays works on the calendar alone and never consults
 * a zone. Bad input comes back as the empty TDateTime or a zero-filled text rather than as an
 * error.
 */
#include "core/DateTime.h"

#include <cstdio>
#include <ctime>

#include "platform/Clock.h"

namespace q7 {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12; IsValidDate tests the month before it calls this.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool IsValidDate(const TDateTime& t) {
  // Millisecond is not checked here.
  return t.Year >= 1 && t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
         t.Day <= DaysInMonth(t.Year, t.Month) && t.Hour >= 0 && t.Hour <= 23 && t.Minute >= 0 &&
         t.Minute <= 59 && t.Second >= 0 && t.Second <= 59;
}

TDateTime FromTm(const std::tm& tm, int ms) {
  return TDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min,         tm.tm_sec,     ms};
}

TDateTime Convert(std::chrono::system_clock::time_point t, bool local) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  // Floor division for instants before the epoch: ms -1 gives secs -1 and milli 999, not secs 0
  // and milli -1.
  std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  int milli = static_cast<int>(ms - static_cast<int64_t>(secs) * 1000);
  std::tm tm{};
  // A failed conversion gives the empty date.
  if (local ? !localtime_r(&secs, &tm) : !gmtime_r(&secs, &tm)) return TDateTime{};
  return FromTm(tm, milli);
}

// Reads `len` digits at 1-based position `pos`; 0 when missing or not a number.
int Field(std::string_view text, size_t pos, size_t len) {
  // pos is 1-based; text too short to hold the whole field gives 0.
  if (text.size() < pos - 1 + len) return 0;
  int v = 0;
  for (size_t i = pos - 1; i < pos - 1 + len; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

TDateTime ToLocal(std::chrono::system_clock::time_point t) { return Convert(t, true); }
TDateTime ToUTC(std::chrono::system_clock::time_point t) { return Convert(t, false); }
TDateTime LocalNow() { return ToLocal(Clock().Now()); }
TDateTime UTCNow() { return ToUTC(Clock().Now()); }

bool LocalToInstant(const TDateTime& local, std::chrono::system_clock::time_point& out) {
  if (!IsValidDate(local)) return false;
  std::tm tm{};
  tm.tm_year = local.Year - 1900;
  tm.tm_mon = local.Month - 1;
  tm.tm_mday = local.Day;
  tm.tm_hour = local.Hour;
  tm.tm_min = local.Minute;
  tm.tm_sec = local.Second;
  tm.tm_isdst = -1;  // the zone offset in force at that moment
  std::time_t secs = mktime(&tm);
  // -1 is also mktime's error result; it is accepted as an instant only for a 1969 date.
  if (secs == static_cast<std::time_t>(-1) && local.Year != 1969) return false;
  // Milliseconds are added after mktime, because std::tm has no field for them.
  out = std::chrono::system_clock::from_time_t(secs) + std::chrono::milliseconds(local.Millisecond);
  return true;
}

TDateTime AddDays(const TDateTime& t, int days) {
  // Civil-from-days arithmetic keeps this free of time zones and DST jumps.
  auto ymd = std::chrono::year_month_day{std::chrono::year{t.Year},
                                         std::chrono::month{static_cast<unsigned>(t.Month)},
                                         std::chrono::day{static_cast<unsigned>(t.Day)}};
  // Impossible fields return t unchanged; the clock fields are always copied as they are.
  if (!ymd.ok()) return t;
  auto moved = std::chrono::year_month_day{std::chrono::sys_days{ymd} + std::chrono::days{days}};
  TDateTime r = t;
  r.Year = static_cast<int>(moved.year());
  r.Month = static_cast<int>(static_cast<unsigned>(moved.month()));
  r.Day = static_cast<int>(static_cast<unsigned>(moved.day()));
  return r;
}

std::string DateTimeToText(int n, const TDateTime& t) {
  char buf[32];
  // % cuts each field to its width, so for non-negative fields the text is exactly 23 characters.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.Year % 10000,
                t.Month % 100, t.Day % 100, t.Hour % 100, t.Minute % 100, t.Second % 100,
                t.Millisecond % 1000);
  std::string s(buf, 23);
  if (n < 0) n = 0;
  // n is clamped to 0..23, so n = 16 gives yyyy-mm-dd hh:nn.
  if (n < 23) s.resize(static_cast<size_t>(n));
  return s;
}

TDateTime TextToDateTime(std::string_view text) {
  TDateTime t{Field(text, 1, 4), Field(text, 6, 2),  Field(text, 9, 2), Field(text, 12, 2),
              Field(text, 15, 2), Field(text, 18, 2), 0};
  // Milliseconds always come back as 0, and the all-zero result also fails the test and stays
  // empty.
  return IsValidDate(t) ? t : TDateTime{};
}

std::string LocalToUTCText(std::string_view text, int n) {
  static const std::string kEmpty = "0000-00-00 00:00:00";
  std::chrono::system_clock::time_point instant;
  TDateTime local = TextToDateTime(text);
  if (local.IsEmpty() || !LocalToInstant(local, instant)) {
    // On failure the result is n characters of the zero text, but never more than its 19.
    return kEmpty.substr(0, static_cast<size_t>(n < 0 ? 0 : n));
  }
  return DateTimeToText(n, ToUTC(instant));
}

bool IsDateTimeText(std::string_view text) {
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
    return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  int month = Field(text, 6, 2), day = Field(text, 9, 2);
  int hour = Field(text, 12, 2), minute = Field(text, 15, 2);
  // Only upper bounds are checked: a day up to 31 passes in any month, and the all-zero text
  // passes too.
  return month <= 12 && day <= 31 && hour <= 23 && minute <= 59;
}

std::string SecondsToClock(int64_t seconds) {
  char buf[40];
  // Minutes truncate toward zero and the seconds part is written without a sign, so -75 gives
  // -1:15.
  std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60 < 0 ? -(seconds % 60) : seconds % 60));
  return buf;
}

std::string MillisecondsToSeconds(int64_t ms) {
  char buf[40];
  bool negative = ms < 0;
  // The unsigned magnitude avoids overflow at the most negative value; -5 gives -0.005.
  uint64_t v = negative ? 0 - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
  std::snprintf(buf, sizeof buf, "%s%llu.%03llu", negative ? "-" : "",
                static_cast<unsigned long long>(v / 1000), static_cast<unsigned long long>(v % 1000));
  return buf;
}

}  // namespace q7
