/*
 * Tests the status-record helpers: up-time wording with singular and plural units and two spaces
 * between parts, seconds between two dates clamped at zero, and the JSON for the Status and Debug
 * answers with their fixed key order.
 */
#include "panel/StatusRecord.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(StatusRecordTest, UpTimeWords) {
  struct TCase {
    int64_t Seconds;
    const char* Text;
  };
  // Leftover seconds are dropped, so 3 days 23:59:59 prints 59 mins, and a negative count prints
  // as all zeros.
  const TCase cases[] = {
      {0, "0 days  0 hrs  0 mins"},
      {120, "0 days  0 hrs  2 mins"},
      {86400 + 3600 + 60, "1 day  1 hr  1 min"},
      {86400 + 2 * 3600 + 60, "1 day  2 hrs  1 min"},
      {3 * 86400 + 23 * 3600 + 59 * 60 + 59, "3 days  23 hrs  59 mins"},
      {-5, "0 days  0 hrs  0 mins"},
  };
  for (const TCase& c : cases) EXPECT_EQ(UpTimeText(c.Seconds), c.Text) << c.Seconds;
}

TEST(StatusRecordTest, SecondsSinceTheStart) {
  EXPECT_EQ(SecondsSince({2024, 3, 9, 23, 59, 0}, {2024, 3, 10, 0, 1, 30}), 150);
  EXPECT_EQ(SecondsSince({2024, 3, 10, 0, 1, 30}, {2024, 3, 9, 23, 59, 0}), 0);  // set back
  // An empty start date also yields 0 seconds.
  EXPECT_EQ(SecondsSince({}, {2024, 3, 9, 23, 59, 0}), 0);
}

TEST(StatusRecordTest, TheStatusRecordInItsOrder) {
  TServerStatus status;
  status.Running = true;
  status.MemoryKB = 20480;
  status.Threads = 12;
  // The expected 0.5 shows that CPU keeps one decimal; a default status prints 0.0.
  status.CPUPercent = 0.54;
  status.UpTime = "0 days  0 hrs  2 mins";
  EXPECT_EQ(StatusRecordJSON(status),
            R"({"Command":"Status","Running":"Yes","Memory":20480,"Threads":12,"CPU":0.5,)"
            R"("UpTime":"0 days  0 hrs  2 mins"})");
  EXPECT_EQ(StatusRecordJSON(TServerStatus()),
            R"({"Command":"Status","Running":"No","Memory":0,"Threads":0,"CPU":0.0,"UpTime":""})");
}

TEST(StatusRecordTest, TheDebugAnswerHeadsItsReport) {
  // The pointer width in bits, for example 64, follows the version in the report's heading.
  const std::string bits = std::to_string(sizeof(void*) * 8);
  EXPECT_EQ(DebugAnswerJSON("Threads: 3\r\n"),
            R"({"Command":"Debug","Report":"Quillon 7 7.30 )" + bits + R"(\r\nThreads: 3\r\n"})");
}

}  // namespace
}  // namespace q7
