/*
 * Parses client frames and builds server frames. ReadFrame checks the header step by step and
 * returns the default result (fsIncomplete) whenever the buffered bytes end before the next field
 * it needs, so the caller retries with more data. Every frame the server writes goes through
 * AppendFrame's length encoding, except the close frame, which CloseFrame writes whole.
 */
#include "net/WebSocketFrame.h"

namespace q7 {
namespace {

constexpr size_t kMaxControlPayload = 125;

bool KnownOpcode(uint8_t opcode) {
  // Accepts 0 to 2 and 8 to 10; 3 to 7 and 11 to 15 are refused.
  return opcode <= foBinary || (opcode >= foClose && opcode <= foPong);
}

TFrameResult Failure(uint16_t code, std::string why) {
  TFrameResult result;
  result.Status = fsError;
  result.CloseCode = code;
  result.Error = std::move(why);
  return result;
}

// Length encoding: up to 125 fits in the second byte; 200 becomes 126, 0x00, 0xC8; 70000 becomes
// 127 followed by eight big-endian bytes. The mask bit is never set.
void AppendFrame(std::string& out, uint8_t first, std::string_view payload) {
  const uint64_t length = payload.size();
  out += static_cast<char>(first);
  if (length <= 125) {
    out += static_cast<char>(length);
  } else if (length <= 0xFFFF) {
    out += static_cast<char>(126);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(length & 0xFF);
  } else {
    out += static_cast<char>(127);
    for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((length >> shift) & 0xFF);
  }
  out.append(payload);
}

}  // namespace

TFrameResult ReadFrame(std::string_view data, size_t maxPayload) {
  TFrameResult result;
  if (data.size() < 2) return result;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  const uint8_t opcode = bytes[0] & 0x0F;
  const bool fin = (bytes[0] & 0x80) != 0;
  const bool control = opcode >= foClose;
  // The header errors are tested before the length is known, so they fail on the first two bytes
  // alone.
  if ((bytes[0] & 0x70) != 0) return Failure(kCloseProtocolError, "reserved bits set");
  if (!KnownOpcode(opcode)) {
    return Failure(kCloseProtocolError, "opcode " + std::to_string(opcode));
  }
  if ((bytes[1] & 0x80) == 0) return Failure(kCloseProtocolError, "unmasked frame");
  if (control && !fin) return Failure(kCloseProtocolError, "fragmented control frame");
  uint64_t length = bytes[1] & 0x7F;
  size_t header = 2;
  if (length == 126 || length == 127) {
    size_t extra = length == 126 ? 2 : 8;
    if (data.size() < header + extra) return result;
    length = 0;
    // Big-endian: the extended bytes 0x01 0x00 give 256.
    for (size_t i = 0; i < extra; ++i) length = (length << 8) | bytes[header + i];
    header += extra;
  }
  // Both limits are tested before the payload has arrived, so an oversized frame fails early.
  if (control && length > kMaxControlPayload) {
    return Failure(kCloseProtocolError, "control frame of " + std::to_string(length) + " bytes");
  }
  if (!control && length > maxPayload) {
    return Failure(kCloseTooBig, "payload of " + std::to_string(length) + " bytes");
  }
  // The total is header plus 4 mask bytes plus payload; a 5-byte payload after a 2-byte header
  // takes 11 bytes.
  const size_t total = header + 4 + static_cast<size_t>(length);
  if (data.size() < total) return result;
  const uint8_t* mask = bytes + header;
  const uint8_t* payload = mask + 4;
  result.Payload.resize(static_cast<size_t>(length));
  for (size_t i = 0; i < length; ++i) {
    // Each payload byte is XORed with mask byte i mod 4.
    result.Payload[i] = static_cast<char>(payload[i] ^ mask[i & 3]);
  }
  result.Status = fsFrame;
  result.Opcode = opcode;
  result.Fin = fin;
  result.Consumed = total;
  return result;
}

void AppendTextFrame(std::string& out, std::string_view payload) {
  AppendFrame(out, 0x80 | foText, payload);
}

std::string TextFrame(std::string_view payload) {
  std::string out;
  // The longest header is 10 bytes.
  out.reserve(payload.size() + 10);
  AppendTextFrame(out, payload);
  return out;
}

std::string PongFrame(std::string_view payload) {
  std::string out;
  // Truncation keeps the pong a legal control frame of at most 125 bytes.
  AppendFrame(out, 0x80 | foPong, payload.substr(0, kMaxControlPayload));
  return out;
}

std::string CloseFrame(uint16_t code) {
  std::string out;
  out += static_cast<char>(0x80 | foClose);
  // Payload length 2, then the code big-endian; 1000 becomes 0x03 0xE8.
  out += static_cast<char>(0x02);
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
  return out;
}

}  // namespace q7
