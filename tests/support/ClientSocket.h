#pragma once
// A blocking client socket for tests and tools: TCP to a host and port
// (optionally from a given local address), TLS on request (any certificate
// accepted: tests use self-signed ones), reads with a time-out, and one HTTP
// exchange on top. No test framework inside: tools link it too.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace q7::test {

class TClientSocket {
 public:
  TClientSocket() = default;
  ~TClientSocket();
  TClientSocket(const TClientSocket&) = delete;
  TClientSocket& operator=(const TClientSocket&) = delete;

  // `source`: the local address to connect from ("" for any). With
  // `tls` the TLS handshake follows; `serverName` goes out as SNI.
  bool Connect(const std::string& host, uint16_t port, bool tls = false,
               const std::string& source = "",
               std::chrono::milliseconds timeout = std::chrono::seconds(5),
               const std::string& serverName = "localhost");
  bool Send(std::string_view bytes);

  enum TRead { rData, rTimeout, rClosed };
  // Appends what arrives to `out`, waiting at most `timeout` for the first
  // byte. rClosed on end of stream or error.
  TRead Read(std::string& out, std::chrono::milliseconds timeout);
  void Close();

  bool IsOpen() const { return FFd >= 0; }
  int Fd() const { return FFd; }
  const std::string& Error() const { return FError; }

 private:
  bool Fail(const std::string& what);

  int FFd = -1;
  SSL_CTX* FContext = nullptr;
  SSL* FSsl = nullptr;
  std::string FError;
};

struct THttpReply {
  bool Ok = false;  // a complete answer arrived
  int Status = 0;
  std::string Head;  // status line and headers
  std::string Body;
  bool ClosedAfter = false;  // the server closed the connection after it

  // The first header of that name (ASCII case ignored), "" when absent.
  std::string Header(std::string_view name) const;
};

// Reads one HTTP answer from `socket`; `buffer` keeps bytes that arrived
// beyond it. The body is read by Content-Length, else up to the close.
THttpReply ReadHttpReply(TClientSocket& socket, std::string& buffer,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Connects, sends `request` as it is, reads one answer.
THttpReply HttpExchange(const std::string& host, uint16_t port, const std::string& request,
                        bool tls = false,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace q7::test
