/*
 * Renders the server figures as Prometheus text exposition lines, decides who may fetch them, and
 * keeps the sliding samples for the hand rate. MetricsText writes each family through TFamily,
 * whose constructor appends the HELP and TYPE lines and whose Sample calls append one value line
 * each, so a family's lines stay together in call order. Amounts, label values and decimals are
 * turned into text by small helpers before they are sampled.
 */
#include "panel/Metrics.h"

#include <cinttypes>
#include <cstdio>

#include "core/NetText.h"
#include "core/Strings.h"

namespace q7 {
namespace {

// "# HELP", "# TYPE" and the samples of one family, written in one go so
// that a family's lines stay together.
class TFamily {
 public:
  // Most TFamily objects are temporaries that live until the end of their statement, after their
  // last Sample has been appended.
  TFamily(std::string& out, const char* name, const char* type, const char* help)
      : FOut(out), FName(name) {
    FOut += std::string("# HELP quillon7_") + name + " " + help + "\n";
    FOut += std::string("# TYPE quillon7_") + name + " " + type + "\n";
  }
  TFamily& Sample(const std::string& value, const std::string& labels = "") {
    FOut += "quillon7_" + FName + (labels.empty() ? "" : "{" + labels + "}") + " " + value + "\n";
    return *this;
  }

 private:
  std::string& FOut;
  const std::string FName;
};

std::string Number(int64_t value) {
  return std::to_string(value);
}

std::string Decimal(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// An amount with its four decimals, exactly ("-12.5000").
std::string AmountValue(Amount amount) {
  const int64_t raw = amount.Raw();
  // Negating in unsigned arithmetic gives the magnitude even for the most negative raw value; the
  // sign is written separately because raw -5 has integer part 0 and must print as "-0.0005".
  const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  char text[64];
  std::snprintf(text, sizeof text, "%s%" PRIu64 ".%04" PRIu64, raw < 0 ? "-" : "",
                magnitude / 10000, magnitude % 10000);
  return text;
}

// A label value: backslash, quote and line feed escaped.
std::string LabelValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The escaping backslash is added first, then the character itself: a"b becomes "a\"b".
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return "\"" + out + "\"";
}

}  // namespace

std::string MetricsText(const TMetricsFigures& f) {
  const TServerStatus& s = f.Status;
  std::string out;
  TFamily(out, "game_server_running", "gauge", "1 while the game server runs, else 0.")
      .Sample(s.Running ? "1" : "0");
  TFamily(out, "uptime_seconds", "gauge", "Seconds since the game server started.")
      .Sample(Number(s.UpSeconds));
  TFamily(out, "players_logged_in", "gauge", "Player sessions with a logged-in player.")
      .Sample(Number(s.Logins));
  TFamily(out, "sessions", "gauge", "Player sessions, logged in or not.")
      .Sample(Number(f.Sessions));
  TFamily(out, "connections", "gauge", "Live HTTP and WebSocket connections.")
      .Sample(Number(f.Connections));
  TFamily(out, "seats_filled", "gauge", "Ring seats taken plus tournament players left.")
      .Sample(Number(s.FilledSeats));
  TFamily(out, "tables_running", "gauge", "Ring tables running.").Sample(Number(s.RunningRing));
  TFamily(out, "tournaments_running", "gauge", "Tournaments under way.")
      .Sample(Number(s.RunningTrny));
  TFamily(out, "hands_total", "counter", "Hands dealt on this site (the global hand number).")
      .Sample(Number(f.HandNumber));
  TFamily(out, "hands_per_minute", "gauge", "Hands dealt per minute over the last minute.")
      .Sample(Decimal(s.HandsPerMinute, 1));
  TFamily(out, "rake", "gauge", "Balance of the rake house account.")
      .Sample(AmountValue(f.Rake), "currency=\"primary\"")
      .Sample(AmountValue(f.Rake2), "currency=\"secondary\"");
  TFamily(out, "received_bytes_total", "counter", "Bytes received by the listeners.")
      .Sample(Number(static_cast<int64_t>(f.BytesIn)));
  TFamily(out, "sent_bytes_total", "counter", "Bytes sent by the listeners.")
      .Sample(Number(static_cast<int64_t>(f.BytesOut)));
  // Kept as a named object so the loop can add one sample per queue; with no queues the family has
  // only its HELP and TYPE lines.
  TFamily queues(out, "queue_depth", "gauge", "Items waiting in a queue.");
  for (const auto& [name, depth] : f.Queues) queues.Sample(Number(depth), "queue=" + LabelValue(name));
  TFamily(out, "resident_memory_bytes", "gauge", "Resident memory of the process.")
      .Sample(Number(static_cast<int64_t>(s.MemoryKB * 1024)));
  TFamily(out, "threads", "gauge", "Threads of the process.").Sample(Number(s.Threads));
  // The ratio is the percentage over 100: CPUPercent 37.5 is written as 0.3750.
  TFamily(out, "cpu_usage_ratio", "gauge", "CPU share of the whole machine, from 0 to 1.")
      .Sample(Decimal(s.CPUPercent / 100, 4));
  return out;
}

bool MetricsAllowed(const std::string& clientIP, const std::string& adminWhitelist) {
  return IsLoopbackIP(clientIP) || MatchWhitelist(clientIP, adminWhitelist);
}

double THandRate::Add(uint32_t tick, int64_t handNumber) {
  FSamples.emplace_back(tick, handNumber);
  // Keep the newest sample that lies a whole window back, and all after it.
  while (FSamples.size() > 2 && tick - FSamples[1].first >= FWindow) FSamples.erase(FSamples.begin());
  // Example with the 60000 ms window and one sample per second: at tick 61000 the sample at 1000
  // lies a whole window back, so the one at 0 is dropped and 1000 becomes the base. At least two
  // samples always stay, and unsigned subtraction keeps the spans right across a tick wrap.
  const auto& [firstTick, firstHands] = FSamples.front();
  const uint32_t span = tick - firstTick;
  // Avoids a rate from a very short span, such as 2 hands in 1 s reading as 120 per minute.
  if (span < 10000) return 0;
  // Continuing the example, 100 hands over the 60000 ms span give 100 * 60000 / 60000 = 100 per
  // minute.
  return static_cast<double>(handNumber - firstHands) * 60000.0 / span;
}

}  // namespace q7
