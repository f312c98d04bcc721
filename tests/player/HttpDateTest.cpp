// HTTP dates: the form the server writes and the three forms browsers send.
#include <gtest/gtest.h>

#include "player/HttpDate.h"

namespace q7 {
namespace {

constexpr int64_t k1994 = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT

// Builds a time point from whole seconds since 1970.
TSeconds At(int64_t seconds) {
  return TSeconds(std::chrono::seconds(seconds));
}

TEST(HttpDate, WritesImfFixdate) {
  EXPECT_EQ(HttpDateText(At(k1994)), "Sun, 06 Nov 1994 08:49:37 GMT");
  // The epoch and a leap day both print correctly.
  EXPECT_EQ(HttpDateText(At(0)), "Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(HttpDateText(At(951782400)), "Tue, 29 Feb 2000 00:00:00 GMT");
}

TEST(HttpDate, ReadsEveryFormClientsSend) {
  struct TCase {
    const char* Text;
    int64_t Seconds;
  };
  // The rows cover surrounding whitespace, lower-case names, the dashed form with a full weekday
  // and two-digit year, and the form with a space-padded day and the year last. The two-digit year
  // 30 must give a time after 1970, so it is not read as 1930.
  const TCase cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", k1994},
      {"  Sun, 06 Nov 1994 08:49:37 GMT  ", k1994},
      {"sun, 06 nov 1994 08:49:37 gmt", k1994},
      {"Sunday, 06-Nov-94 08:49:37 GMT", k1994},
      {"Sun Nov  6 08:49:37 1994", k1994},
      {"Tue, 29 Feb 2000 00:00:00 GMT", 951782400},
      {"Tuesday, 01-Jan-30 00:00:00 GMT", 1893456000},
  };
  for (const TCase& c : cases) {
    std::optional<TSeconds> read = ParseHttpDate(c.Text);
    ASSERT_TRUE(read.has_value()) << c.Text;
    EXPECT_EQ(read->time_since_epoch().count(), c.Seconds) << c.Text;
  }
}

TEST(HttpDate, RefusesWhatIsNoDate) {
  // Refused: other zones, impossible days, hour 24, a one-digit hour, years before 1970, and a
  // four-digit year in the dashed form.
  for (const char* text :
       {"", "yesterday", "Sun, 06 Nov 1994 08:49:37 CET", "Sun, 31 Feb 1994 08:49:37 GMT",
        "Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 1994 8:49:37 GMT", "Sun, 06 Nov 1969 08:49:37 GMT",
        "Sun, xx Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-1994 08:49:37 GMT"}) {
    EXPECT_FALSE(ParseHttpDate(text).has_value()) << text;
  }
}

TEST(HttpDate, RoundTripsAcrossYears) {
  // Each step is 97 days plus 3671 seconds, so the round trip also covers shifting times of day,
  // not only midnights.
  for (int64_t seconds = 0; seconds < 4102444800; seconds += 86400 * 97 + 3671) {
    std::optional<TSeconds> read = ParseHttpDate(HttpDateText(At(seconds)));
    ASSERT_TRUE(read.has_value()) << seconds;
    EXPECT_EQ(read->time_since_epoch().count(), seconds);
  }
}

}  // namespace
}  // namespace q7
