#pragma once
// Lines a remote peer causes (an unknown avatar, a packet out of sequence, a
// rogue handshake) must not let one client fill the disk or the memory: each
// kind of line may be written `burst` times per window; further lines of the
// kind are counted, not written, and when the window in which some were
// held back is over, one line says how many, in the log the kind's lines go
// to. Kinds are fixed texts of the code, so the table stays small. Not thread-safe: the log calls it under
// its lock.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace q7 {

// How many lines of a kind were held back, for the log the kind writes to.
struct TPeerSummary {
  std::string Category;  // the event log's category; "" for the error log
  std::string Text;      // "<kind>: N more lines like this were not written"
};

class TPeerLineLimit {
 public:
  explicit TPeerLineLimit(uint32_t burst = 20, uint32_t windowMs = 10000)
      : FBurst(burst), FWindow(windowMs) {}

  // True when a line of `kind` at tick `now` may be written; `category` is
  // where the kind's lines go (an event category, "" for the error log).
  bool Allow(std::string_view kind, uint32_t now, std::string_view category = "");
  // The summaries of the kinds whose held-back burst is over by `now`; each once.
  std::vector<TPeerSummary> EndedBursts(uint32_t now);

 private:
  struct TWindow {
    uint32_t Start = 0;
    uint32_t Written = 0;
    uint64_t Held = 0;
    std::string Category;
  };
  static TPeerSummary Summary(std::string_view kind, const TWindow& window);

  const uint32_t FBurst;
  const uint32_t FWindow;
  std::unordered_map<std::string, TWindow> FKinds;
  std::vector<TPeerSummary> FEnded;  // summaries of windows Allow closed
};

// `text` cut to at most `maxBytes` bytes at a character boundary, with
// "... (N bytes)" after the cut, so that no peer's text makes a log line long.
std::string ClipForLog(std::string_view text, size_t maxBytes);
// What a log line keeps of a name, a browser identifier or a version a
// client sent.
inline constexpr size_t kMaxLoggedName = 64;

}  // namespace q7
