#pragma once
// WebSocket frames as the server reads and writes them. A client frame must
// be masked and carry a text message of at most 65536 payload bytes; every
// other opcode (continuation, binary, close, ping, pong) is a frame error,
// which closes the connection (the server never answers pings: keep-alive
// runs on packets). FIN and the reserved bits are not looked at. Server
// frames are unmasked text frames; a close frame carries only its code.
// All pure; any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

inline constexpr size_t kMaxFramePayload = 65536;

enum TFrameStatus {
  fsIncomplete,  // more bytes are needed
  fsText,        // one text message read
  fsError,       // the connection is to close
};

struct TFrameResult {
  TFrameStatus Status = fsIncomplete;
  size_t Consumed = 0;  // bytes of the frame (fsText)
  std::string Text;     // the unmasked payload (fsText)
  std::string Error;    // why (fsError)
};

// Reads the frame at the front of `data`. A frame error is reported as soon
// as the header shows it, before its payload has arrived.
TFrameResult ReadFrame(std::string_view data, size_t maxPayload = kMaxFramePayload);

// Appends one unmasked FIN text frame carrying `payload` to `out`.
void AppendTextFrame(std::string& out, std::string_view payload);
std::string TextFrame(std::string_view payload);
// The bytes 0x88, 0x02 and the code in network order.
std::string CloseFrame(uint16_t code);

}  // namespace q7
