/*
 * Tests the metrics page. MetricsText output must pass a local Prometheus text-format checker and,
 * where it is installed, promtool. Each figure must appear with its exact name, labels and
 * rounding. MetricsAllowed decides which client addresses may read the page, and THandRate turns
 * hand numbers over time into hands a minute. The local checker is also run on broken texts, so a
 * pass from it carries weight.
 */
#include "panel/Metrics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/TempDir.h"

namespace q7 {
namespace {

// Checks text against the Prometheus text exposition format (0.0.4): every
// line a "# HELP", a "# TYPE" or a sample; names and label names well
// formed, label values quoted with their escapes, values numbers; one HELP
// and one TYPE per family, before its samples, and a family's lines
// together; counters named "_total"; no sample twice; a final line end.
// Returns the problems found ("" when none).
std::string FormatProblems(const std::string& text) {
  static const std::regex help(R"(# HELP ([a-zA-Z_:][a-zA-Z0-9_:]*) \S.*)");
  static const std::regex type(R"(# TYPE ([a-zA-Z_:][a-zA-Z0-9_:]*) (counter|gauge|untyped))");
  // A sample is a name, an optional {name="value",...} block and a space, then a number, NaN or a
  // signed Inf. Label values may hold only the escapes \\, \" and \n. Group 2 is the whole label
  // block, so the name plus the label text identifies a series.
  static const std::regex sample(
      R"(([a-zA-Z_:][a-zA-Z0-9_:]*)(\{([a-zA-Z_][a-zA-Z0-9_]*="([^"\\\n]|\\[\\"n])*")(,[a-zA-Z_][a-zA-Z0-9_]*="([^"\\\n]|\\[\\"n])*")*\})? (-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?|NaN|[-+]Inf))");
  // This check runs first and returns on its own: a text without a final newline reports only this
  // one problem.
  if (text.empty() || text.back() != '\n') return "no final line end";
  std::string problems;
  std::map<std::string, std::string> types;
  std::set<std::string> helps, samples, closed;
  std::string current;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Each problem is reported with its line number and the offending line, one per line, so a test
  // failure shows them all.
  auto fail = [&](const std::string& what) {
    problems += "line " + std::to_string(number) + ": " + what + ": " + line + "\n";
  };
  // Keeps track of the family that is open. Moving back to a family already left is a split.
  // Families match by exact name, so a sample's name must equal the name in its TYPE line.
  auto enter = [&](const std::string& family) {
    if (family == current) return;
    if (closed.count(family)) fail("family split");
    if (!current.empty()) closed.insert(current);
    current = family;
  };
  while (std::getline(lines, line)) {
    ++number;
    std::smatch m;
    if (std::regex_match(line, m, help)) {
      enter(m[1]);
      // HELP is optional, but a second HELP for the same family is an error.
      if (!helps.insert(m[1]).second) fail("second HELP");
    } else if (std::regex_match(line, m, type)) {
      enter(m[1]);
      if (types.count(m[1])) fail("second TYPE");
      types[m[1]] = m[2];
      if (m[2] == "counter" && !std::string(m[1]).ends_with("_total")) fail("counter without _total");
    } else if (std::regex_match(line, m, sample)) {
      enter(m[1]);
      // Only the presence of a TYPE line is required before a sample; a HELP line is not.
      if (!types.count(m[1])) fail("sample before its TYPE");
      // The key is the name plus the label text exactly as written, so a sample that repeats both
      // is caught.
      if (!samples.insert(std::string(m[1]) + std::string(m[2])).second) fail("sample twice");
    } else {
      fail("not a metrics line");
    }
  }
  return problems;
}

// These figures exercise rounding and escaping: a hand rate of 42.25, a CPU use of 12.5, rake
// amounts with four decimals and a negative sign, and a queue name containing quotes and a
// backslash.
TMetricsFigures Figures() {
  TMetricsFigures f;
  f.Status.Running = true;
  f.Status.Logins = 3;
  f.Status.FilledSeats = 7;
  f.Status.RunningRing = 2;
  f.Status.MemoryKB = 20480;
  f.Status.Threads = 12;
  f.Status.CPUPercent = 12.5;
  f.Status.UpSeconds = 3725;
  f.Status.HandsPerMinute = 42.25;
  f.Sessions = 5;
  f.Connections = 6;
  f.HandNumber = 1234;
  f.Rake = Amount::FromRaw(123456);
  // The raw amounts are written with four decimals: 123456 becomes 12.3456 and -5 becomes -0.0005.
  f.Rake2 = Amount::FromRaw(-5);
  f.BytesIn = 1000;
  f.BytesOut = 2000;
  f.Queues = {{"callbacks", 4}, {"odd \"name\"\\", 1}};
  return f;
}

TEST(MetricsTest, TheTextFollowsTheExpositionFormat) {
  const std::string text = MetricsText(Figures());
  EXPECT_EQ(FormatProblems(text), "") << text;
  // All-default figures must also produce valid text.
  EXPECT_EQ(FormatProblems(MetricsText(TMetricsFigures())), "");
}

TEST(MetricsTest, TheFormatCheckCatchesBrokenText) {
  // Each text breaks exactly one rule, as its trailing comment names it, and each one must produce
  // some problem report.
  const char* broken[] = {
      "# TYPE a gauge\na 1",                                  // no final line end
      "a 1\n",                                                 // no TYPE
      "# TYPE a counter\na 1\n",                               // counter without _total
      "# TYPE a gauge\na{x=\"1} 2\n",                          // unterminated label
      "# TYPE a gauge\na one\n",                               // not a number
      "# TYPE a gauge\na 1\n# TYPE b gauge\nb 1\na 2\n",       // family split
      "# TYPE a gauge\na{x=\"1\"} 1\na{x=\"1\"} 2\n",          // sample twice
  };
  for (const char* text : broken) EXPECT_NE(FormatProblems(text), "") << text;
}

TEST(MetricsTest, FiguresAreWrittenExactly) {
  const std::string text = MetricsText(Figures());
  // The expected lines fix the conversions: 42.25 hands a minute is shown as 42.2, 20480 KB
  // becomes 20480 × 1024 = 20971520 bytes, 12.5 percent CPU becomes the ratio 0.1250, and the
  // queue name's quotes and backslash are escaped.
  for (const char* line :
       {"quillon7_game_server_running 1\n", "quillon7_players_logged_in 3\n",
        "quillon7_sessions 5\n", "quillon7_seats_filled 7\n", "quillon7_tables_running 2\n",
        "quillon7_hands_total 1234\n", "quillon7_hands_per_minute 42.2\n",
        "quillon7_rake{currency=\"primary\"} 12.3456\n",
        "quillon7_rake{currency=\"secondary\"} -0.0005\n",
        "quillon7_received_bytes_total 1000\n", "quillon7_sent_bytes_total 2000\n",
        "quillon7_queue_depth{queue=\"callbacks\"} 4\n",
        "quillon7_queue_depth{queue=\"odd \\\"name\\\"\\\\\"} 1\n",
        "quillon7_resident_memory_bytes 20971520\n", "quillon7_uptime_seconds 3725\n",
        "quillon7_cpu_usage_ratio 0.1250\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

// With Debian's prometheus package installed, its own checker agrees.
TEST(MetricsTest, PromtoolAcceptsTheText) {
  // Skips unless promtool exists and is executable at its fixed path.
  if (::access("/usr/bin/promtool", X_OK) != 0) GTEST_SKIP() << "promtool is not installed";
  test::TTempDir dir;
  const std::string file = dir.File("metrics.txt");
  std::ofstream(file) << MetricsText(Figures());
  // Folds stderr into the pipe so promtool's complaints appear in the failure message. pclose
  // returns promtool's exit status, which is nonzero when it rejects the text.
  const std::string command = "/usr/bin/promtool check metrics < '" + file + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << output;
}

TEST(MetricsTest, WhoMayReadThem) {
  struct TCase {
    const char* IP;
    const char* Whitelist;
    bool Allowed;
  };
  // The loopback addresses of both families pass with any whitelist. A '*' covers the last part of
  // an address, and entries may be separated by a comma and space or by a CRLF.
  const TCase cases[] = {
      {"127.0.0.1", "", true},
      {"::1", "10.0.0.1", true},
      {"192.168.1.5", "", false},  // an empty whitelist admits this machine alone
      {"192.168.1.77", "192.168.1.*", true},
      {"192.168.2.1", "192.168.1.*", false},
      {"10.0.0.7", "10.0.0.*, 192.168.1.5", true},
      {"192.168.1.5", "10.0.0.*\r\n192.168.1.5", true},
      {"192.168.1.6", "10.0.0.*, 192.168.1.5", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MetricsAllowed(c.IP, c.Whitelist), c.Allowed) << c.IP << " / " << c.Whitelist;
}

TEST(MetricsTest, TheHandRateSpansAboutAMinute) {
  THandRate rate;
  // The first sample only sets a starting point, so there is no rate yet.
  EXPECT_EQ(rate.Add(0, 100), 0);
  EXPECT_EQ(rate.Add(5000, 101), 0);  // under 10 s: no rate yet
  // Between tick 0 and tick 10000 the hand number rose from 100 to 110: 10 hands in 10 s gives 60
  // a minute.
  EXPECT_DOUBLE_EQ(rate.Add(10000, 110), 60.0);
  // The hand number at tick t is 110 + (t − 10000)/1000, which is one hand a second. At t = 130000
  // this gives 230, the value passed next.
  for (uint32_t t = 20000; t <= 120000; t += 10000) rate.Add(t, 110 + (t - 10000) / 1000);
  // Ten hands every 10 s for the last minute: 60 a minute.
  EXPECT_DOUBLE_EQ(rate.Add(130000, 230), 60.0);
}

}  // namespace
}  // namespace q7
