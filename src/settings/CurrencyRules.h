#pragma once
// The balance rules of the primary and the secondary currency, chosen by a
// flag, as the account and table code asks for them. Any thread.
#include "settings/SystemSettings.h"

namespace q7 {

// BalanceNegative / BalanceNegative2.
inline bool NegativeBalanceAllowed(bool primary) {
  return Settings().bValue(primary ? vtBalanceNegative : vtBalanceNegative2);
}
// AllowTransfers / AllowTransfers2.
inline bool TransfersAllowed(bool primary) {
  return Settings().bValue(primary ? vtAllowTransfers : vtAllowTransfers2);
}

}  // namespace q7
