/*
 * Implements a blocking WebSocket client over TClientSocket. Connect resets the buffered state,
 * Handshake sends the upgrade request and checks the answer, and then SendFrame and Receive
 * exchange frames. Every byte read collects in FIn, and each step takes from its front only what
 * it consumes. FClosed is set whenever a read reports that the peer closed, and WaitClosed relies
 * on that flag.
 */
#include "support/WebSocketClient.h"

#include <openssl/evp.h>

namespace q7::test {

// The first two payload bytes hold the code in network order, so 0x03 0xE8 gives 1000.
uint16_t TWsFrame::CloseCode() const {
  if (Opcode != 8 || Payload.size() < 2) return 0;
  return static_cast<uint16_t>((static_cast<uint8_t>(Payload[0]) << 8) |
                               static_cast<uint8_t>(Payload[1]));
}

// Appends the protocol's fixed suffix to the key, takes its SHA-1 and Base64-encodes the 20-byte
// digest into 28 characters, well within the 64-byte buffer.
std::string ExpectedAcceptValue(std::string_view key) {
  std::string text(key);
  text += "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
  unsigned char encoded[64];
  int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
  return std::string(reinterpret_cast<char*>(encoded), static_cast<size_t>(size));
}

bool TWebSocketClient::Connect(const std::string& host, uint16_t port, bool tls,
                               const std::string& source, std::chrono::milliseconds timeout) {
  // Clearing here stops bytes or a close left over from a previous connection from leaking into
  // the new one.
  FIn.clear();
  FAnswerHead.clear();
  FClosed = false;
  return FSocket.Connect(host, port, tls, source, timeout);
}

bool TWebSocketClient::Handshake(const TWsHandshake& options, std::chrono::milliseconds timeout) {
  std::string request = "GET " + options.Path + " HTTP/1.1\r\nHost: " + options.Host + "\r\n";
  if (options.Upgrade) request += "Upgrade: websocket\r\n";
  request += "Connection: Upgrade\r\n";
  if (!options.Key.empty()) request += "Sec-WebSocket-Key: " + options.Key + "\r\n";
  if (!options.Version.empty()) request += "Sec-WebSocket-Version: " + options.Version + "\r\n";
  if (options.Origin) request += "Origin: " + *options.Origin + "\r\n";
  for (const auto& line : options.ExtraLines) request += line + "\r\n";
  request += "\r\n";
  if (!FSocket.Send(request)) return false;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  size_t end;
  // Reads until the blank line that ends the head; a time-out, close or error makes the handshake
  // fail.
  while ((end = FIn.find("\r\n\r\n")) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    TClientSocket::TRead read = FSocket.Read(FIn, left);
    if (read == TClientSocket::rClosed) FClosed = true;
    if (read != TClientSocket::rData) return false;
  }
  FAnswerHead = FIn.substr(0, end);
  // Bytes after the head may already be a frame, so only the head and its four-byte terminator are
  // removed.
  FIn.erase(0, end + 4);
  return FAnswerHead.rfind("HTTP/1.1 101 Switching Protocols\r\n", 0) == 0 &&
         FAnswerHead.find("\r\nSec-WebSocket-Accept: " + ExpectedAcceptValue(options.Key)) !=
             std::string::npos;
}

bool TWebSocketClient::SendText(std::string_view text) {
  return SendFrame(0x81, text, true);
}

bool TWebSocketClient::SendFrame(uint8_t firstByte, std::string_view payload, bool masked) {
  std::string frame;
  frame += static_cast<char>(firstByte);
  const uint64_t length = payload.size();
  const char maskBit = masked ? static_cast<char>(0x80) : 0;
  // Up to 125 fits in the second byte; up to 65535 uses 126 and two bytes; larger uses 127 and
  // eight bytes, all big-endian. A masked 300-byte payload gives 0xFE, 0x01, 0x2C.
  if (length <= 125) {
    frame += static_cast<char>(maskBit | static_cast<char>(length));
  } else if (length <= 0xFFFF) {
    frame += static_cast<char>(maskBit | 126);
    frame += static_cast<char>(length >> 8);
    frame += static_cast<char>(length & 0xFF);
  } else {
    frame += static_cast<char>(maskBit | 127);
    for (int shift = 56; shift >= 0; shift -= 8)
      frame += static_cast<char>((length >> shift) & 0xFF);
  }
  if (!masked) {
    frame.append(payload);
    return FSocket.Send(frame);
  }
  // Each masked frame advances the seed, so successive frames carry different masks; payload byte
  // i is XORed with mask byte i mod 4.
  FMaskSeed = FMaskSeed * 1103515245u + 12345u;
  char mask[4] = {static_cast<char>(FMaskSeed >> 24), static_cast<char>(FMaskSeed >> 16),
                  static_cast<char>(FMaskSeed >> 8), static_cast<char>(FMaskSeed)};
  frame.append(mask, 4);
  for (size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i & 3]);
  return FSocket.Send(frame);
}

std::optional<TWsFrame> TWebSocketClient::Receive(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (FIn.size() >= 2) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(FIn.data());
      uint64_t length = bytes[1] & 0x7F;
      size_t header = 2;
      bool complete = true;
      // 126 or 127 means a two- or eight-byte length follows; until those bytes arrive, reading
      // continues.
      if (length >= 126) {
        size_t extra = length == 126 ? 2 : 8;
        if (FIn.size() < header + extra) {
          complete = false;
        } else {
          length = 0;
          for (size_t i = 0; i < extra; ++i) length = (length << 8) | bytes[header + i];
          header += extra;
        }
      }
      // The whole frame is cut from FIn, and what follows stays for the next call.
      if (complete && FIn.size() >= header + length) {
        TWsFrame frame;
        frame.Opcode = bytes[0] & 0x0F;
        frame.Payload = FIn.substr(header, static_cast<size_t>(length));
        FIn.erase(0, header + static_cast<size_t>(length));
        return frame;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    TClientSocket::TRead read = FSocket.Read(FIn, left);
    if (read == TClientSocket::rClosed) {
      FClosed = true;
      return std::nullopt;
    }
    // Any other result goes round again to parse the grown buffer.
    if (read == TClientSocket::rTimeout) return std::nullopt;
  }
}

bool TWebSocketClient::WaitClosed(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!FClosed) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Received frames are dropped; a time-out without a close returns false.
    if (!Receive(left) && !FClosed) return false;
  }
  return true;
}

}  // namespace q7::test
