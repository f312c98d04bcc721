#pragma once
// The avatar look-up over the server's accounts (Accounts()), for the
// "Avatar" path of the player endpoint. Any thread.
#include "player/PlayerEndpoint.h"

namespace q7 {

// False when no account has the name (or the accounts are not loaded); else
// the account's avatar file, "" when it has none.
TAvatarLookup AccountAvatarLookup();

}  // namespace q7
