#pragma once
// What the accounts tell the layers above them. The accounts sit below the
// player data file, the callbacks and the admin data, so those register
// these calls at start-up; a call left empty does nothing. Set before any
// account is shared with other threads, never changed while they run.
#include <functional>
#include <string>

namespace q7 {

// One balance or ticket change for the transaction history.
struct TAccountTransaction {
  std::string Player;
  std::string Currency;  // "Primary", "Secondary" or "Ticket"
  std::string Change;    // amount text, or "+"/"-" + ticket
  std::string Balance;   // amount text; "" for tickets
  std::string Source;
};

struct TAccountHooks {
  // The player data's AddTransaction. Called after the account's lock is released.
  std::function<void(const TAccountTransaction&)> AddTransaction;
  // Queues an event record ("Event=Balance" + CR + ...) for the callbacks;
  // called only when the server is online and the event's switches are on.
  std::function<void(const std::string& record)> QueueCallback;
  // Removes a deleted player's notes (as author and subject), client
  // settings and admin console settings.
  std::function<void(const std::string& player)> DeletePlayerData;
};

}  // namespace q7
