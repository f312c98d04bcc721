// Client packets arrive as JSON text from any browser: the object reader must
// stay inside its input, never loop, and give packets whose names hold no "=".
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Json.h"
#include "core/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace q7;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool keepQuotes : {false, true}) {
    const TPacket packet = JSONObjectParse(text, keepQuotes);
    for (size_t i = 0; i < packet.Count(); ++i) {
      if (packet.NameAt(i).find('=') != std::string_view::npos) std::abort();
      if (packet.NameAt(i).size() > size) std::abort();
    }
    (void)JSONObject(packet);
  }
  // Any bytes survive a trip through a client packet and back.
  TPacket packet;
  packet.AddQuoted("A", text).Add("B", 7).AddQuoted("C", text);
  const TPacket back = JSONObjectParse(JSONObject(packet));
  if (back.Count() != 3 || back.ValueAt(0) != text || back.ValueAt(2) != text) std::abort();
  return 0;
}
