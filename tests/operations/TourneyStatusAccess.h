#pragma once
// A live tournament's state set by hand, for the tests of what the
// operations and their front doors answer in each state.
#include "tournaments/Tournament.h"

namespace q7 {

class TTournamentTestAccess {
 public:
  static void SetStatus(TTournament& t, TTrnyStatus status) {
    TWriteLock lock(t.FLock);
    t.FStatus = status;
  }
};

}  // namespace q7
