#pragma once
// The system settings the account records obey, read at each use so that a
// change made in the admin console applies at once. Any thread; each read
// takes only that setting's lock, a leaf.
#include <cstdint>

#include "accounts/Currency.h"

namespace q7 {

bool AllowDupeTickets();
bool AllowUnicodeNames();
int32_t PlayerNameMin();

struct TChatFloodRule {
  int32_t Max = 0;      // messages allowed within the period
  int32_t Period = 0;   // seconds
  int32_t Penalty = 0;  // minutes of chat ban
  bool Active() const { return Max > 0 && Period > 0 && Penalty > 0; }
};
TChatFloodRule ChatFloodRule();

// The server is online and CallbackEnable and CallbackBalance (or
// CallbackBalance2) are on.
bool BalanceCallbackWanted(TCurrency currency);

}  // namespace q7
