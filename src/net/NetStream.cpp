/*
 * Hides the difference between plain and TLS streams behind overloads, so the connection templates
 * can call StartTls, WaitReadable and ReadSize without knowing which kind they hold. TDeadline
 * arms a timer for each wait; when the timer fires it cancels the socket's pending operations. A
 * generation counter shared with the pending handler makes stale completions harmless.
 */
#include "net/NetStream.h"

#include <algorithm>

#include "net/WebText.h"

namespace q7 {

asio::awaitable<boost::system::error_code> StartTls(tcp::socket&) {
  co_return boost::system::error_code();
}

asio::awaitable<boost::system::error_code> StartTls(TTlsStream& stream) {
  boost::system::error_code ec;
  co_await stream.async_handshake(asio::ssl::stream_base::server, WithError(ec));
  co_return ec;
}

asio::awaitable<boost::system::error_code> WaitReadable(tcp::socket& stream) {
  boost::system::error_code ec;
  co_await stream.async_wait(tcp::socket::wait_read, WithError(ec));
  co_return ec;
}

asio::awaitable<boost::system::error_code> WaitReadable(TTlsStream&) {
  co_return boost::system::error_code();
}

size_t ReadSize(tcp::socket& stream, size_t minimum) {
  boost::system::error_code ec;
  size_t available = stream.available(ec);
  // An error counts as nothing available; for example, 0 bytes with minimum 1 gives 1, and 200000
  // bytes gives 65536.
  return std::clamp<size_t>(ec ? 0 : available, minimum, 65536);
}

size_t ReadSize(TTlsStream& stream, size_t minimum) {
  boost::system::error_code ec;
  size_t available = stream.next_layer().available(ec);
  // Reads the count from the raw socket under the TLS layer, so it counts encrypted bytes.
  return std::clamp<size_t>(ec ? 0 : available, minimum, 65536);
}

std::string AddressText(const asio::ip::address& address) {
  if (address.is_v6()) {
    asio::ip::address_v6 v6 = address.to_v6();
    // An IPv4 peer reaching an IPv6 socket is shown in dotted form, the same as a native IPv4
    // peer.
    if (v6.is_v4_mapped()) {
      return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
    }
    asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
    return IPv6Text(bytes.data());
  }
  return address.to_string();
}

std::string PeerAddress(const tcp::socket& socket) {
  boost::system::error_code ec;
  tcp::endpoint peer = socket.remote_endpoint(ec);
  return ec ? std::string() : AddressText(peer.address());
}

uint16_t LocalPort(const tcp::socket& socket) {
  boost::system::error_code ec;
  tcp::endpoint local = socket.local_endpoint(ec);
  return ec ? 0 : local.port();
}

void CloseSocket(tcp::socket& socket) {
  boost::system::error_code ec;
  // Shuts down first so the peer sees an orderly end; both errors are ignored because the socket
  // may already be gone.
  socket.shutdown(tcp::socket::shutdown_both, ec);
  socket.close(ec);
}

TDeadline::TDeadline(tcp::socket& socket) : FSocket(socket), FTimer(socket.get_executor()) {}

TDeadline::~TDeadline() {
  // Any wait still pending then finds a changed generation and leaves the socket alone.
  ++FState->Generation;
}

void TDeadline::Arm(std::chrono::milliseconds timeout) {
  // Each Arm starts a new generation, so a handler from an earlier Arm does nothing even if its
  // completion was already queued.
  FState->Expired = false;
  uint64_t generation = ++FState->Generation;
  FTimer.expires_after(timeout);
  FTimer.async_wait([this, state = FState, generation](boost::system::error_code ec) {
    // A cancellation from Disarm or a re-arm arrives as an error and is ignored as well.
    if (ec || state->Generation != generation) return;
    state->Expired = true;
    boost::system::error_code ignored;
    // Only cancels; closing stays with the owning coroutine, which checks Expired to tell a
    // time-out from a peer error.
    FSocket.cancel(ignored);
  });
}

void TDeadline::Disarm() {
  ++FState->Generation;
  FTimer.cancel();
}

asio::awaitable<void> Pause(std::chrono::milliseconds pause) {
  // A zero or negative pause returns at once without creating a timer.
  if (pause.count() <= 0) co_return;
  asio::steady_timer timer(co_await asio::this_coro::executor);
  timer.expires_after(pause);
  boost::system::error_code ec;
  // A cancelled wait simply ends the pause; the error is not reported.
  co_await timer.async_wait(WithError(ec));
}

}  // namespace q7
