#pragma once
// Starting one accepted connection, plain or TLS, the same way for HTTP and
// WebSocket: the connection object is made for the socket's stream type,
// registered in the context, and its Run coroutine spawned on the socket's
// strand. Private to src/net; includes Asio.
#include <memory>
#include <utility>

#include "net/Asio.h"
#include "net/NetContext.h"
#include "net/NetStream.h"

namespace q7 {

// `TConnection<Stream>` is constructed from (context, stream, tls) and has a
// static `Run(std::shared_ptr<TConnection>)` coroutine. Any thread.
template <template <class> class TConnection>
void StartConnection(TNetContext& context, tcp::socket socket,
                     std::shared_ptr<asio::ssl::context> tls) {
  auto launch = [&context](auto stream, std::shared_ptr<asio::ssl::context> streamTls) {
    using Stream = decltype(stream);
    auto executor = Lowest(stream).get_executor();
    auto connection =
        std::make_shared<TConnection<Stream>>(context, std::move(stream), std::move(streamTls));
    context.Registry.Add(connection);
    asio::co_spawn(executor, TConnection<Stream>::Run(connection), asio::detached);
  };
  if (tls) {
    TTlsStream stream(std::move(socket), *tls);
    launch(std::move(stream), std::move(tls));
  } else {
    launch(std::move(socket), nullptr);
  }
}

}  // namespace q7
