#pragma once
// The player layer as the WebSocket listener sees it. The player sessions
// implement it and the start routine registers it; until then player
// WebSocket connections are closed after the handshake as while the game
// server is down.
//
// Every call comes on the connection's I/O strand, one at a time per
// connection (packets of one connection are processed in order). A call may
// block briefly (locks, a database look-up) but must not wait on the network.
#include <string>

#include "core/Packet.h"
#include "net/WsConnection.h"

namespace q7 {

class TPlayerGateway {
 public:
  virtual ~TPlayerGateway() = default;

  // A "Session" packet on a connection without a session: creates a session
  // for `conn` (client and proxy addresses from it) under the next session ID
  // and returns that ID, or "" when the session list already holds
  // `MaxSessions` sessions (the connection then closes with code 4003). The
  // listener binds the ID to the connection and then hands the same packet
  // to ProcessPacket.
  virtual std::string CreateSession(const TWsConnectionPtr& conn) = 0;

  // A "Reconnect" packet on a connection without a session: when a session
  // with `id` exists, records `conn` as its pending reconnection and returns
  // true (the listener then hands the packet to ProcessPacket, whose
  // reconnection handler binds the connection with SetSessionID when the
  // proof is right). False sends the session-expired message and closes.
  virtual bool RecordReconnection(const std::string& id, const TWsConnectionPtr& conn) = 0;

  // A packet for session `id` that arrived on `conn`. Returns false when no
  // session has that ID any more: the connection then waits for a "Session"
  // or "Reconnect" packet again. An exception ends the connection (logged
  // "PlayerExecute error: " + text).
  virtual bool ProcessPacket(const std::string& id, const TPacket& packet,
                             const TWsConnectionPtr& conn) = 0;

  // `conn`, bound to session `id`, has closed. Not called for a connection
  // that never had a session.
  virtual void Disconnected(const std::string& id, const TWsConnectionPtr& conn) = 0;
};

}  // namespace q7
