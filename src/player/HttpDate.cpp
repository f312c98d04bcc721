/*
 * Formats instants as HTTP dates and reads them back, always in UTC. Parsing trims the text and
 * splits it on spaces. The word count and shape pick one of three forms, whose parts fill a
 * std::tm through ReadNumber, ReadClock and MonthIndex. The year is range-checked, then ToInstant
 * rejects fields out of range and days that timegm would move. Formatting goes through gmtime_r
 * and the fixed English day and month names.
 */
#include "player/HttpDate.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/Strings.h"

namespace q7 {
namespace {

constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Returns -1 for an unknown name. ToInstant rejects a negative tm_mon, so a bad month fails the
// parse there rather than at the caller.
int MonthIndex(std::string_view name) {
  for (size_t i = 0; i < kMonths.size(); ++i) {
    if (SameText(name, kMonths[i])) return static_cast<int>(i);
  }
  return -1;
}

// from_chars must consume the whole text, so "6x" fails, and empty text is refused before the
// call.
bool ReadNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// "08:49:37"
bool ReadClock(std::string_view text, std::tm& fields) {
  // Exactly two digits per field at fixed places; "8:49:37" has seven characters and fails.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  return ReadNumber(text.substr(0, 2), fields.tm_hour) &&
         ReadNumber(text.substr(3, 2), fields.tm_min) &&
         ReadNumber(text.substr(6, 2), fields.tm_sec);
}

// Runs of spaces give no empty words, so asctime's padded "Nov  6" becomes "Nov" and "6". Only ' '
// separates words; a tab stays inside a word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<TSeconds> ToInstant(std::tm fields) {
  // The range check comes first because timegm would otherwise accept an hour of 24 and roll it
  // into the next day.
  if (fields.tm_mon < 0 || fields.tm_mday < 1 || fields.tm_mday > 31 || fields.tm_hour > 23 ||
      fields.tm_min > 59 || fields.tm_sec > 59) {
    return std::nullopt;
  }
  std::tm copy = fields;
  // timegm reads the copy as UTC and normalises it in place; the comparison below needs the
  // untouched fields.
  time_t seconds = timegm(&copy);
  // timegm normalises "31 Feb" to March: such a date is not a date.
  if (copy.tm_mday != fields.tm_mday || copy.tm_mon != fields.tm_mon) return std::nullopt;
  // Example: 29 Feb 2021 comes back from timegm as 1 Mar, tm_mon 2 against 1, and is refused,
  // while 29 Feb 2020 passes.
  return TSeconds(std::chrono::seconds(seconds));
}

}  // namespace

std::string HttpDateText(TSeconds instant) {
  // gmtime_r breaks the instant down in UTC, so the text does not depend on the server's local
  // time zone.
  time_t seconds = static_cast<time_t>(instant.time_since_epoch().count());
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  char text[40];
  // A four-digit year gives 29 characters, well within the buffer; snprintf truncates instead of
  // overrunning for wider years.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[fields.tm_wday],
                fields.tm_mday, kMonths[fields.tm_mon], fields.tm_year + 1900, fields.tm_hour,
                fields.tm_min, fields.tm_sec);
  return text;
}

std::optional<TSeconds> ParseHttpDate(std::string_view text) {
  // The form is chosen by the word count alone: six words, four, or five.
  std::vector<std::string_view> words = Words(Trim(text));
  std::tm fields{};
  int year = 0;
  // Only the shape of the day name is checked: four characters ending in a comma. Its value is not
  // compared with the date.
  if (words.size() == 6 && words[0].size() == 4 && words[0][3] == ',') {
    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
    if (!SameText(words[5], "GMT") || !ReadNumber(words[1], fields.tm_mday) ||
        !ReadNumber(words[3], year) || !ReadClock(words[4], fields)) {
      return std::nullopt;
    }
    fields.tm_mon = MonthIndex(words[2]);
  } else if (words.size() == 4 && words[0].ends_with(',')) {
    // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"; two-digit years from 70 on
    // are of the last century.
    std::string_view date = words[1];
    // The date word is fixed at nine characters, such as "06-Nov-94", with dashes at positions 2
    // and 6.
    if (!SameText(words[3], "GMT") || date.size() != 9 || date[2] != '-' || date[6] != '-' ||
        !ReadNumber(date.substr(0, 2), fields.tm_mday) || !ReadNumber(date.substr(7), year) ||
        !ReadClock(words[2], fields)) {
      return std::nullopt;
    }
    fields.tm_mon = MonthIndex(date.substr(3, 3));
    // Example: "94" becomes 1994 and "05" becomes 2005.
    year += year < 70 ? 2000 : 1900;
  } else if (words.size() == 5) {
    // asctime: "Sun Nov  6 08:49:37 1994"
    if (!ReadNumber(words[2], fields.tm_mday) || !ReadClock(words[3], fields) ||
        !ReadNumber(words[4], year)) {
      return std::nullopt;
    }
    // asctime has no zone word; its fields are read as GMT like the other forms, and the day name
    // in words[0] is not read.
    fields.tm_mon = MonthIndex(words[1]);
  } else {
    return std::nullopt;
  }
  // Years before 1970 are refused, so no instant lies before the epoch. The upper bound keeps the
  // year at four digits when it is formatted again.
  if (year < 1970 || year > 9999) return std::nullopt;
  fields.tm_year = year - 1900;
  return ToInstant(fields);
}

}  // namespace q7
