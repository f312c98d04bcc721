#pragma once
// Crash recovery at start: pays back the chips that games held when the
// process died, from the crash lists they left (CrashList.h): the House
// rows "Held ..." of Accounts.db, which moved with the money, and the files
// under "CrashProtect" (a file counts only where its game left no row). The
// house account that held the chips (ring, tourney, fee) gives them back.
//
// Each line is paid in its own Accounts.db batch together with the row's
// remaining lines, so a kill during recovery pays nothing twice; the files
// are deleted once everything is committed.
//
// Start-up thread, before any game starts and with the accounts loaded.
#include <string>

namespace q7 {

class TAccountsManager;

// The number of players refunded. `dataFolder` ends with a separator.
int RecoverCrashFiles(TAccountsManager& accounts, const std::string& dataFolder);

}  // namespace q7
