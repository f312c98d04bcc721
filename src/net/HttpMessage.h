#pragma once
// Between Boost.Beast's HTTP messages and the router's THttpRequest /
// THttpResponse. Private to src/net (includes Beast); the HTTP connection and
// the request-head fuzz target use it.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/Asio.h"
#include "net/BodyBudget.h"
#include "net/HttpExchange.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace q7 {

namespace beast = boost::beast;
namespace http = boost::beast::http;

using TBeastRequest = http::request<http::string_body>;

// Beast 1.74 has its own string_view.
inline std::string_view StdView(beast::string_view text) {
  return {text.data(), text.size()};
}

// Heads longer than this, or bodies longer than kMaxRequestBody, are refused
// with 400 / 413 and the connection closes.
inline constexpr uint32_t kMaxRequestHead = 65536;

// A body is framed by Content-Length or by "Transfer-Encoding: chunked"
// alone. Any other coding, a list of codings ("chunked, identity") or both
// headers at once would let a proxy and this server disagree on where the
// body ends and smuggle a second request in it: such a head is refused.
bool FramingAcceptable(const http::request_header<>& head);

// The router's view: the path percent-decoded as Document, the query (and an
// url-encoded form body) as the unparsed parameters. Any thread.
THttpRequest MakeHttpRequest(const TBeastRequest& message, const std::string& peerIP,
                             uint16_t localPort, bool tls);

// Content type with its charset ("text/html; charset=utf-8").
std::string ContentTypeText(const THttpResponse& response);

// Sets status, headers and keep-alive on a Beast response head.
template <class Body>
void FillResponseHead(http::response<Body>& message, const THttpResponse& response,
                      bool keepAlive) {
  message.result(static_cast<unsigned>(response.Status));
  message.set(http::field::content_type, ContentTypeText(response));
  for (const auto& [name, value] : response.Headers) message.set(name, value);
  message.keep_alive(keepAlive);
}

}  // namespace q7
