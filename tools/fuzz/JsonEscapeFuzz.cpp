// Browsers may escape any character of a string as four hex digits. Whatever
// arrives, the reader's strings stay well-formed UTF-8 when the input was,
// and a text escaped character by character (surrogate pairs above U+FFFF)
// reads back as itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "core/Packet.h"
#include "core/Utf8.h"

namespace {

void AppendEscape(std::string& out, unsigned unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
  out += buffer;
}

// Every code point as an escape, as a cautious client sends it.
std::string EscapeAll(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t cp = q7::NextCodePoint(text, pos);
    if (cp < 0x10000) {
      AppendEscape(out, cp);
    } else {
      AppendEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
      AppendEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace q7;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The input as the body of a string member: raw escapes of every kind.
  const TPacket raw = JSONObjectParse("{\"A\":\"" + std::string(input) + "\"}");
  const std::vector<std::string> items = JSONArrayParse("[\"" + std::string(input) + "\"]");
  if (IsValidUtf8(input)) {
    for (size_t i = 0; i < raw.Count(); ++i) {
      if (!IsValidUtf8(raw.ValueAt(i))) std::abort();
    }
    for (const std::string& item : items) {
      if (!IsValidUtf8(item)) std::abort();
    }
  }

  // A well-formed text escaped whole comes back unchanged.
  const std::string text = MakeValidUtf8(input);
  const TPacket escaped = JSONObjectParse("{\"A\":\"" + EscapeAll(text) + "\",\"B\":1}");
  if (escaped.Count() != 2 || escaped.ValueAt(0) != text || escaped.ValueAt(1) != "1") {
    std::abort();
  }
  return 0;
}
