#pragma once
// One WS or WSS connection: the opening handshake, the origin check and the
// connection table's limits (close codes 4000-4002), then two coroutines on
// the connection's strand: the reader, which waits on the socket and hands
// each text frame to the player or admin gateway, and the writer, which
// sleeps until the outbound queue wakes it (or the keep-alive ping is due)
// and writes the queued texts as frames in one buffered write.
// Private to src/net; includes Asio.
#include <memory>

#include "net/Asio.h"
#include "net/NetContext.h"

namespace q7 {

// Serves an accepted socket (created on its own strand); TLS when `tls` is
// set. Any thread.
void StartWebSocketConnection(TNetContext& context, tcp::socket socket,
                              std::shared_ptr<asio::ssl::context> tls);

}  // namespace q7
