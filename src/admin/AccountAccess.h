#pragma once
// The account operations (operations/AccountOps.h) as the console calls
// them: over the server's accounts and player sessions, whether or not the
// game server runs (nobody is seated while it is stopped).
#include "core/GUIUpdate.h"
#include "operations/OpsContext.h"

namespace q7 {

struct TAdminCall;

TOpsContext AccountOpsOf(const TAdminCall& call);

// Pauses the consoles' account grids around a bulk change.
struct TBulkChange {
  TBulkChange() { GUIAccounts().QueueAdd("Pause", "*"); }
  ~TBulkChange() { GUIAccounts().QueueAdd("Resume", "*"); }
  TBulkChange(const TBulkChange&) = delete;
  TBulkChange& operator=(const TBulkChange&) = delete;
};

}  // namespace q7
