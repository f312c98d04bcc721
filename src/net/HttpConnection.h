#pragma once
// One HTTP or HTTPS connection: the 30 s wait for its first request line, the
// admin check and the connection table's limits (the 429 page), then its
// requests, answered through the router, kept alive when `KeepAlive` is on.
// Private to src/net; includes Asio.
#include <memory>

#include "net/Asio.h"
#include "net/NetContext.h"

namespace q7 {

// Serves an accepted socket (created on its own strand); TLS when `tls` is
// set. The connection registers itself in the context and lives until its
// socket closes. Any thread.
void StartHttpConnection(TNetContext& context, tcp::socket socket,
                         std::shared_ptr<asio::ssl::context> tls);

}  // namespace q7
