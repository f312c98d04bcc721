// Callbacks over HTTPS: a receiver whose certificate the client trusts gets
// the form; one it cannot verify gets nothing, and the failure says why.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "integration/CallbackPoster.h"
#include "integration/HttpSink.h"
#include "support/TempDir.h"

namespace q7::test {
namespace {

// A TLS receiver on the loopback with a certificate made for 127.0.0.1: one
// request per connection, answered "200 OK"; the bodies it read are kept.
class TTlsSink {
 public:
  TTlsSink() {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        FDir.File("key.pem") + "' -out '" + CertFile() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    FContext = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_file(FContext, CertFile().c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(FContext, FDir.File("key.pem").c_str(), SSL_FILETYPE_PEM) != 1)
      return;
    FListen = THttpSink::ListenOnLoopback(FPort);
    if (FListen < 0) return;
    // The thread starts last, so Run only ever sees a loaded context and a listening socket.
    FThread = std::thread([this] { Run(); });
  }
  ~TTlsSink() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FListen >= 0) close(FListen);
    if (FContext) SSL_CTX_free(FContext);
  }
  uint16_t Port() const { return FPort; }
  std::string URL() const { return "https://127.0.0.1:" + std::to_string(FPort) + "/cb"; }
  std::string CertFile() const { return FDir.File("cert.pem"); }
  std::string Bodies() {
    std::lock_guard lock(FLock);
    return FBodies;
  }

 private:
  void Run() {
    while (!FStop) {
      pollfd p{FListen, POLLIN, 0};
      // The 50 ms poll lets the loop notice FStop, so the destructor's join does not hang.
      if (poll(&p, 1, 50) <= 0) continue;
      const int fd = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // A 5 s receive timeout keeps a client that stalls in the handshake or the request from
      // blocking the sink forever.
      timeval timeout{5, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      SSL* ssl = SSL_new(FContext);
      SSL_set_fd(ssl, fd);
      // When the handshake fails, for example because the client rejects the certificate, nothing
      // is read or recorded.
      if (SSL_accept(ssl) == 1) Serve(ssl);
      SSL_free(ssl);
      close(fd);
    }
  }
  void Serve(SSL* ssl) {
    std::string in;
    char buffer[4096];
    size_t headEnd;
    // Reads until the head has ended and the body holds the Content-Length bytes; the length is
    // parsed again on each pass.
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos ||
           in.size() < headEnd + 4 + Length(in.substr(0, headEnd))) {
      const int n = SSL_read(ssl, buffer, sizeof buffer);
      // A closed or failed read returns without recording the partial request.
      if (n <= 0) return;
      in.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(FLock);
      FBodies += in.substr(headEnd + 4) + "\n";
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
    SSL_shutdown(ssl);
  }
  // Unlike THttpSink, this match is case-sensitive; 15 is the length of "Content-Length:", and
  // stoul skips the space after it.
  static size_t Length(const std::string& head) {
    const size_t at = head.find("Content-Length:");
    return at == std::string::npos ? 0 : std::stoul(head.substr(at + 15));
  }

  TTempDir FDir;
  SSL_CTX* FContext = nullptr;
  int FListen = -1;
  uint16_t FPort = 0;
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  std::string FBodies;  // guarded by FLock
  std::thread FThread;
};

TEST(CallbackTlsTest, ATrustedReceiverGetsTheFormAnUnverifiedOneNothing) {
  TTlsSink sink;
  ASSERT_NE(sink.Port(), 0);
  const std::string record = "Event=Login\rPlayer=Alice\rSessionID=00000001\rPassword=pw";

  // The trusting poster uses the sink's own certificate as its authority file.
  TCallbackPosterConfig trusting;
  trusting.CAFile = sink.CertFile();
  TCallbackPoster poster(trusting);
  EXPECT_EQ(poster.Post(sink.URL(), record), "");
  // Post sends the record's form alone: no Time, Index or Password field is added here, and the
  // record's own Password line passes through as a field.
  EXPECT_EQ(sink.Bodies(), FormEncodeRecord(record) + "\n");

  TCallbackPoster strict;  // the system's authorities do not know the receiver
  const TErrorText error = strict.Post(sink.URL(), record);
  EXPECT_NE(error.find("certificate"), std::string::npos) << error;
  // The bodies are unchanged, so the strict client sent nothing after verification failed.
  EXPECT_EQ(sink.Bodies(), FormEncodeRecord(record) + "\n");
}

}  // namespace
}  // namespace q7::test
