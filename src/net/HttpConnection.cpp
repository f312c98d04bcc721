/*
 * Serves one accepted HTTP or HTTPS socket as a coroutine on its own strand. Serve bounds the TLS
 * handshake and the first request line with one deadline, then reads the first line to choose
 * between the uncounted admin side and the connection table's counted player side. It then loops
 * over ServeRequest, which reads a head and body through Beast, hands them to the router via
 * MakeHttpRequest and writes the answer with WriteResponse. Guarded always runs last: it closes
 * the socket and removes the connection from the table and the registry. Kill can come from any
 * thread and only posts the close, which ends whatever step is pending.
 */
#include "net/HttpConnection.h"

#include <exception>
#include <string>
#include <type_traits>

#include "core/Log.h"
#include "core/Strings.h"
#include "net/BodyBudget.h"
#include "net/HttpMessage.h"
#include "net/ConnectionLaunch.h"
#include "net/NetStream.h"

namespace q7 {
namespace {

// Sent before the body is read when the client asked to wait for approval with "Expect:
// 100-continue".
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

template <class Stream>
class THttpConnection final : public TNetConnection,
                              public std::enable_shared_from_this<THttpConnection<Stream>> {
 public:
  static constexpr bool kTls = std::is_same_v<Stream, TTlsStream>;

  THttpConnection(TNetContext& context, Stream stream, std::shared_ptr<asio::ssl::context> tls)
      : FContext(context), FTls(std::move(tls)), FStream(std::move(stream)) {
    // Peer address and local port are read once here; every later error line and request uses
    // these copies.
    FPeer = PeerAddress(Lowest(FStream));
    FLocalPort = LocalPort(Lowest(FStream));
    SetName("HTTP (" + FPeer + ")");
  }

  // Any thread: the socket closes on its strand; the pending step ends.
  void Kill() override {
    asio::post(Lowest(FStream).get_executor(),
               [self = this->shared_from_this()] { CloseSocket(Lowest(self->FStream)); });
  }

  // `self` keeps the connection alive for the coroutine's life.
  static asio::awaitable<void> Run(std::shared_ptr<THttpConnection> self) {
    co_await self->Guarded();
  }

 private:
  // Runs once per connection; the cleanup below runs whether Serve returned or threw, so the table
  // and registry entries are always removed.
  asio::awaitable<void> Guarded() {
    try {
      co_await Serve();
    } catch (const std::exception& e) {
      AddError(Name() + " error: " + e.what());
    }
    CloseSocket(Lowest(FStream));
    // FRec stays null when the TLS handshake or the first line failed, so nothing was added to the
    // table.
    if (FRec) FContext.Connections.RemoveConn(*FRec);
    FContext.Registry.Remove(*this);
  }

  asio::awaitable<void> Serve() {
    // The deadline runs from before the TLS handshake, so a slow handshake counts against the same
    // first-line wait.
    TDeadline deadline(Lowest(FStream));
    deadline.Arm(FContext.Timings.FirstLineWait);
    boost::system::error_code tlsError = co_await StartTls(FStream);
    if (tlsError) co_return;
    // The first line decides between the admin console and the counted
    // player side; a connection that sends no line in time is closed.
    bool gotLine = co_await ReadFirstLine();
    deadline.Disarm();
    if (!gotLine) co_return;
    if (IsAdminLine()) {
      FRec = std::make_shared<TConnectRec>(this->weak_from_this(), FPeer, "", true, true);
    } else {
      FRec = std::make_shared<TConnectRec>(this->weak_from_this(), FPeer, "", true, false);
      TConnectAnswer answer = FContext.Connections.AddHTTP(FRec);
      if (answer != caAccepted) {
        co_await Refuse(answer);
        co_return;
      }
    }
    // The first pass serves the line ReadFirstLine already buffered; later passes wait for new
    // bytes only when nothing of a pipelined request is left in FBuffer.
    for (bool first = true;; first = false) {
      if (!first && FBuffer.size() == 0) {
        // Between requests an idle connection holds no buffer.
        boost::system::error_code waitError = co_await WaitReadable(FStream);
        if (waitError) co_return;
      }
      // Each request is bounded by the same wait, covering its head, body, any hold-back and the
      // write.
      deadline.Arm(FContext.Timings.FirstLineWait);
      bool again = co_await ServeRequest();
      deadline.Disarm();
      if (!again) co_return;
    }
  }

  // Grows FBuffer until it holds a newline; the bytes stay buffered for the parser. False when
  // kMaxRequestHead bytes come without a newline or a read fails, even if that read delivered
  // bytes.
  asio::awaitable<bool> ReadFirstLine() {
    for (;;) {
      auto data = FBuffer.data();
      std::string_view text(static_cast<const char*>(data.data()), data.size());
      if (text.find('\n') != std::string_view::npos) co_return true;
      if (text.size() >= kMaxRequestHead) co_return false;
      boost::system::error_code ec;
      size_t n =
          co_await FStream.async_read_some(FBuffer.prepare(ReadSize(FStream, 1024)), WithError(ec));
      FBuffer.commit(n);
      FContext.State.AddBytesIn(n);
      if (ec) co_return false;
    }
  }

  // "GET /admin..." or "GET /" + AdminPath, in any case: never counted.
  bool IsAdminLine() const {
    auto data = FBuffer.data();
    std::string_view text(static_cast<const char*>(data.data()), data.size());
    // Only the first line counts, trimmed and lowercased: "GET /Admin/x HTTP/1.1\r" becomes "get
    // /admin/x http/1.1" and matches. Other methods, such as POST, land on the counted side.
    std::string line = LowerCase(Trim(text.substr(0, text.find('\n'))));
    std::string adminPath = LowerCase(Trim(FContext.Settings.Text("AdminPath")));
    return line.rfind("get /admin", 0) == 0 ||
           (!adminPath.empty() && line.rfind("get /" + adminPath, 0) == 0);
  }

  // caTotalLimit selects the total-limit text; any other refusal gets the per-IP text.
  asio::awaitable<void> Refuse(TConnectAnswer answer) {
    std::string text =
        FContext.RefusalText(answer == caTotalLimit ? "ConnectHTTPMax" : "ConnectHTTPMaxIP");
    std::string reply =
        "HTTP/1.1 429 Too Many Requests\r\nContent-Type: text/html\r\n\r\n<html><body><h1>" + text +
        "</h1></body></html>\r\n";
    boost::system::error_code ec;
    size_t n = co_await asio::async_write(FStream, asio::buffer(reply), WithError(ec));
    FContext.State.AddBytesOut(n);
    // Waits before returning, so the socket closes only a pause after the page was written.
    if (!ec) co_await Pause(FContext.Timings.ClosePause);
  }

  // One request and its answer; false when the connection is to close.
  asio::awaitable<bool> ServeRequest() {
    // A new parser per request; bytes it reads beyond this request stay in FBuffer for the next
    // pass.
    http::request_parser<http::string_body> parser;
    parser.header_limit(kMaxRequestHead);
    parser.body_limit(kMaxRequestBody);
    boost::system::error_code ec;
    size_t n = co_await http::async_read_header(FStream, FBuffer, parser, WithError(ec));
    FContext.State.AddBytesIn(n);
    // The reservation is held until ServeRequest returns, so the body's bytes count against the
    // shared budget through routing and writing.
    TBodyReservation body;
    // Framing is checked before any body byte is read or a budget taken.
    if (!ec && !FramingAcceptable(parser.get())) {
      co_await AnswerBadRequest(400);
      co_return false;
    }
    if (!ec && !parser.is_done() &&
        !body.Take(FContext.Bodies, parser.content_length().value_or(kMaxRequestBody))) {
      co_await AnswerBadRequest(503);
      co_return false;
    }
    if (!ec && !parser.is_done()) {
      // The interim answer goes out only after framing and budget passed, so a refused client
      // never gets told to send its body.
      if (SameText(StdView(parser.get()[http::field::expect]), "100-continue")) {
        size_t sent = co_await asio::async_write(FStream, asio::buffer(kContinue), WithError(ec));
        FContext.State.AddBytesOut(sent);
      }
      if (!ec) {
        n = co_await http::async_read(FStream, FBuffer, parser, WithError(ec));
        FContext.State.AddBytesIn(n);
      }
    }
    if (ec) {
      // Only Beast's own parse errors are answered; socket errors, a clean end of stream and a
      // request cut short close silently. A body over the limit gets 413, any other parse error (a
      // head over the limit included) 400.
      if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
          ec != http::error::end_of_stream && ec != http::error::partial_message) {
        co_await AnswerBadRequest(ec == http::error::body_limit ? 413 : 400);
      }
      co_return false;
    }
    TBeastRequest message = parser.release();
    THttpRequest request = MakeHttpRequest(message, FPeer, FLocalPort, kTls);
    THttpResponse response;
    bool tick = FContext.Router.Route(request, response);
    // Only the TLS instantiation adds the header.
    if (kTls) AddStrictTransport(response);
    bool keepAlive = FContext.Settings.Bool("KeepAlive") && message.keep_alive();
    bool head = message.method() == http::verb::head;
    // Ticked before the answer goes out: the request counts as activity once
    // it is answered, whatever the client does next.
    if (tick) FContext.Connections.Tick(*FRec);
    // The pause is a timer on the strand, so a held-back answer blocks no thread.
    if (response.HoldBack.count() > 0) co_await Pause(response.HoldBack);
    bool written = co_await WriteResponse(response, message.version(), keepAlive, head);
    if (!written) co_return false;
    if (!keepAlive) {
      // The send side is shut after a complete answer so the client sees the end; Guarded then
      // closes the socket.
      Lowest(FStream).shutdown(tcp::socket::shutdown_send, ec);
      co_return false;
    }
    // A buffer grown by a large request is given back once it is empty, so idle kept-alive
    // connections stay small.
    if (FBuffer.size() == 0 && FBuffer.capacity() > 16384) FBuffer.shrink_to_fit();
    co_return true;
  }

