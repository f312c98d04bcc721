/*
 * Builds the context that the account operations need from the admin call's server. PlayerLoggedIn
 * is filled only when player sessions exist, and PlayerSeated only when the game's own context has
 * ring tables; otherwise those members keep their defaults.
 */
#include "admin/AccountAccess.h"

#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "player/PlayerSessions.h"

namespace q7 {

TOpsContext AccountOpsOf(const TAdminCall& call) {
  TOpsContext ops;
  ops.Context = &call.Server.Context();
  ops.Accounts = call.Server.Context().Accounts;
  if (TPlayerSessions* players = call.Server.Config().Players)
    ops.PlayerLoggedIn = [players](std::string_view player) {
      return static_cast<bool>(players->FindPlayerSession(player));
    };
  // The game's seating check is shared only while its ring tables exist.
  if (const TOpsContext* game = call.Server.Config().Ops; game && game->RingTables)
    ops.PlayerSeated = game->PlayerSeated;
  return ops;
}

}  // namespace q7
