#pragma once
// The admin console's HTTP side: every request for "/" + AdminPath or a path
// beginning with "/admin" (letter case ignored) comes here, whether the game
// server runs or not. The page, "AdminSource?Name=" and "AdminImage?Name="
// from the admin files, "AdminDownload?Key=" for a file an administrator was
// handed a key for, and "Invalid admin command: " for anything else.
// Addresses the admin whitelist does not admit are refused. Every handler
// runs on an I/O thread.
#include <functional>
#include <memory>

#include "net/HttpExchange.h"
#include "player/AdminFiles.h"

namespace q7 {

struct TAdminEndpointConfig {
  std::shared_ptr<const TAdminFiles> Files;  // required
  // The WebSocket ports the listeners have bound (WS, WSS), 0 when inactive.
  // Unset: the WSPort and WSSPort settings.
  std::function<int(bool secure)> ListeningPort;
  // "AdminDownload?Key=...": the file an administrator was handed that key
  // for (the admin sessions know the keys). Unset: every key answers 404.
  THttpHandler Download;
};

// Sets the Admin handler of `handlers`.
void SetAdminHandlers(THttpHandlers& handlers, TAdminEndpointConfig config);

}  // namespace q7
