/*
 * Reads a stopped server's Accounts.db and CrashProtect folder into a TMoneyAudit: player balances
 * and the listed house rows are parsed and summed per currency, "Held " rows that still carry text
 * and every crash file become leftovers, and SQLite's integrity check result is kept. An
 * unopenable file, unreadable table or bad amount stops the audit with Error set and Opened false.
 * PrintMoneyAudit prints the sums on one line and turns Clean into the exit code.
 */
#include "MoneyAudit.h"

#include <cstdio>
#include <filesystem>

#include "accounts/AmountStore.h"
#include "core/AmountText.h"
#include "storage/SQLite.h"

namespace q7::audit {
namespace {

// Row 0 names the primary currency's house rows and row 1 the secondary's; only these names add to
// House.
constexpr const char* kHouseRows[2][5] = {
    {"MasterAccount", "RingAccount", "RakeAccount", "TourneyAccount", "EntryFeeAccount"},
    {"MasterAccount2", "RingAccount2", "RakeAccount2", "TourneyAccount2", "EntryFeeAccount2"}};

// A stored amount; false for text that is not one (a damaged row).
bool Read(Amount& value, const std::string& text, std::string& error, const std::string& what) {
  // An empty column reads as zero rather than as damage.
  auto amount = StoreTextToAmount(text.empty() ? "0" : text);
  if (!amount) {
    error = "not an amount in " + what + ": " + text;
    return false;
  }
  value = *amount;
  return true;
}

}  // namespace

TMoneyAudit AuditMoney(const std::string& folder) {
  TMoneyAudit audit;
  TSQLiteDB db;
  if (db.Open(folder + "Accounts.db", false) != kSQLiteOk) {
    audit.Error = "cannot open " + folder + "Accounts.db";
    return audit;
  }
  TSQLiteStatement check;
  // If the check cannot run, Integrity stays empty, so Clean is false.
  if (db.Prepare("PRAGMA integrity_check", check) == kSQLiteOk && check.Step() == kSQLiteRow)
    audit.Integrity = check.ColumnText(0);
  TSQLiteStatement players;
  if (db.Prepare("SELECT Player, Balance, Balance2, Tickets FROM Players", players) != kSQLiteOk) {
    audit.Error = "cannot read the players";
    return audit;
  }
  while (players.Step() == kSQLiteRow) {
    const std::string who = "player " + players.ColumnText(0);
    // A name seen twice shares one entry, but both rows still add to the totals.
    TStoredAccount& account = audit.Accounts[players.ColumnText(0)];
    if (!Read(account.Balance, players.ColumnText(1), audit.Error, who) ||
        !Read(account.Balance2, players.ColumnText(2), audit.Error, who))
      return audit;
    account.Tickets = players.ColumnText(3);
    audit.Players[0] += account.Balance;
    audit.Players[1] += account.Balance2;
  }
  TSQLiteStatement house;
  if (db.Prepare("SELECT Name, Value FROM House", house) != kSQLiteOk) {
    audit.Error = "cannot read the house accounts";
    return audit;
  }
  while (house.Step() == kSQLiteRow) {
    const std::string name = house.ColumnText(0), value = house.ColumnText(1);
    // A "Held " row counts only when it carries text; that text is reported, not parsed.
    if (name.rfind("Held ", 0) == 0) {
      if (value.empty()) continue;
      ++audit.HeldRows;
      audit.Leftovers.push_back("row " + name + " still holds " + value);
      continue;
    }
    // Names that are neither held nor listed are skipped.
    for (int c = 0; c < 2; ++c) {
      for (const char* row : kHouseRows[c]) {
        if (name != row) continue;
        Amount amount;
        if (!Read(amount, value, audit.Error, name)) return audit;
        audit.HouseRows[name] = amount;
        audit.House[c] += amount;
      }
    }
  }
  std::error_code ec;
  // A missing folder sets ec, so the loop does not run and CrashFiles stays zero.
  for (std::filesystem::directory_iterator it(folder + "CrashProtect", ec), end; !ec && it != end;
       it.increment(ec)) {
    ++audit.CrashFiles;
    audit.Leftovers.push_back("file left: " + it->path().filename().string());
  }
  // Set only here, so every early return leaves Opened false even with partial figures filled in.
  audit.Opened = true;
  return audit;
}

Amount TMoneyAudit::Balance(const std::string& player) const {
  const auto found = Accounts.find(player);
  return found == Accounts.end() ? Amount() : found->second.Balance;
}

Amount TMoneyAudit::HouseRow(const std::string& row) const {
  const auto found = HouseRows.find(row);
  return found == HouseRows.end() ? Amount() : found->second;
}

int PrintMoneyAudit(const std::string& dataFolder) {
  std::string folder = dataFolder;
  // Makes the file names append to a directory; an empty folder stays empty, so both paths are
  // relative.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const TMoneyAudit a = AuditMoney(folder);
  if (!a.Opened) {
    std::printf("audit failed: %s\n", a.Error.c_str());
    return 1;
  }
  std::printf("total %s %s players %s %s house %s %s held %d crash %d integrity %s\n",
              AmountToStr(a.Total(0)).c_str(), AmountToStr(a.Total(1)).c_str(),
              AmountToStr(a.Players[0]).c_str(), AmountToStr(a.Players[1]).c_str(),
              AmountToStr(a.House[0]).c_str(), AmountToStr(a.House[1]).c_str(), a.HeldRows,
              a.CrashFiles, a.Integrity.c_str());
  return a.Clean() ? 0 : 1;
}

}  // namespace q7::audit
