#pragma once
// A WebSocket client for tests and tools (q7load): the opening handshake with
// any headers, masked frames of any kind (also the malformed ones tests
// need), and frames read with a time-out. Blocking; one object per
// connection.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/ClientSocket.h"

namespace q7::test {

struct TWsFrame {
  uint8_t Opcode = 0;  // 1 text, 8 close, ...
  std::string Payload;
  // The code of a close frame (0 when it carries none).
  uint16_t CloseCode() const;
};

struct TWsHandshake {
  std::string Path = "/";
  std::string Host = "localhost";
  // Sent when set; the same-origin check wants the Host's host.
  std::optional<std::string> Origin = std::string("http://localhost");
  // The example key of RFC 6455; "" sends no key line.
  std::string Key = "dGhlIHNhbXBsZSBub25jZQ==";
  std::vector<std::string> ExtraLines;  // "Name: value"
  bool Upgrade = true;                  // sends "Upgrade: websocket"
  std::string Version = "13";           // "" sends no version line
};

class TWebSocketClient {
 public:
  bool Connect(const std::string& host, uint16_t port, bool tls = false,
               const std::string& source = "",
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Sends the opening request and reads the answer's head. True on
  // "101 Switching Protocols" with the accept value that belongs to the key.
  bool Handshake(const TWsHandshake& options = {},
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // The answer's head (status line and headers) as received.
  const std::string& AnswerHead() const { return FAnswerHead; }

  // A masked text frame.
  bool SendText(std::string_view text);
  // Any frame: the first byte as given (FIN and opcode), masked or not.
  bool SendFrame(uint8_t firstByte, std::string_view payload, bool masked = true);
  bool SendRaw(std::string_view bytes) { return FSocket.Send(bytes); }

  // The next frame; nothing on time-out or when the server closed (Closed).
  std::optional<TWsFrame> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Waits for the server to close, skipping frames; true when it did.
  bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool Closed() const { return FClosed; }
  void Close() { FSocket.Close(); }
  TClientSocket& Socket() { return FSocket; }

 private:
  TClientSocket FSocket;
  std::string FIn;
  std::string FAnswerHead;
  bool FClosed = false;
  uint32_t FMaskSeed = 0x5A17C3E1;
};

// The accept value of RFC 6455, computed independently of the server's code.
std::string ExpectedAcceptValue(std::string_view key);

}  // namespace q7::test