  // Browsers that saw this over HTTPS use HTTPS only for the site; for a
  // site served over HTTPS alone (`HSTSMaxAge` seconds, 0: not sent).
  void AddStrictTransport(THttpResponse& response) {
    // For example HSTSMaxAge 600 adds "Strict-Transport-Security: max-age=600".
    const int32_t maxAge = FContext.Settings.Int("HSTSMaxAge");
    if (maxAge <= 0) return;
    response.Headers.emplace_back("Strict-Transport-Security",
                                  "max-age=" + std::to_string(maxAge));
  }

  // Picks one of three body kinds in order: a file, the BodyView bytes, or Body. Each message
  // starts as 200 and FillResponseHead puts response.Status in its place. prepare_payload sets the
  // length. False when the write failed.
  asio::awaitable<bool> WriteResponse(THttpResponse& response, unsigned version, bool keepAlive,
                                      bool head) {
    boost::system::error_code ec;
    if (!response.FilePath.empty()) {
      http::file_body::value_type file;
      file.open(response.FilePath.c_str(), beast::file_mode::scan, ec);
      if (!ec) {
        http::response<http::file_body> message{http::status::ok, version};
        FillResponseHead(message, response, keepAlive);
        message.body() = std::move(file);
        message.prepare_payload();
        size_t n = co_await http::async_write(FStream, message, WithError(ec));
        FContext.State.AddBytesOut(n);
        co_return !ec;
      }
      // An unopenable file turns into a 404 answer through the paths below.
      response.Status = 404;
      response.Body.clear();
    }
    bool hasView = response.BodyView.data() != nullptr;
    // A HEAD request skips this path; the string path below sends only the view's length.
    if (hasView && !head) {
      http::response<http::span_body<const char>> message{http::status::ok, version};
      FillResponseHead(message, response, keepAlive);
      message.body() = {response.BodyView.data(), response.BodyView.size()};
      message.prepare_payload();
      size_t n = co_await http::async_write(FStream, message, WithError(ec));
      FContext.State.AddBytesOut(n);
      co_return !ec;
    }
    http::response<http::string_body> message{http::status::ok, version};
    FillResponseHead(message, response, keepAlive);
    message.body() = std::move(response.Body);
    message.prepare_payload();
    if (head) {
      // The length of the body a GET would get, without the body.
      size_t length = hasView ? response.BodyView.size() : message.body().size();
      message.body().clear();
      message.content_length(length);
    }
    size_t n = co_await http::async_write(FStream, message, WithError(ec));
    FContext.State.AddBytesOut(n);
    co_return !ec;
  }

  asio::awaitable<void> AnswerBadRequest(int status) {
    THttpResponse response;
    response.Status = status;
    response.ContentType = "text/plain";
    response.Body = status == 413   ? "Request too large"
                    : status == 503 ? "Server busy, try again later"
                                    : "Bad request";
    // Version 11 is HTTP/1.1; keep-alive is off because every caller closes the connection after
    // this answer.
    co_await WriteResponse(response, 11, false, false);
  }

  TNetContext& FContext;
  // Declared before FStream, so the TLS context it owns is destroyed after the stream that uses
  // it.
  const std::shared_ptr<asio::ssl::context> FTls;
  Stream FStream;
  beast::flat_buffer FBuffer;
  std::string FPeer;
  uint16_t FLocalPort = 0;
  // Set once the first line is classified; null before that.
  TConnectRecPtr FRec;
};

}  // namespace

void StartHttpConnection(TNetContext& context, tcp::socket socket,
                         std::shared_ptr<asio::ssl::context> tls) {
  StartConnection<THttpConnection>(context, std::move(socket), std::move(tls));
}

}  // namespace q7
