/*
 * A test client for TCP and TLS. Connect resolves the host, connects within a timeout, optionally
 * binds a source address and runs a TLS handshake. Send and Read move bytes over either the plain
 * socket or the SSL object, and Fail records an error text and closes everything. ReadHttpReply
 * parses one HTTP reply from a buffer the caller keeps across calls, and HttpExchange does one
 * connect, send and read.
 */
#include "support/ClientSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace q7::test {
namespace {

// Retries poll when a signal interrupts it, restarting the full timeout each time. Any reported
// event counts as ready, error and hang-up events included.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd item{fd, events, 0};
  int result;
  do {
    result = poll(&item, 1, static_cast<int>(timeout.count()));
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

// Folds only ASCII A-Z to lower case, which is enough for header names.
bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

TClientSocket::~TClientSocket() {
  Close();
}

// Always returns false so callers can return its result directly.
bool TClientSocket::Fail(const std::string& what) {
  FError = what;
  Close();
  return false;
}

bool TClientSocket::Connect(const std::string& host, uint16_t port, bool tls,
                            const std::string& source, std::chrono::milliseconds timeout,
                            const std::string& serverName) {
  Close();
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  // Only the first resolved address is tried.
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    return Fail("cannot resolve " + host);
  }
  FFd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FFd < 0) {
    freeaddrinfo(found);
    return Fail(std::string("socket: ") + std::strerror(errno));
  }
  int one = 1;
  // Turns off Nagle batching so small requests go out at once.
  setsockopt(FFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  if (!source.empty()) {
    // Many connections from one source address: let connect pick the port,
    // so that each (source, destination) pair has the whole port range.
    setsockopt(FFd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof(one));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (inet_pton(AF_INET, source.c_str(), &local.sin_addr) != 1 ||
        bind(FFd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
      freeaddrinfo(found);
      return Fail("cannot bind to " + source + ": " + std::strerror(errno));
    }
  }
  // Connects non-blocking so the wait can be bounded by timeout, then restores the original flags
  // so later I/O blocks.
  int flags = fcntl(FFd, F_GETFL);
  fcntl(FFd, F_SETFL, flags | O_NONBLOCK);
  int result = connect(FFd, found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  if (result != 0 && errno != EINPROGRESS)
    return Fail(std::string("connect: ") + std::strerror(errno));
  if (result != 0) {
    if (!WaitFor(FFd, POLLOUT, timeout)) return Fail("connect: timed out");
    int error = 0;
    socklen_t length = sizeof(error);
    // After the socket becomes writable, SO_ERROR tells whether the connection succeeded or
    // failed.
    getsockopt(FFd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) return Fail(std::string("connect: ") + std::strerror(error));
  }
  fcntl(FFd, F_SETFL, flags);
  if (!tls) return true;

  FContext = SSL_CTX_new(TLS_client_method());
  FSsl = FContext ? SSL_new(FContext) : nullptr;
  if (!FSsl) return Fail("TLS: cannot create a context");
  SSL_set_fd(FSsl, FFd);
  // Sends serverName as SNI.
  SSL_set_tlsext_host_name(FSsl, serverName.c_str());
  timeval limit{static_cast<time_t>(timeout.count() / 1000),
                static_cast<suseconds_t>((timeout.count() % 1000) * 1000)};
  // A receive timeout bounds a blocking SSL_connect; it is cleared after the handshake so later
  // reads rely on poll.
  setsockopt(FFd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  if (SSL_connect(FSsl) != 1) {
    char text[256];
    ERR_error_string_n(ERR_get_error(), text, sizeof(text));
    return Fail(std::string("TLS handshake: ") + text);
  }
  timeval none{};
  setsockopt(FFd, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof(none));
  return true;
}

bool TClientSocket::Send(std::string_view bytes) {
  while (FFd >= 0 && !bytes.empty()) {
    // Writes until all bytes are sent, advancing past each partial write; MSG_NOSIGNAL makes a
    // closed peer return an error instead of raising SIGPIPE.
    ssize_t sent = FSsl ? SSL_write(FSsl, bytes.data(), static_cast<int>(bytes.size()))
                        : ::send(FFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      if (!FSsl && sent < 0 && errno == EINTR) continue;
      FError = "send failed";
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  // Returns false if the socket was closed before or during the loop.
  return FFd >= 0;
}

TClientSocket::TRead TClientSocket::Read(std::string& out, std::chrono::milliseconds timeout) {
  if (FFd < 0) return rClosed;
  // TLS may already hold decrypted bytes that poll cannot see, so the wait is skipped when
  // SSL_pending reports any.
  if (!(FSsl && SSL_pending(FSsl) > 0) && !WaitFor(FFd, POLLIN, timeout)) return rTimeout;
  char buffer[16384];
  for (;;) {
    ssize_t got =
        FSsl ? SSL_read(FSsl, buffer, sizeof(buffer)) : ::recv(FFd, buffer, sizeof(buffer), 0);
    if (got > 0) {
      // Each call appends at most one 16 KiB chunk, so callers loop until they have enough.
      out.append(buffer, static_cast<size_t>(got));
      return rData;
    }
    if (FSsl) {
      int error = SSL_get_error(FSsl, static_cast<int>(got));
      // TLS 1.3 tickets and the like: records without application data.
      if (error == SSL_ERROR_WANT_READ) {
        if (!WaitFor(FFd, POLLIN, timeout)) return rTimeout;
        continue;
      }
    } else if (got < 0 && errno == EINTR) {
      continue;
    }
    // Zero bytes (orderly close) or any other error counts as closed.
    return rClosed;
  }
}

void TClientSocket::Close() {
  // Pointers are reset and the descriptor set to -1, so calling Close again, as the destructor
  // does, has no effect.
  if (FSsl) SSL_free(FSsl);
  if (FContext) SSL_CTX_free(FContext);
  FSsl = nullptr;
  FContext = nullptr;
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
}

std::string THttpReply::Header(std::string_view name) const {
  // Starts after the first CRLF, skipping the status line. Head ends before the blank line, so the
  // final line has no CRLF and runs to the end of Head. For "Content-Length:  5" it returns "5",
  // with leading spaces stripped.
  size_t start = Head.find("\r\n");
  while (start != std::string::npos && start + 2 < Head.size()) {
    size_t end = Head.find("\r\n", start + 2);
    std::string_view line(Head.data() + start + 2,
                          (end == std::string::npos ? Head.size() : end) - start - 2);
    size_t colon = line.find(':');
    if (colon != std::string_view::npos && SameTextAscii(line.substr(0, colon), name)) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return std::string(value);
    }
    start = end;
  }
  return {};
}

THttpReply ReadHttpReply(TClientSocket& socket, std::string& buffer,
                         std::chrono::milliseconds timeout) {
  THttpReply reply;
  // One deadline covers the whole reply; left() gives the time remaining, never below zero.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  auto left = [&] {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now()));
  };
  size_t headEnd;
  while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
    if (socket.Read(buffer, left()) != TClientSocket::rData) {
      // Headers did not complete before a close or timeout.
      reply.ClosedAfter = true;
      return reply;
    }
  }
  reply.Head = buffer.substr(0, headEnd);
  // Bytes after the headers stay in buffer, so a following reply on the same connection can be
  // read by the next call.
  buffer.erase(0, headEnd + 4);
  // The status code starts at offset 9, just after "HTTP/1.1 ", as in "HTTP/1.1 200 OK".
  if (reply.Head.size() > 12) reply.Status = std::atoi(reply.Head.c_str() + 9);
  std::string length = reply.Header("Content-Length");
  if (!length.empty()) {
    size_t want = std::stoul(length);
    while (buffer.size() < want) {
      // A timeout or close before the full body returns the reply with Ok left unset.
      if (socket.Read(buffer, left()) != TClientSocket::rData) return reply;
    }
    reply.Body = buffer.substr(0, want);
    buffer.erase(0, want);
    reply.Ok = true;
    return reply;
  }
  // No length: the body runs to the close.
  for (;;) {
    TClientSocket::TRead read = socket.Read(buffer, left());
    if (read == TClientSocket::rClosed) break;
    // A timeout while reading to the close leaves Ok unset.
    if (read == TClientSocket::rTimeout) return reply;
  }
  reply.Body = std::move(buffer);
  buffer.clear();
  reply.ClosedAfter = true;
  reply.Ok = true;
  return reply;
}

THttpReply HttpExchange(const std::string& host, uint16_t port, const std::string& request,
                        bool tls, std::chrono::milliseconds timeout) {
  TClientSocket socket;
  // A failed connect or send returns a default-constructed reply.
  if (!socket.Connect(host, port, tls, "", timeout) || !socket.Send(request)) return {};
  std::string buffer;
  return ReadHttpReply(socket, buffer, timeout);
}

}  // namespace q7::test
