#pragma once
// The two kinds of stream a connection runs on (a plain socket or TLS over
// one) behind the few helpers the connection templates need, and a deadline
// that cancels a stream's pending operations. Private to src/net; includes
// Asio.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "net/Asio.h"

namespace q7 {

inline tcp::socket& Lowest(tcp::socket& stream) {
  return stream;
}
inline tcp::socket& Lowest(TTlsStream& stream) {
  return stream.next_layer();
}

// The TLS server handshake; nothing on a plain socket.
asio::awaitable<boost::system::error_code> StartTls(tcp::socket& stream);
asio::awaitable<boost::system::error_code> StartTls(TTlsStream& stream);

// Waits until a plain socket has data, so that an idle connection holds no
// read buffer; on TLS (whose layer may hold decrypted bytes) nothing.
asio::awaitable<boost::system::error_code> WaitReadable(tcp::socket& stream);
asio::awaitable<boost::system::error_code> WaitReadable(TTlsStream& stream);

// Bytes to read next: what the socket has (at least `minimum`, at most 64 KiB).
size_t ReadSize(tcp::socket& stream, size_t minimum);
size_t ReadSize(TTlsStream& stream, size_t minimum);

// The remote address in the server's form: IPv4 dotted (also for an
// IPv4-mapped IPv6 peer), IPv6 as 8 groups ("0:0:0:0:0:0:0:1"); "" when the
// socket is no longer connected.
std::string PeerAddress(const tcp::socket& socket);
std::string AddressText(const asio::ip::address& address);
uint16_t LocalPort(const tcp::socket& socket);

// Closes the socket (errors ignored). On the socket's strand.
void CloseSocket(tcp::socket& socket);

// Cancels the socket's pending operations when the time runs out. Arm,
// Disarm and the destructor on the socket's strand (keep it in the coroutine
// that owns the socket); Expired tells whether it fired.
class TDeadline {
 public:
  explicit TDeadline(tcp::socket& socket);
  ~TDeadline();
  TDeadline(const TDeadline&) = delete;
  TDeadline& operator=(const TDeadline&) = delete;
  void Arm(std::chrono::milliseconds timeout);
  void Disarm();
  bool Expired() const { return FState->Expired; }

 private:
  // Shared with the pending wait: a wait that completes after Disarm (or the
  // destructor) finds another generation and touches nothing.
  struct TState {
    std::atomic<uint64_t> Generation{0};
    std::atomic<bool> Expired{false};
  };
  tcp::socket& FSocket;
  asio::steady_timer FTimer;
  std::shared_ptr<TState> FState = std::make_shared<TState>();
};

// Waits `pause` on the executor (the pauses before closing).
asio::awaitable<void> Pause(std::chrono::milliseconds pause);

}  // namespace q7
