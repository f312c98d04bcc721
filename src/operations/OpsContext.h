#pragma once
// The game and account operations: what the admin console and the HTTP API
// do to accounts, house balances, ring games, tournaments, the blacklist and
// the system settings. Each operation checks everything first and changes
// nothing on a refusal; it returns a TResult whose error text the front door
// shows as it stands ("Account not found", "Ring game is online").
//
// Both front doors call the same operation with their own source text
// ("*API*" or the administrator's name), so an edit made from the console
// and one made by the operator's site are the same change with the same
// events, the same GUI notices and the same house bookings.
//
// Threads: every operation may be called from any thread (connection
// threads of the API, admin session threads). The objects are the owners'
// and keep their own locks; an operation never holds two of them at once
// except in the owners' documented order.
#include <functional>
#include <string>
#include <string_view>

namespace q7 {

struct TServiceContext;
class TAccountsManager;
class TRingGames;
class TRingTables;
class TLiveTournaments;
class TTournaments;

// What the operations work on; the start routine fills one in, tests build
// their own. Pointers may be null for parts a test does not need (an
// operation on a missing part answers as if the object did not exist).
struct TOpsContext {
  const TServiceContext* Context = nullptr;
  TAccountsManager* Accounts = nullptr;
  TRingGames* RingGames = nullptr;      // the stored ring games (RingGames.db)
  TRingTables* RingTables = nullptr;    // their live tables
  TTournaments* Tournaments = nullptr;  // the stored tournaments
  TLiveTournaments* LiveTournaments = nullptr;
  // The sessions live below the operations' callers but are reached through
  // hooks so that tests can answer for them. Unset: nobody is logged in.
  std::function<bool(std::string_view player)> PlayerLoggedIn;
  // Unset: the ring tables and tournaments answer.
  std::function<bool(std::string_view player)> PlayerSeated;
  // The site listing should be sent again (a game went on or off line).
  std::function<void()> SiteListingChanged;
  // The ring game lobby list should go out again.
  std::function<void()> RingLobbyChanged;
};

}  // namespace q7
