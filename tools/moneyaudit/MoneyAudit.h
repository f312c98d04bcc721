#pragma once
// The money of a data folder whose server is stopped: the players'
// balances and the house accounts in Accounts.db, per currency (every chip
// the house hands out is charged to its master account, and chips on
// tables sit in its ring account, so the sum stays what it was), with what
// must be gone once crash recovery has run: crash files and held-chips
// rows. Also SQLite's integrity check of Accounts.db.
#include <map>
#include <string>
#include <vector>

#include "core/Amount.h"

namespace q7::audit {

// One player's row as stored.
struct TStoredAccount {
  Amount Balance, Balance2;
  std::string Tickets;
};

struct TMoneyAudit {
  bool Opened = false;
  std::string Error;  // why the file could not be read
  Amount Players[2], House[2];  // primary, secondary
  int HeldRows = 0;    // "Held " rows that still hold chips
  int CrashFiles = 0;  // files left in CrashProtect
  std::string Integrity;  // "ok" when the check passes
  std::map<std::string, TStoredAccount> Accounts;  // by player name
  std::map<std::string, Amount> HouseRows;  // the house money rows by name
  // What recovery should have cleared, one line each: "row Held X still
  // holds 12.00", "file left: TReg-..."
  std::vector<std::string> Leftovers;

  Amount Total(int currency) const { return Players[currency] + House[currency]; }
  // Nothing left over from a crash and the file intact.
  bool Clean() const { return Opened && HeldRows == 0 && CrashFiles == 0 && Integrity == "ok"; }
  // A player's primary balance and a house money row; zero when there is none.
  Amount Balance(const std::string& player) const;
  Amount HouseRow(const std::string& row) const;
};

TMoneyAudit AuditMoney(const std::string& dataFolder);

// `q7bots audit DATA_FOLDER`: prints the figures on one line
// ("total <primary> <secondary> players ... house ... held N crash N
// integrity ok"); exit code 0 when Clean, else 1.
int PrintMoneyAudit(const std::string& dataFolder);

}  // namespace q7::audit
