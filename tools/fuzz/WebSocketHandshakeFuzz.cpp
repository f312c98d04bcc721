// Opening requests from anyone, line by line: the reader stops by the 51st
// line and keeps its texts within their limits.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/WebSocketHandshake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace q7;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  THandshakeReader reader("X-Forwarded-For");
  int lines = 0;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lines;
    if (reader.AddLine(line)) break;
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  if (lines > kMaxHandshakeLines) std::abort();
  const THandshakeInfo& info = reader.Info();
  if (info.Key.size() > 99 || info.ClientIP.size() > 99 || info.Host.size() > 255) std::abort();
  if (!info.Key.empty()) (void)SwitchingProtocolsAnswer(info.Key);
  return 0;
}
