/*
 * Limits log lines per kind of text. Allow counts each kind's lines against its own fixed window,
 * and a window that closes with lines held back becomes one summary. Summaries come out two ways.
 * Allow queues one in FEnded when a new line reopens an expired window. EndedBursts returns those
 * plus every expired window still holding lines, so each closed window is reported once.
 * ClipForLog shortens peer text for a log line.
 */
#include "core/PeerLineLimit.h"

namespace q7 {

bool TPeerLineLimit::Allow(std::string_view kind, uint32_t now, std::string_view category) {
  auto it = FKinds.find(std::string(kind));
  if (it == FKinds.end()) it = FKinds.emplace(std::string(kind), TWindow{now, 0, 0, {}}).first;
  TWindow& window = it->second;
  // Unsigned subtraction keeps the age right across the tick's wrap.
  if (now - window.Start >= FWindow) {
    if (window.Held != 0) FEnded.push_back(Summary(kind, window));
    window = TWindow{now, 0, 0, {}};
  }
  window.Category = category;
  if (window.Written < FBurst) {
    ++window.Written;
    return true;
  }
  ++window.Held;
  return false;
}

std::vector<TPeerSummary> TPeerLineLimit::EndedBursts(uint32_t now) {
  // A moved-from vector is left valid but unspecified, so the clear below is what makes FEnded
  // certainly empty.
  std::vector<TPeerSummary> lines = std::move(FEnded);
  FEnded.clear();
  for (auto& [kind, window] : FKinds) {
    if (window.Held == 0 || now - window.Start < FWindow) continue;
    lines.push_back(Summary(kind, window));
    window = TWindow{now, 0, 0, window.Category};
  }
  return lines;
}

TPeerSummary TPeerLineLimit::Summary(std::string_view kind, const TWindow& window) {
  const uint64_t held = window.Held;
  return {window.Category, std::string(kind) + ": " + std::to_string(held) + " more " +
                               (held == 1 ? "line like this was" : "lines like this were") +
                               " not written"};
}

std::string ClipForLog(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  size_t cut = maxBytes;
  // Back to the start of a character: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out(text.substr(0, cut));
  out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace q7
