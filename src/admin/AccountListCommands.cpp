// Commands over a selection of accounts: balances (every change booked
// against the master house account), totals, the balance audit line,
// permissions and tickets, transactions and deletion. A bulk change pauses
// the consoles' account grids around its loop.
#include <fstream>
#include <filesystem>

#include "accounts/AccountsManager.h"
#include "accounts/PlayerData.h"
#include "admin/AccountAccess.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/AmountText.h"
#include "core/GUIUpdate.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "operations/AccountOps.h"
#include "player/PlayerSessions.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"

namespace q7 {
namespace {

// Selections larger than this are refused before any account is touched.
constexpr size_t kMaxSelection = 100000;

TAccountsManager* Accounts(TAdminCall& call) {
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts || !accounts->Ready()) {
    call.Message("Accounts are not loaded");
    return nullptr;
  }
  return accounts;
}

// The named accounts; false (and a message) for an oversized selection.
bool Selection(TAdminCall& call, std::vector<std::string>& names) {
  // Oversized selections are refused whole; nothing is truncated.
  names = call.List("Accounts");
  if (names.size() > kMaxSelection) {
    call.Message("Too many accounts selected");
    return false;
  }
  return true;
}

// An amount as the console writes it; false for anything else.
bool ReadAmountText(const std::string& text, Amount& amount) {
  // StrToAmount's second argument is its fallback. A text that parses gives the same amount with
  // both fallbacks, while an unparsable one yields raw 0 and raw 1. Example: "abc" gives 0 and 1,
  // so it is refused; "5" gives 5 twice.
  const Amount low = StrToAmount(text, Amount::FromRaw(0));
  const Amount high = StrToAmount(text, Amount::FromRaw(1));
  if (low != high) return false;
  amount = low;
  return true;
}

void AccountsBalance(TAdminCall& call) {
  // A missing Primary selects the primary balance and its rights key.
  const bool primary = TextToBool(call.Value("Primary"), true);
  const std::string key = primary ? "acctBalance" : "acctBalance2";
  if (!call.NeedWrite(key, "You do not have write access to this feature (" + key + ")")) return;
  const std::string text = call.Value("Amount");
  Amount amount;
  if (!ReadAmountText(text, amount)) return call.Message("Amount is invalid: " + text.substr(0, 40));
  const std::string action = call.Value("Action");
  // Only the decrease actions change the negative-balance policy; Set, Inc and DecAllow keep
  // negAllow.
  TAllowNegative allowNeg = negAllow;
  if (action == "DecZero") allowNeg = negZero;
  else if (action == "DecSkip") allowNeg = negSkip;
  else if (action != "Set" && action != "Inc" && action != "DecAllow")
    return call.Message("Unknown action: " + action.substr(0, 20));
  // Only Set may take a negative amount; for example, Inc with "-5" is refused.
  if (action != "Set" && amount < Amount()) return call.Message("Amount is invalid: " + text.substr(0, 40));
  TAccountsManager* accounts = Accounts(call);
  std::vector<std::string> names;
  if (!accounts || !Selection(call, names)) return;
  const TCurrency currency = primary ? curPrimary : curSecondary;
  std::vector<std::string> report;
  int updated = 0;
  {
    // The grids pause for the loop and resume when the block ends, before the report is sent.
    TBulkChange bulk;
    for (const std::string& name : names) {
      TObjRef<TAccountData> account = accounts->GetAccount(name);
      if (!account) {
        report.push_back("Unknown account: " + name.substr(0, 64));
        continue;
      }
      const std::string player = account->GetPlayer();
      if (!TAdminSessions::CanWriteCreator(call.Session, account->GetCreator(), "acctNonCreator")) {
        report.push_back("NonCreator write access denied for: " + player);
        continue;
      }
      // The house side is booked with the player's name added, for example "<source>, Player:
      // Ann".
      const std::string houseSource = call.Source() + ", Player: " + player;
      // Set books the difference to the master house account, Inc pays from it, and the decrease
      // actions pay into it under the chosen negative policy. Inc's result is not used.
      if (action == "Set") account->SetBalanceFromHouse(currency, amount, call.Source(), haMaster, houseSource);
      else if (action == "Inc") (void)account->PayFromHouse(currency, amount, call.Source(), haMaster, houseSource);
      else account->PayToHouse(currency, amount, allowNeg, call.Source(), haMaster, houseSource);
      // Each changed account's grid row is refreshed by name.
      GUIAccounts().QueueAdd("Ref", player);
      ++updated;
    }
  }
  report.push_back("Accounts updated: " + std::to_string(updated));
  call.Message(report);
}

void AccountsCalcTotal(TAdminCall& call) {
  TAccountsManager* accounts = Accounts(call);
  std::vector<std::string> names;
  if (!accounts || !Selection(call, names)) return;
  // Both totals are summed for every readable account; the balance rights only decide which totals
  // are shown.
  Amount total, total2;
  int count = 0;
  for (const std::string& name : names) {
    TObjRef<TAccountData> account = accounts->GetAccount(name);
    if (!account || !TAdminSessions::CanReadCreator(call.Session, account->GetCreator(), "acctNonCreator"))
      continue;
    total += account->GetBalance();
    total2 += account->GetBalance2();
    ++count;
  }
  call.Message(std::vector<std::string>{
      "Selected players: " + std::to_string(count),
      "Primary balance total: " + (call.Session.AdminRead("acctBalance") ? AmountToStr(total) : "(no access rights)"),
      "Secondary balance total: " +
          (call.Session.AdminRead("acctBalance2") ? AmountToStr(total2) : "(no access rights)")});
}

// Writes one audit event per readable account for each currency the admin may read.
void AccountsLogBalance(TAdminCall& call) {
  const bool first = call.Session.AdminRead("acctBalance");
  const bool second = call.Session.AdminRead("acctBalance2");
  if (!first && !second) return call.Message("You do not have access to account balances");
  TAccountsManager* accounts = Accounts(call);
  std::vector<std::string> names;
  if (!accounts || !Selection(call, names)) return;
  int count = 0;
  std::string last;
  for (const std::string& name : names) {
    TObjRef<TAccountData> account = accounts->GetAccount(name);
    if (!account || !TAdminSessions::CanReadCreator(call.Session, account->GetCreator(), "acctNonCreator"))
      continue;
    last = account->GetPlayer();
    if (first) call.Server.Context().Event("Audit", "Balance for player " + last + " is " + AmountToStr(account->GetBalance()));
    if (second) call.Server.Context().Event("Audit", "Balance2 for player " + last + " is " + AmountToStr(account->GetBalance2()));
    ++count;
  }
  // With exactly one account, the message names the player instead of the count.
  call.Message("Balance recorded to event log for " +
               (count == 1 ? last : std::to_string(count) + " selected players"));
}

// Permissions and tickets share their shape: Find lists the holders, the
// others change the selection after every token passed its check.
struct TTokenCommand {
  // The rights key checked for both reading and writing.
  const char* Key;       // rights key
  const char* Command;   // answer command
  const char* Field;     // parameter
  const char* Noun;      // "Permission" / "Ticket"
  const char* Plural;    // "permissions" / "tickets"
};
// Permissions accept Set, Add and Remove; their Find tests whether the account has the permission.
constexpr TTokenCommand kPermissions{"acctPermissions", "AccountsPermission", "Permission", "Permission", "permissions"};
// Tickets accept Set, Add, RemoveOne and RemoveAll; their Find tests for a ticket count above
// zero.
constexpr TTokenCommand kTickets{"acctTickets", "AccountsTicket", "Ticket", "Ticket", "tickets"};

void TokenCommand(TAdminCall& call, const TTokenCommand& kind) {
  const std::string action = call.Value("Action");
  const std::string tokenText = call.Value(kind.Field);
  TAccountsManager* accounts = Accounts(call);
  std::vector<std::string> names;
  if (!accounts || !Selection(call, names)) return;
  // The kind is recognized by the address of kTickets, so only that constant selects ticket
  // behaviour.
  const bool tickets = &kind == &kTickets;
  // Find needs read rights only; it changes nothing and answers with the holders among the
  // readable accounts.
  if (action == "Find") {
    if (!call.NeedRead(kind.Key, std::string("You do not have access to account ") + kind.Plural)) return;
    std::vector<std::string> holders;
    for (const std::string& name : names) {
      TObjRef<TAccountData> account = accounts->GetAccount(name);
      if (!account || !TAdminSessions::CanReadCreator(call.Session, account->GetCreator(), "acctNonCreator"))
        continue;
      const bool holds = tickets ? account->HasTicket(tokenText) > 0 : account->HasPermission(tokenText);
      if (holds) holders.push_back(account->GetPlayer());
    }
    TPacket packet;
    packet.AddQuoted("Command", kind.Command);
    packet.AddQuoted("Action", "Find");
    packet.AddQuoted(kind.Field, tokenText);
    packet.Add("Accounts", JSONArray(holders, true));
    return call.Session.SendPacket(packet);
  }
  const bool set = action == "Set";
  const bool add = action == "Add";
  const bool removeAll = tickets && action == "RemoveAll";
  const bool remove = tickets ? (action == "RemoveOne" || removeAll) : action == "Remove";
  // The action is checked before write rights, so an unknown action gets its own message.
  if (!set && !add && !remove) return call.Message("Unknown action: " + action.substr(0, 20));
  if (!call.NeedWrite(kind.Key, std::string("You do not have write access to account ") + kind.Plural)) return;
  std::vector<std::string> tokens;
  // For Set, an empty item still goes through IsPermissionToken but is never kept.
  for (const std::string& token : SplitText(tokenText, ",")) {
    const std::string trimmed(Trim(token));
    if (trimmed.empty() && !set) continue;
    // The first invalid token refuses the whole command before any account changes.
    if (!IsPermissionToken(trimmed, false)) {
      return call.Message(set ? std::string(kind.Noun) + " token is invalid: " + trimmed.substr(0, 40)
                              : std::string(kind.Noun) + " token \"" + trimmed.substr(0, 40) +
                                    "\" is invalid (15 alphanumeric characters max)");
    }
    if (!trimmed.empty()) tokens.push_back(trimmed);
  }
  // Set with no tokens is allowed and gives each account an empty list.
  if (tokens.empty() && !set) return call.Message(std::string(kind.Noun) + " token is missing");
  std::vector<std::string> report;
  int changed = 0;
  int64_t removed = 0;
  {
    TBulkChange bulk;
    for (const std::string& name : names) {
      TObjRef<TAccountData> account = accounts->GetAccount(name);
      if (!account) continue;
      if (!TAdminSessions::CanWriteCreator(call.Session, account->GetCreator(), "acctNonCreator")) {
        report.push_back("NonCreator write accessed denied: " + account->GetPlayer());
        continue;
      }
      bool any = false;
      if (set) {
        std::string joined;
        // The tokens are joined with ", ", the stored form of a token list.
        for (const std::string& token : tokens) joined += (joined.empty() ? "" : ", ") + token;
        if (tickets) account->SetTickets(joined);
        else account->SetPermissions(joined);
        // Set always counts as a change, even when the list was already the same.
        any = true;
      } else {
        for (const std::string& token : tokens) {
          if (add) {
            any |= tickets ? account->AddTicket(token, call.Source()) : account->AddPermission(token, call.Source());
          } else if (!tickets) {
            any |= account->DeletePermission(token, call.Source());
          } else {
            // RemoveOne deletes one copy of each token. RemoveAll repeats until DeleteTicket
            // fails, and every copy removed adds to the total.
            do {
              if (!account->DeleteTicket(token, call.Source())) break;
              any = true;
              ++removed;
            } while (removeAll);
          }
        }
      }
      // Unchanged accounts are neither saved nor counted.
      if (!any) continue;
      account->SaveAccount();
      GUIAccounts().QueueAdd("Ref", account->GetPlayer());
      // Changed permissions are pushed to the player's session by name; tickets are not sent.
      if (TPlayerSessions* players = call.Server.Config().Players; players && !tickets)
        players->SendPermissions(account->GetPlayer(), account->GetPermissions());
      ++changed;
    }
  }
  if (removeAll) report.push_back("Total tickets removed: " + std::to_string(removed));
  report.push_back("Accounts affected: " + std::to_string(changed) + " of " + std::to_string(names.size()));
  call.Message(report);
}

void AccountsPermission(TAdminCall& call) {
  TokenCommand(call, kPermissions);
}

void AccountsTicket(TAdminCall& call) {
  TokenCommand(call, kTickets);
}

// Queues the player's unregistration in every tournament he waits for (the
// tournament refunds the buy-in); false when he waits for none.
bool UnregisterEverywhere(const TAdminCall& call, const std::string& player) {
  const TOpsContext* ops = call.Server.Config().Ops;
  if (!ops || !ops->LiveTournaments) return false;
  bool queued = false;
  for (TTournament* tournament : ops->LiveTournaments->All()) {
    // Only a positive wait position counts as registered.
    if (tournament->WaitPosition(player) <= 0) continue;
    tournament->QueueAdd("Command=Unregister|Player=" + player);
    queued = true;
  }
  return queued;
}

// The console's words for a refused deletion.
std::string DeleteRefusal(const std::string& text, const std::string& name) {
  // Maps the operations' texts to the console's wording; other texts get a generic "(delete
  // failed)".
  if (text == "Player currently logged in") return name + " is currently logged in (delete failed)";
  if (text == "Player currently seated at one or more tables")
    return name + " is currently seated at one or more tables (delete failed)";
  if (text == "Unknown account") return name + " account not found (delete failed)";
  return name + ": " + text + " (delete failed)";
}

void AccountsDelete(TAdminCall& call) {
  if (!call.NeedWrite("acctDeleteButton", "You do not have write access to the Delete feature")) return;
  TAccountsManager* accounts = Accounts(call);
  std::vector<std::string> names;
  if (!accounts || !Selection(call, names)) return;
  const TOpsContext ops = AccountOpsOf(call);
  std::vector<std::string> report;
  int deleted = 0;
  {
    TBulkChange bulk;
    for (const std::string& given : names) {
      // Names are cut to 64 characters before lookup and in every report line.
      const std::string name = given.substr(0, 64);
      TObjRef<TAccountData> account = accounts->GetAccount(name);
      // A missing account passes this check; DeleteAccount then refuses it as "Unknown account".
      if (account && !TAdminSessions::CanWriteCreator(call.Session, account->GetCreator(), "acctNonCreator")) {
        report.push_back("NonCreator write access denied for: " + name);
        continue;
      }
      // The reference is released, so the loop holds no account while the tournaments and
      // DeleteAccount run.
      account = {};
      // A registration holds the buy-in: the tournament refunds it first,
      // and the account goes on a later try, so no money is lost with it.
      if (UnregisterEverywhere(call, name)) {
        report.push_back(name + " was registered in a tournament and has been unregistered; delete again (delete failed)");
        continue;
      }
      // The logged-in and seated checks come from the context that AccountOpsOf built.
      const TResult r = DeleteAccount(ops, name, call.Source());
      if (r.Failed()) {
        report.push_back(DeleteRefusal(r.Text(), name));
        continue;
      }
      ++deleted;
    }
  }
  report.push_back("Account deleted: " + std::to_string(deleted));
  call.Message(report);
}

void AccountsTransactions(TAdminCall& call) {
  TTransactionsJSON list;
  TPlayerData* data = call.Server.Context().PlayerData;
  // Without the rights or the player data, the answer is still sent: Count 0 and "[]" arrays. The
  // dates are cut to 19 characters and the name to 64, and dates stay in local time.
  if (call.NeedRead("acctTransactionsButton", "You do not have read access to the Transactions feature") && data)
    list = data->GetTransactions(call.Value("DateStart").substr(0, 19), call.Value("DateEnd").substr(0, 19),
                                 call.Value("Player").substr(0, 64), false);
  TPacket packet;
  packet.AddQuoted("Command", "AccountsTransactions");
  packet.Add("Count", list.Count);
  packet.Add("Date", list.Date);
  packet.Add("Player", list.Player);
  packet.Add("Currency", list.Currency);
  packet.Add("Change", list.Change);
  packet.Add("Balance", list.Balance);
  packet.Add("Source", list.Source);
  call.Session.SendPacket(packet);
}

}  // namespace

// Registers the seven handlers under their packet command names.
void AddAccountListCommands(TAdminCommandTable& table) {
  table["AccountsBalance"] = AccountsBalance;
  table["AccountsCalcTotal"] = AccountsCalcTotal;
  table["AccountsLogBalance"] = AccountsLogBalance;
  table["AccountsPermission"] = AccountsPermission;
  table["AccountsTicket"] = AccountsTicket;
  table["AccountsTransactions"] = AccountsTransactions;
  table["AccountsDelete"] = AccountsDelete;
}

}  // namespace q7
