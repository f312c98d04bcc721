/*
 * Carries out account operations on a TOpsContext. Each function looks the account up through the
 * accounts manager, runs its checks, then changes the account, saves it and queues a row notice on
 * the accounts GUI queue. Context pointers and hooks may be absent: FindAccount then returns
 * nothing, so the operation answers as for an unknown account, and the event and callback steps
 * are skipped. The notes functions work on the player data instead, and OpSource builds the text
 * that balance and ticket bookings record.
 */
#include "operations/AccountOps.h"

#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "accounts/AcctSettings.h"
#include "accounts/PlayerData.h"
#include "context/ServiceContext.h"
#include "core/GUIUpdate.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "core/TextHelpers.h"
#include "settings/SystemSettings.h"

namespace q7 {

namespace {

// An empty name or a missing accounts manager gives an empty reference without asking the manager.
TObjRef<TAccountData> FindAccount(const TOpsContext& ops, std::string_view player) {
  if (!ops.Accounts || player.empty()) return {};
  return ops.Accounts->GetAccount(player);
}

// A record goes out only when a callback sink exists, callbacks are enabled and the setting
// `which` is on; the fields are added in the order given.
void QueueCallback(const TOpsContext& ops, TVarType which,
                   std::initializer_list<std::pair<const char*, std::string>> fields) {
  const TServiceContext* c = ops.Context;
  if (!c || !c->QueueCallback || !c->Settings->bValue(vtCallbackEnable) ||
      !c->Settings->bValue(which))
    return;
  TPacket record;
  for (const auto& [name, value] : fields) record.Add(name, value);
  c->QueueCallback(record);
}

// When the hook is set, it alone answers; otherwise the stored account's flag decides, and an
// unknown account counts as logged out.
bool IsLoggedIn(const TOpsContext& ops, std::string_view player) {
  if (ops.PlayerLoggedIn) return ops.PlayerLoggedIn(player);
  auto account = FindAccount(ops, player);
  return account && account->GetLoggedIn();
}

}  // namespace

std::string OpSource(std::string_view source, std::string_view log) {
  std::string text(source);
  // Source "API" with log "refund" gives "API: refund"; an empty log leaves "API".
  if (!log.empty()) text += ": " + std::string(log);
  return text;
}

TResult AddAccount(const TOpsContext& ops, TAcctSettings& settings, bool checkDupeEmail,
                   std::string_view source, std::string_view log) {
  if (!ops.Accounts) return TResult::Error("Accounts are not open");
  // A plain password takes precedence and is hashed here; the supplied hash is checked with HashOK
  // only when no plain password came.
  if (!settings.Password.Value.empty()) {
    settings.PasswordToHash();
  } else if (!settings.HashOK()) {
    return TResult::Error("No password (or invalid hash) specified");
  }
  if (TErrorText error = settings.Validate1(true, checkDupeEmail, ops.Accounts); !error.empty())
    return TResult::Error(error);
  // A balance or date that does not read would otherwise be stored as 0.
  if (TErrorText error = settings.Validate2(); !error.empty()) return TResult::Error(error);
  TErrorText createError;
  TObjRef<TAccountData> account = ops.Accounts->CreateAccount(settings.Player.Value, createError);
  // Any failure to create is reported as a taken name; the text in createError is not passed on.
  if (!account) return TResult::Error("Account already exists");
  const std::string name = account->GetPlayer();
  // A name used before starts with an empty history.
  if (ops.Context && ops.Context->PlayerData) ops.Context->PlayerData->DeleteTransactions(name);
  // "Add" before the values go in: the starting balance's own "Ref" must
  // not reach a console before the row it refreshes.
  GUIAccounts().QueueAdd("Add", name);
  // true marks a new account. SaveTo copies the values in and SaveAccount then persists them; the
  // callback below is queued only after that.
  settings.SaveTo(*account, true, source, log);
  account->SaveAccount();
  if (ops.Context) ops.Context->Event("Account", "New account created for " + name + " (" +
                                                     std::string(source) + ")");
  QueueCallback(ops, vtCallbackNewAccount,
                {{"Event", "NewAccount"}, {"Player", name}, {"Source", std::string(source)}});
  return {};
}

TResult EditAccount(const TOpsContext& ops, std::string_view player,
                    const std::function<TErrorText(TAcctSettings&)>& change,
                    std::string_view source, std::string_view log, std::string_view actor) {
  TObjRef<TAccountData> account = FindAccount(ops, player);
  if (!account) return TResult::Error("Account not found");
  TAcctSettings settings;
  // false loads the values for an edit. `change` sees the current values and refuses by returning
  // a non-empty text, and the account is still untouched at that point.
  settings.LoadFrom(*account, false);
  if (TErrorText error = change(settings); !error.empty()) return TResult::Error(error);
  if (!settings.Password.Value.empty()) {
    settings.PasswordToHash();
    // The fresh hash is marked as edited so that it is written, although `change` set only the
    // plain Password.
    settings.PasswordHash.canEdit = true;
  } else if (!settings.HashOK()) {
    return TResult::Error("Invalid password hash");
  }
  // The key never changes here: an edit cannot rename the account.
  settings.Player.Value = account->GetPlayer();
  settings.Player.canEdit = false;
  // Not a new account, and no duplicate e-mail check.
  if (TErrorText error = settings.Validate1(false, false, ops.Accounts); !error.empty())
    return TResult::Error(error);
  if (TErrorText error = settings.Validate2(); !error.empty()) return TResult::Error(error);
  const std::string name = account->GetPlayer();
  // `actor` replaces `source` only in the event text; SaveTo still records `source` and `log`.
  if (ops.Context)
    ops.Context->Event("Account",
                       name + " edited (" + std::string(actor.empty() ? source : actor) + ")");
  settings.SaveTo(*account, false, source, log);
  account->SaveAccount();
  GUIAccounts().QueueAdd("Ref", name);
  return {};
}

TResult DeleteAccount(const TOpsContext& ops, std::string_view player, std::string_view source) {
  // The session checks come before the lookup, so with a PlayerLoggedIn hook set, an unknown name
  // can be refused as logged in. Without a PlayerSeated hook the seat check is skipped here.
  if (IsLoggedIn(ops, player)) return TResult::Error("Player currently logged in");
  if (ops.PlayerSeated && ops.PlayerSeated(player))
    return TResult::Error("Player currently seated at one or more tables");
  TObjRef<TAccountData> account = FindAccount(ops, player);
  if (!account) return TResult::Error("Unknown account");
  const std::string name = account->GetPlayer();
  Amount balance, balance2;
  // The balances go back to the master accounts in the deletion's batch.
  if (!ops.Accounts->DeleteAccount(name, std::string(source) + " " + name, balance, balance2))
    return TResult::Error(ops.Accounts->GetAccount(name) ? "Account balances out of range"
                                                         : "Unknown account");
  GUIAccounts().QueueAdd("Del", name);
  if (ops.Context) ops.Context->Event("Account", name + " deleted (" + std::string(source) + ")");
  return {};
}

TResult IncreaseBalance(const TOpsContext& ops, std::string_view player, TCurrency currency,
                        Amount amount, std::string_view source, std::string_view log,
                        TBalanceChange* change) {
  // Zero and negative amounts are refused before any lookup.
  if (amount <= Amount()) return TResult::Error("Invalid Amount");
  TObjRef<TAccountData> account = FindAccount(ops, player);
  if (!account) return TResult::Error("Unknown account");
  const std::string name = account->GetPlayer();
  // The player's gain and the master account's loss go in one batch.
  if (!account->PayFromHouse(currency, amount, OpSource(source, log), haMaster,
                             std::string(source) + " " + name))
    return TResult::Error("Amount out of range");
  GUIAccounts().QueueAdd("Ref", name);
  // Reports the full amount as taken, with the balance read back after the booking.
  if (change) *change = {amount, account->GetBalanceOf(currency), name};
  return {};
}

TResult DecreaseBalance(const TOpsContext& ops, std::string_view player, TCurrency currency,
                        Amount amount, TAllowNegative allowNeg, std::string_view source,
                        std::string_view log, TBalanceChange* change) {
  if (amount <= Amount()) return TResult::Error("Invalid Amount");
  TObjRef<TAccountData> account = FindAccount(ops, player);
  if (!account) return TResult::Error("Unknown account");
  const std::string name = account->GetPlayer();
  // PayToHouse returns what it actually took, which allowNeg may make less than `amount` or zero;
  // the operation still succeeds then.
  const Amount taken = account->PayToHouse(currency, amount, allowNeg, OpSource(source, log),
                                           haMaster, std::string(source) + " " + name);
  // The row is not refreshed when nothing was taken.
  if (!taken.IsZero()) GUIAccounts().QueueAdd("Ref", name);
  if (change) *change = {taken, account->GetBalanceOf(currency), name};
  return {};
}

TResult SetAccountPassword(const TOpsContext& ops, std::string_view player,
                           std::string_view password) {
  TObjRef<TAccountData> account = FindAccount(ops, player);
  if (!account) return TResult::Error("Unknown player");
  account->SetPassword(password);
  account->SaveAccount();
  return {};
}

namespace {

// Player data is reached only through the service context, so without a context there are no
// notes.
TPlayerData* Notes(const TOpsContext& ops) {
  return ops.Context ? ops.Context->PlayerData : nullptr;
}

// The labels row's text: the labels padded to 10, after an empty placeholder.
std::string LabelsText(std::vector<std::string> labels) {
  // Shorter lists are padded with empty labels up to 10, and longer ones keep every entry; ["A"]
  // gives ["","A","",…] with ten labels after the placeholder.
  if (labels.size() < 10) labels.resize(10);
  std::string text = "[\"\"";
  for (const std::string& label : labels) text += "," + JSONQuote(label);
  return text + "]";
}

}  // namespace

std::string AccountNotesRecord(const TOpsContext& ops, std::string_view author) {
  TPlayerData* data = Notes(ops);
  if (!data) return {};
  TNotesList notes = data->GetNotesAPI(std::string(author));
  // The stored labels start with a placeholder that is not a label.
  if (!notes.Labels.empty()) notes.Labels.erase(notes.Labels.begin());
  TPacket record;
  record.AddQuoted("Player", author);
  record.Add("Count", notes.Count);
  record.Add("Label", JSONArray(notes.Labels, true));
  record.Add("Subject", JSONArray(notes.Subject, true));
  record.Add("Color", JSONArray(notes.Color, true));
  record.Add("Chat", JSONArray(notes.Chat, true));
  record.Add("Note", JSONArray(notes.Note, true));
  return JSONObject(record);
}

TResult SaveAccountNotes(const TOpsContext& ops, std::string_view author, const TPacket& record,
                         bool replace, bool encrypted) {
  TPlayerData* data = Notes(ops);
  if (!data) return TResult::Error("Player data is not open");
  // A missing Count reads as -1 and fails the check below, as does any array of another length.
  // All of this comes before the replace, so a refusal deletes nothing.
  const int64_t count = record.Integer("Count", -1);
  const auto subject = JSONArrayParse(record.Value("Subject"));
  const auto color = JSONArrayParse(record.Value("Color"));
  const auto chat = JSONArrayParse(record.Value("Chat"));
  const auto note = JSONArrayParse(record.Value("Note"));
  for (const auto* list : {&subject, &color, &chat, &note})
    if (count < 0 || static_cast<int64_t>(list->size()) != count)
      return TResult::Error("Array count mismatch");
  const std::string name(author);
  if (replace) data->DeleteNotes(name, false);
  const std::vector<std::string> labels = JSONArrayParse(record.Value("Label"));
  if (!labels.empty())
    // The labels are kept readable whatever the notes are.
    data->SaveNote(name, TPlayerData::kLabelsSubject, "0", "Yes", LabelsText(labels), false);
  for (int64_t i = 0; i < count; ++i)
    data->SaveNote(name, subject[i], color[i], chat[i], note[i], !encrypted);
  return {};
}

TResult AccountToken(const TOpsContext& ops, TTokenKind kind, std::string_view player,
                     std::string_view token, std::string_view action, std::string_view source,
                     std::string_view log, int* count) {
  // The noun only shapes the error texts. Tickets record the source plus the log; permissions
  // record the bare source.
  const bool ticket = kind == tkTicket;
  const std::string noun = ticket ? "Ticket" : "Permission";
  if (token.empty()) return TResult::Error("No " + noun + " specified");
  if (action.empty()) return TResult::Error("No Action specified");
  TObjRef<TAccountData> account = FindAccount(ops, player);
  if (!account) return TResult::Error("Unknown Player specified");
  const std::string tokenSource = ticket ? OpSource(source, log) : std::string(source);
  bool changed = false;
  if (action == "add") {
    // Validity is checked only on add, so removing or querying a malformed token simply finds
    // nothing.
    if (!IsPermissionToken(token, false)) return TResult::Error(noun + " is invalid");
    changed = ticket ? account->AddTicket(token, tokenSource)
                     : account->AddPermission(token, tokenSource);
    if (!changed) return TResult::Error(noun + " already assigned");
  } else if (action == "remove") {
    changed = ticket ? account->DeleteTicket(token, tokenSource)
                     : account->DeletePermission(token, tokenSource);
    if (!changed) return TResult::Error(noun + " not found");
  } else if (action == "query") {
    // The conditional groups to the right: a ticket passes HasTicket's count on as it stands, and
    // a permission becomes 1 or 0.
    const int held = ticket ? account->HasTicket(token) : account->HasPermission(token) ? 1 : 0;
    if (count) *count = held;
    return {};
  } else {
    return TResult::Error("Action parameter is invalid");
  }
  // A query has already returned, so only a successful add or remove saves the account and
  // refreshes its row.
  account->SaveAccount();
  GUIAccounts().QueueAdd("Ref", account->GetPlayer());
  return {};
}

}  // namespace q7
