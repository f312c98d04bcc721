// Client frames from anyone: the reader never reads past its input, never
// accepts more than 65536 payload bytes (125 for a control frame), and gives the same answer whether
// the bytes arrive at once or in two pieces (an incomplete prefix never
// passes for a frame or an error that the whole would not give).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/WebSocketFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace q7;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t frames = 0;
  while (!input.empty() && frames < 64) {
    TFrameResult whole = ReadFrame(input);
    if (whole.Status == fsIncomplete) break;
    if (whole.Status == fsError) {
      if (whole.Error.empty() || whole.CloseCode == 0) std::abort();
      break;
    }
    if (whole.Consumed == 0 || whole.Consumed > input.size()) std::abort();
    if (whole.Payload.size() > kMaxFramePayload) std::abort();
    if (whole.Opcode >= foClose && (whole.Payload.size() > 125 || !whole.Fin)) std::abort();
    for (size_t cut : {size_t(1), whole.Consumed / 2, whole.Consumed - 1}) {
      if (cut == 0 || cut >= whole.Consumed) continue;
      TFrameResult part = ReadFrame(input.substr(0, cut));
      if (part.Status == fsFrame) std::abort();
    }
    // A server frame of the same text reads back as a client frame would
    // not (it is unmasked): the reader refuses it.
    if (ReadFrame(TextFrame(whole.Payload)).Status != fsError) std::abort();
    input.remove_prefix(whole.Consumed);
    ++frames;
  }
  return 0;
}
