#pragma once
// Date-time values and their wire texts ("2024-03-01 18:05:09"). A TDateTime
// holds calendar fields in one time zone (local or UTC, as its maker says);
// the all-zero value is the empty date "0000-00-00 00:00".
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

struct TDateTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;

  bool IsEmpty() const { return Year == 0 && Month == 0 && Day == 0; }
  bool operator==(const TDateTime&) const = default;
};

// Current local time and current UTC time, from the process clock. Any thread.
TDateTime LocalNow();
TDateTime UTCNow();
// Conversions between a clock instant and calendar fields.
TDateTime ToLocal(std::chrono::system_clock::time_point t);
TDateTime ToUTC(std::chrono::system_clock::time_point t);
// The instant of local calendar fields (the zone offset in force then); false
// for an empty or impossible date.
bool LocalToInstant(const TDateTime& local, std::chrono::system_clock::time_point& out);
// Calendar fields moved by whole days (month and year lengths respected).
TDateTime AddDays(const TDateTime& t, int days);

// First n characters of "yyyy-mm-dd hh:nn:ss.zzz" (n = 10, 16, 19 or 23).
std::string DateTimeToText(int n, const TDateTime& t);
// Reads year 1-4, month 6-7, day 9-10, hour 12-13, minute 15-16, second 18-19;
// missing or non-numeric parts are 0; an impossible date gives the empty date.
TDateTime TextToDateTime(std::string_view text);
// A local date-time text converted to UTC and written with n characters.
std::string LocalToUTCText(std::string_view text, int n);
// Exactly the 16-character shape of DateTimeToText(16, ...) with sane fields.
bool IsDateTimeText(std::string_view text);
// 750 -> "12:30", 5 -> "0:05".
std::string SecondsToClock(int64_t seconds);
// 1234 -> "1.234".
std::string MillisecondsToSeconds(int64_t ms);

}  // namespace q7
