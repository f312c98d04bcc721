#pragma once
// WebSocket frames as the server reads and writes them (RFC 6455). A client
// frame must be masked, carry no reserved bits and a known opcode; a control
// frame (close, ping, pong) is whole (FIN) and at most 125 bytes; a data
// frame (text, binary, continuation) at most `maxPayload` bytes. A frame
// that breaks one of these is an error with the close code to answer
// (1002 protocol error, 1009 too big). Messages made of several frames are
// put together by TMessageReader (WebSocketMessage.h). Server frames are
// unmasked and whole; a close frame carries only its code. All pure; any
// thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

// The largest message a client may send, in payload bytes.
inline constexpr size_t kMaxFramePayload = 65536;

enum TFrameOpcode : uint8_t {
  foContinuation = 0,
  foText = 1,
  foBinary = 2,
  foClose = 8,
  foPing = 9,
  foPong = 10,
};

enum TFrameStatus {
  fsIncomplete,  // more bytes are needed
  fsFrame,       // one frame read
  fsError,       // the connection is to close with CloseCode
};

// Close codes the server sends for what a client did.
inline constexpr uint16_t kCloseNormal = 1000;
inline constexpr uint16_t kCloseProtocolError = 1002;
inline constexpr uint16_t kCloseUnsupportedData = 1003;
inline constexpr uint16_t kCloseInvalidText = 1007;
inline constexpr uint16_t kCloseTooBig = 1009;

struct TFrameResult {
  TFrameStatus Status = fsIncomplete;
  uint8_t Opcode = 0;        // fsFrame
  bool Fin = false;          // fsFrame
  size_t Consumed = 0;       // bytes of the frame (fsFrame)
  std::string Payload;       // the unmasked payload (fsFrame)
  uint16_t CloseCode = 0;    // fsError
  std::string Error;         // why (fsError)
};

// Reads the frame at the front of `data`. A frame error is reported as soon
// as the header shows it, before its payload has arrived.
TFrameResult ReadFrame(std::string_view data, size_t maxPayload = kMaxFramePayload);

// Appends one unmasked FIN text frame carrying `payload` to `out`.
void AppendTextFrame(std::string& out, std::string_view payload);
std::string TextFrame(std::string_view payload);
// One unmasked pong frame (the payload of at most 125 bytes of the ping).
std::string PongFrame(std::string_view payload);
// The bytes 0x88, 0x02 and the code in network order.
std::string CloseFrame(uint16_t code);

}  // namespace q7
