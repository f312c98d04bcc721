#pragma once
// A small HTTP server for tests of outgoing posts: it listens on a free
// loopback port, keeps every request it reads (head and body), and answers
// each with the status it is set to. Connections are kept alive as the
// client asks. Header-only, so the end-to-end tests use it as well.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace q7::test {

struct THttpRequest {
  std::string Head;  // request line and headers
  std::string Body;
};

class THttpSink {
 public:
  THttpSink() {
    FListen = ListenOnLoopback(FPort);
    if (FListen < 0) return;
    FAcceptor = std::thread([this] { Accept(); });
  }
  ~THttpSink() {
    FStop = true;
    if (FAcceptor.joinable()) FAcceptor.join();
    for (auto& t : FConnections) t.join();
    if (FListen >= 0) close(FListen);
  }
  THttpSink(const THttpSink&) = delete;
  THttpSink& operator=(const THttpSink&) = delete;

  // 0 when the server did not come up.
  uint16_t Port() const { return FPort; }
  std::string URL() const { return "http://127.0.0.1:" + std::to_string(FPort) + "/cb"; }
  // The status line's code and text for the following answers ("200 OK").
  void SetStatus(const std::string& status) {
    std::lock_guard lock(FLock);
    FStatus = status;
  }
  size_t Count() const {
    std::lock_guard lock(FLock);
    return FRequests.size();
  }
  // The n-th request (from 0), waiting up to 20 s for it; empty on time-out.
  THttpRequest Request(size_t n) const {
    std::unique_lock lock(FLock);
    FArrived.wait_for(lock, std::chrono::seconds(20), [&] { return FRequests.size() > n; });
    return FRequests.size() > n ? FRequests[n] : THttpRequest{};
  }

  // A loopback port on which nothing listens (a receiver that is down).
  static uint16_t DeadPort() {
    uint16_t port = 0;
    const int s = ListenOnLoopback(port);
    if (s >= 0) close(s);
    return port;
  }

  // A socket listening on a free loopback port, or -1; `port` gets the port.
  static int ListenOnLoopback(uint16_t& port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(s, 16) != 0 || getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      if (s >= 0) close(s);
      return -1;
    }
    port = ntohs(addr.sin_port);
    return s;
  }

 private:
  // Waits up to 50 ms for the socket to be readable; false on stop.
  bool Readable(int fd) const {
    while (!FStop) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }
  void Accept() {
    while (Readable(FListen)) {
      const int fd = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) FConnections.emplace_back([this, fd] { Serve(fd); });
    }
  }
  void Serve(int fd) {
    std::string in;
    char buffer[4096];
    for (;;) {
      const size_t headEnd = in.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        THttpRequest request{in.substr(0, headEnd + 2), {}};
        const size_t at = Lower(request.Head).find("\r\ncontent-length:");
        const size_t length =
            at == std::string::npos ? 0 : std::stoul(request.Head.substr(at + 17));
        if (in.size() >= headEnd + 4 + length) {
          request.Body = in.substr(headEnd + 4, length);
          in.erase(0, headEnd + 4 + length);
          std::string status;
          {
            std::lock_guard lock(FLock);
            FRequests.push_back(request);
            status = FStatus;
          }
          FArrived.notify_all();
          const std::string answer =
              "HTTP/1.1 " + status + "\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nOk";
          if (send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) break;
          continue;
        }
      }
      if (!Readable(fd)) break;
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      in.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
  }
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  int FListen = -1;
  uint16_t FPort = 0;
  std::atomic<bool> FStop{false};
  mutable std::mutex FLock;
  mutable std::condition_variable FArrived;
  std::vector<THttpRequest> FRequests;  // guarded by FLock
  std::string FStatus = "200 OK";       // guarded by FLock
  std::thread FAcceptor;
  std::vector<std::thread> FConnections;  // acceptor thread only, then the destructor
};

}  // namespace q7::test
