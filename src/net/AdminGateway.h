#pragma once
// The admin console endpoint as the WebSocket listener sees it: connections
// whose opening request line begins with "GET /admin" (any case) go here,
// whether the game server runs or not. Without a registered gateway such a
// connection is closed after the handshake.
//
// Calls come on the connection's I/O strand, one at a time per connection.
#include <string>

#include "net/WsConnection.h"

namespace q7 {

class TAdminGateway {
 public:
  virtual ~TAdminGateway() = default;
  // The handshake is done; `conn` queues at most 10000 texts.
  virtual void Connected(const TWsConnectionPtr& conn) = 0;
  // One text message from the console. An exception ends the connection and
  // is logged.
  virtual void Message(const TWsConnectionPtr& conn, const std::string& text) = 0;
  // The connection has closed (after Connected only).
  virtual void Disconnected(const TWsConnectionPtr& conn) = 0;
};

}  // namespace q7
