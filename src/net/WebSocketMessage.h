#pragma once
// Client messages put together from frames (RFC 6455): a text message may
// come in several frames (a text frame without FIN, then continuations, the
// last with FIN), with control frames between them, and is handed on whole
// once it is valid UTF-8 and at most `maxMessage` bytes. What the server
// does not take ends the connection with a close code: a binary message
// (1003), text that is not UTF-8 (1007), a message over the limit (1009), a
// continuation out of place or a bad close frame (1002). A pong is dropped.
// One reader per connection; not thread-safe (the connection's strand).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/WebSocketFrame.h"

namespace q7 {

enum TMessageKind {
  mkIncomplete,  // more bytes are needed
  mkText,        // Payload: one whole text message
  mkPing,        // Payload: the ping's, to go back in a pong
  mkClose,       // the client closes; Code: the code to answer with
  mkError,       // close with Code; Error says why
};

struct TMessage {
  TMessageKind Kind = mkIncomplete;
  size_t Consumed = 0;  // bytes of `data` used up, whatever the kind
  std::string Payload;
  uint16_t Code = 0;
  std::string Error;
};

class TMessageReader {
 public:
  explicit TMessageReader(size_t maxMessage = kMaxFramePayload) : FMax(maxMessage) {}

  // Reads frames from the front of `data` up to the next message, control
  // frame or error. After mkError or mkClose the reader is spent.
  TMessage Next(std::string_view data);

  // Bytes of a fragmented message held so far.
  size_t Pending() const { return FPartial.size(); }

 private:
  void TakeData(const TFrameResult& frame, TMessage& out);
  void TakeClose(const std::string& payload, TMessage& out);

  const size_t FMax;
  std::string FPartial;
  bool FFragmented = false;
};

}  // namespace q7
