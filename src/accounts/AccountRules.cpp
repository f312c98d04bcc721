/*
 * Reads the account-related system settings each time they are called, so every call sees the
 * current values.
 */
#include "accounts/AccountRules.h"

#include "core/PlayerName.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {

bool AllowDupeTickets() {
  return Settings().bValue(vtAllowDupeTickets);
}

bool AllowUnicodeNames() {
  return Settings().bValue(vtAllowUnicodeNames);
}

// The setting is held as text and converted by PlayerNameMinimum.
int32_t PlayerNameMin() {
  return PlayerNameMinimum(Settings().sValue(vtPlayerNameMin));
}

TChatFloodRule ChatFloodRule() {
  return {Settings().iValue(vtChatFloodMax), Settings().iValue(vtChatFloodPeriod),
          Settings().iValue(vtChatFloodPenalty)};
}

// The checks short-circuit: while the server is not running, neither callback setting is read.
bool BalanceCallbackWanted(TCurrency currency) {
  return RunState().Running() && Settings().bValue(vtCallbackEnable) &&
         Settings().bValue(currency == curPrimary ? vtCallbackBalance : vtCallbackBalance2);
}

}  // namespace q7
