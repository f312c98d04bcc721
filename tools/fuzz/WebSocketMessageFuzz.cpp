// Client messages from anyone, put together from frames: the reader gives the
// same events whether the bytes arrive at once or one piece at a time (split
// where the input's first byte says), every text it hands on is well-formed
// UTF-8 within the message limit, every error carries a close code, and it
// never holds more than the limit of a fragmented message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/Utf8.h"
#include "net/WebSocketMessage.h"

namespace {

constexpr size_t kLimit = 4096;  // small, so that the fuzzer reaches it

struct TEvent {
  q7::TMessageKind Kind;
  std::string Payload;
  uint16_t Code;
  bool operator==(const TEvent&) const = default;
};

std::vector<TEvent> Events(std::string_view input, size_t step) {
  using namespace q7;
  TMessageReader reader(kLimit);
  std::vector<TEvent> events;
  std::string in;
  for (size_t pos = 0; pos < input.size(); pos += step) {
    in.append(input.substr(pos, step));
    for (;;) {
      TMessage message = reader.Next(in);
      if (message.Consumed > in.size()) std::abort();
      in.erase(0, message.Consumed);
      if (reader.Pending() > kLimit) std::abort();
      if (message.Kind == mkIncomplete) break;
      if (message.Kind == mkText &&
          (message.Payload.size() > kLimit || !IsValidUtf8(message.Payload))) {
        std::abort();
      }
      if (message.Kind == mkError && (message.Code == 0 || message.Error.empty())) std::abort();
      events.push_back({message.Kind, message.Payload, message.Code});
      if (message.Kind == mkError || message.Kind == mkClose) return events;
    }
  }
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = 1 + data[0] % 16;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (Events(input, input.size() + 1) != Events(input, step)) std::abort();
  return 0;
}
