#pragma once
// The money of a data folder whose server is stopped: the players'
// balances and the house accounts in Accounts.db, per currency (every chip
// the house hands out is charged to its master account, and chips on
// tables sit in its ring account, so the sum stays what it was), with what
// must be gone once crash recovery has run: crash files and held-chips
// rows. Also SQLite's integrity check of Accounts.db.
#include <string>

#include "core/Amount.h"

namespace q7::bots {

struct TMoneyAudit {
  bool Opened = false;
  std::string Error;  // why the file could not be read
  Amount Players[2], House[2];  // primary, secondary
  int HeldRows = 0;    // "Held " rows that still hold chips
  int CrashFiles = 0;  // files left in CrashProtect
  std::string Integrity;  // "ok" when the check passes

  Amount Total(int currency) const { return Players[currency] + House[currency]; }
  // Nothing left over from a crash and the file intact.
  bool Clean() const { return Opened && HeldRows == 0 && CrashFiles == 0 && Integrity == "ok"; }
};

TMoneyAudit AuditMoney(const std::string& dataFolder);

// `q7bots audit DATA_FOLDER`: prints the figures on one line
// ("total <primary> <secondary> players ... house ... held N crash N
// integrity ok"); exit code 0 when Clean, else 1.
int PrintMoneyAudit(const std::string& dataFolder);

}  // namespace q7::bots
