#pragma once
// The avatar look-up over the context's accounts, for the "Avatar" path of
// the player endpoint. Any thread.
#include "context/ServiceContext.h"
#include "player/PlayerEndpoint.h"

namespace q7 {

// False when no account has the name (or the accounts are not open); else
// the account's avatar file, "" when it has none. `context` outlives the
// look-up.
TAvatarLookup AccountAvatarLookup(const TServiceContext& context);

}  // namespace q7
