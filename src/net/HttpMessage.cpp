/*
 * Converts between Beast's HTTP messages and the router's request and response. MakeHttpRequest
 * builds the THttpRequest, FramingAcceptable screens a head before its body is read, and
 * ContentTypeText builds the Content-Type value.
 */
#include "net/HttpMessage.h"

#include "core/Strings.h"
#include "net/WebText.h"

namespace q7 {

THttpRequest MakeHttpRequest(const TBeastRequest& message, const std::string& peerIP,
                             uint16_t localPort, bool tls) {
  THttpRequest request;
  request.Method = std::string(StdView(message.method_string()));
  request.Target = std::string(StdView(message.target()));
  std::string_view target = StdView(message.target());
  // Only the first '?' splits path and query; later ones stay part of the query.
  size_t question = target.find('?');
  std::string_view path = target.substr(0, question);
  // An absolute-form target ("http://host/path") names the path after the host.
  size_t scheme = path.find("://");
  if (scheme != std::string_view::npos) {
    size_t slash = path.find('/', scheme + 3);
    path = slash == std::string_view::npos ? std::string_view("/") : path.substr(slash);
  }
  request.Document = PathDecode(path);
  if (question != std::string_view::npos) request.Query = std::string(target.substr(question + 1));
  // Every field is kept in arrival order, duplicates included.
  for (const auto& field : message) {
    request.Headers.emplace_back(std::string(StdView(field.name_string())),
                                 std::string(StdView(field.value())));
  }
  request.Body = message.body();
  if (message.method() == http::verb::post &&
      StartsWithText(Trim(request.Header("Content-Type")), "application/x-www-form-urlencoded")) {
    // Query "a=1" with form body "b=2" gives "a=1&b=2"; with either empty, the other stands alone.
    if (!request.Query.empty() && !request.Body.empty()) request.Query += "&";
    request.Query += request.Body;
  }
  request.PeerIP = peerIP;
  request.LocalPort = localPort;
  request.Tls = tls;
  return request;
}

bool FramingAcceptable(const http::request_header<>& head) {
  const size_t codings = head.count(http::field::transfer_encoding);
  if (codings == 0) return true;
  // "Transfer-Encoding: chunked, identity" is one field and fails the comparison below; two
  // Transfer-Encoding fields fail here.
  if (codings > 1 || head.count(http::field::content_length) > 0) return false;
  return SameText(Trim(StdView(head[http::field::transfer_encoding])), "chunked");
}

std::string ContentTypeText(const THttpResponse& response) {
  // An empty charset leaves the bare type, with no "; charset=" part.
  if (response.Charset.empty()) return response.ContentType;
  return response.ContentType + "; charset=" + response.Charset;
}

}  // namespace q7
