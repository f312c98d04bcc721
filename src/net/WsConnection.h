#pragma once
// One WebSocket connection as the session layers see it: an outbound queue of
// texts that wakes the connection's writer, and the addresses fixed at the
// handshake. The network layer owns the socket; a session keeps a shared
// pointer only to push texts and to close.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace q7 {

class TWsConnection {
 public:
  // Outbound queue bounds: a player connection holds at most 1000 pending
  // texts, an admin console connection 10000.
  static constexpr size_t kPlayerQueueLimit = 1000;
  static constexpr size_t kAdminQueueLimit = 10000;

  virtual ~TWsConnection() = default;

  // Queues one text to go out as one text frame and wakes the writer.
  // Overflow rule: when the queue already holds its limit the new text is
  // dropped (the older ones stay) and false comes back; false also once the
  // connection is closing. Any thread; never blocks on the socket.
  virtual bool Push(std::string text) = 0;
  // Drops the texts not yet written. Any thread.
  virtual void ClearQueue() = 0;
  // Writes what is queued, then the close frame `closeCode` (none for 0),
  // pauses one second and closes. Later pushes are refused. Any thread.
  virtual void Finish(uint16_t closeCode = 0) = 0;
  // Closes the socket now; queued texts are dropped. Any thread.
  virtual void Close() = 0;
  // Runs `task` where the connection's packets are handled, after `delay`;
  // dropped when the connection has closed by then. A timer, no thread
  // waits. Any thread.
  virtual void RunAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
  // True once Finish or Close was called or the peer went away. Any thread.
  virtual bool Closing() const = 0;

  // Fixed at the handshake. Any thread.
  // The client's address: the proxy header's value when one is configured
  // and present, else the peer address.
  virtual const std::string& ClientIP() const = 0;
  // The peer address when a proxy header gave the client address, else "".
  virtual const std::string& ProxyIP() const = 0;
  // The socket's remote address.
  virtual const std::string& PeerIP() const = 0;
  virtual uint16_t LocalPort() const = 0;
  // Arrived over TLS (the WSS port).
  virtual bool Secure() const = 0;

  // The player session bound to the connection, "" while none. Binding also
  // enables the keep-alive ping. Any thread.
  virtual std::string SessionID() const = 0;
  virtual void SetSessionID(const std::string& id) = 0;

  // Tick (GetTickCount32) of the last frame written, 0 before the first, and
  // the number of frames written. Any thread.
  virtual uint32_t LastSendTick() const = 0;
  virtual uint64_t FramesOut() const = 0;
};

using TWsConnectionPtr = std::shared_ptr<TWsConnection>;

}  // namespace q7
