#pragma once
// The player endpoint's HTTP handlers: the page at "/" (behind the site
// password when one is set), "Image", "Sound" and "Source" from the client
// media tables, and "Avatar", a player's own avatar picture. The start
// routine registers them with the listeners; the router calls them only
// while the game server runs. Every handler runs on an I/O thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/HttpExchange.h"
#include "player/ClientMedia.h"

namespace q7 {

// The avatar file of the account `player`: false when no account has that
// name; `file` stays empty when the account has no avatar file. Any thread.
using TAvatarLookup = std::function<bool(const std::string& player, std::string& file)>;

struct TPlayerEndpointConfig {
  std::shared_ptr<const TClientMedia> Media;  // required
  // The WebSocket ports the listeners have bound (WS, WSS), 0 when inactive;
  // the page advertises them. Unset: the WSPort and WSSPort settings.
  std::function<int(bool secure)> ListeningPort;
  // Unset: no account has an avatar (the look-up logs "account not found").
  TAvatarLookup Avatar;
};

// Sets the Page, Image, Sound, Source and Avatar handlers of `handlers`.
void SetPlayerHandlers(THttpHandlers& handlers, TPlayerEndpointConfig config);

// The language index a request asks for: its "Language" parameter when it
// is a number of a language in use, else 0. Any thread.
int RequestLanguage(const THttpRequest& request);

}  // namespace q7
