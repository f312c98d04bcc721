// The Accounts family: create, edit, read, list and delete accounts, move
// balances against the master house accounts, passwords, permission and
// ticket tokens, transactions, session keys. The changes go through the
// account operations (operations/AccountOps.h) that the admin console
// calls too.
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "accounts/AcctSettings.h"
#include "accounts/PlayerData.h"
#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "integration/api/ApiCall.h"
#include "integration/api/ApiCommands.h"
#include "integration/api/ApiPlayers.h"
#include "operations/AccountOps.h"
#include "player/PlayerSession.h"
#include "player/PlayerSessions.h"
#include "settings/SystemSettings.h"

namespace q7 {

// ApiNotes.cpp.
std::string AccountsNotes(TApiCall& call);

namespace {

// Passed as the source of every account operation this file calls (AddAccount, EditAccount,
// IncreaseBalance, DecreaseBalance, DeleteAccount, AccountToken).
constexpr std::string_view kSource = "API";

// Gives an empty handle when the operations carry no accounts manager or the name is empty;
// callers test the handle and answer "Unknown account" or "Unknown player".
TObjRef<TAccountData> Account(const TApiCall& call, std::string_view player) {
  TAccountsManager* accounts = call.Ops().Accounts;
  if (!accounts || player.empty()) return {};
  return accounts->GetAccount(player);
}

// Matches by address, not by name, so `prop` must come from this same `s`'s APIList. These five
// fields are filled from live state by LoadAccountLive, so Add and Edit never copy them from
// parameters.
bool IsComputed(const TAcctProp* prop, const TAcctSettings& s) {
  return prop == &s.RingChips || prop == &s.RingChips2 || prop == &s.RegChips ||
         prop == &s.RegChips2 || prop == &s.SessionID;
}

// The API fields of an account listing (PW left out), quoted unless numeric.
std::vector<TApiList::TField> AccountFields(const TAcctSettings& s) {
  // PW is left out by address, and APIList order is kept, so field i here lines up with value i
  // from AccountValues.
  std::vector<TApiList::TField> fields;
  for (const auto& entry : s.APIList)
    if (entry.Prop != &s.Password) fields.push_back({std::string(entry.Name), entry.Prop->isStr()});
  return fields;
}

// Uses the same filter and order as AccountFields; WriteFields and TApiList rely on value i
// belonging to field i.
std::vector<std::string> AccountValues(const TAcctSettings& s) {
  std::vector<std::string> values;
  for (const auto& entry : s.APIList)
    if (entry.Prop != &s.Password) values.push_back(entry.Prop->Value);
  return values;
}

// Starts from default settings and copies each given, non-computed field, then lets AddAccount do
// the checks and the booking.
std::string AccountsAdd(TApiCall& call) {
  TAcctSettings s;
  for (const auto& entry : s.APIList)
    if (!IsComputed(entry.Prop, s) && call.Given(entry.Name))
      entry.Prop->Value = call.Param(entry.Name);
  // AllowDupeEmail overrides the setting in both directions, with letter case ignored. For
  // example, with AllowDupeEmails on, "No" still turns the check on. Any other text leaves the
  // setting's choice.
  const std::string dupe = call.Param("AllowDupeEmail");
  bool checkDupe = !call.Services().Settings->bValue(vtAllowDupeEmails);
  if (SameText(dupe, "yes")) checkDupe = false;
  if (SameText(dupe, "no")) checkDupe = true;
  const TResult r = AddAccount(call.Ops(), s, checkDupe, kSource, call.TransactionLog());
  if (r.Failed()) return call.Error(r.Text());
  // Reads the new account back by its name to report its balances. If the lookup comes back empty,
  // both lines answer a zero Amount.
  auto account = Account(call, s.Player.Value);
  call.Answer().Number("Balance", account ? account->GetBalance() : Amount());
  call.Answer().Number("Balance2", account ? account->GetBalance2() : Amount());
  return call.Ok();
}

// EditAccount runs the lambda on the account's settings. Player is skipped because it is the
// lookup key taken from the Player parameter. Each copied field is marked canEdit. The empty
// TErrorText returned means the lambda itself raises no error.
std::string AccountsEdit(TApiCall& call) {
  const TResult r = EditAccount(
      call.Ops(), call.Param("Player"),
      [&call](TAcctSettings& s) {
        for (const auto& entry : s.APIList) {
          if (entry.Prop == &s.Player || IsComputed(entry.Prop, s) || !call.Given(entry.Name))
            continue;
          entry.Prop->Value = call.Param(entry.Name);
          entry.Prop->canEdit = true;
        }
        return TErrorText();
      },
      kSource, call.TransactionLog(), "*API*");
  return r.Failed() ? call.Error(r.Text()) : call.Ok();
}

// Turns on the five computed fields so that LoadAccountLive fills them; the answer is every field
// but PW as plain lines.
std::string AccountsGet(TApiCall& call) {
  auto account = Account(call, call.Param("Player"));
  if (!account) return call.Error("Unknown account");
  TAcctSettings s;
  for (TAcctProp* prop : {&s.RingChips, &s.RingChips2, &s.RegChips, &s.RegChips2, &s.SessionID})
    prop->apiInclude = true;
  LoadAccountLive(call, *account, s);
  WriteFields(call.Answer(), AccountFields(s), AccountValues(s));
  return call.Ok();
}

// One TAcctSettings is reused for every account. A computed field is included only when it was
// selected in Fields, so unselected ones are never worked out.
std::string AccountsList(TApiCall& call) {
  TAcctSettings s;
  TApiList list(AccountFields(s), call.Param("Fields"));
  // Computed fields are computed only when asked for.
  s.RingChips.apiInclude = list.Selected("RingChips");
  s.RingChips2.apiInclude = list.Selected("RingChips2");
  s.RegChips.apiInclude = list.Selected("RegChips");
  s.RegChips2.apiInclude = list.Selected("RegChips2");
  s.SessionID.apiInclude = list.Selected("SessionID");
  // The list and each name are wrapped in commas so that only whole names match. For example,
  // "ann,bob" becomes ",ann,bob,", which contains ",ann," but not ",an,".
  const std::string players = "," + LowerCase(call.Param("Players")) + ",";
  // The Players filter applies only when some field is selected. With no Fields, the Count covers
  // every account that still resolves, and no item lines are written.
  const bool filter = list.AnySelected() && Trim(call.Param("Players")).size() > 0;
  // The keys first: reading the chips in play takes the money lock, which
  // comes before the accounts list's lock.
  std::vector<std::string> keys;
  if (TAccountsManager* accounts = call.Ops().Accounts) keys = accounts->List().GetKeys();
  for (const std::string& key : keys) {
    if (filter && players.find("," + LowerCase(key) + ",") == std::string::npos) continue;
    auto account = Account(call, key);
    // An account removed between GetKeys and this lookup is skipped and not counted.
    if (!account) continue;
    // With nothing selected, the account is not loaded at all; the added values are then never
    // written.
    if (list.AnySelected()) LoadAccountLive(call, *account, s);
    list.Add(AccountValues(s));
  }
  list.WriteTo(call.Answer(), "Accounts");
  return call.Ok();
}

// "Allow" (also absent), "Zero" or "Skip"; false for anything else.
bool ReadNegative(const std::string& text, TAllowNegative& neg) {
  // An absent or empty Negative means Allow. Letter case is ignored, so "SKIP" gives negSkip.
  if (text.empty() || SameText(text, "allow")) {
    neg = negAllow;
  } else if (SameText(text, "zero")) {
    neg = negZero;
  } else if (SameText(text, "skip")) {
    neg = negSkip;
  } else {
    return false;
  }
  return true;
}

// Amount must be above zero for both directions. Negative is read only when decreasing; an
// increase ignores it.
std::string ChangeBalance(TApiCall& call, TCurrency currency, bool increase) {
  const Amount amount = StrToAmount(call.Param("Amount"));
  if (amount <= Amount()) return call.Error("Invalid Amount");
  // The account is checked before Negative, so an unknown player answers "Unknown account" even
  // when Negative is also invalid.
  if (!Account(call, call.Param("Player"))) return call.Error("Unknown account");
  TBalanceChange change;
  TResult r;
  if (increase) {
    r = IncreaseBalance(call.Ops(), call.Param("Player"), currency, amount, kSource,
                        call.TransactionLog(), &change);
  } else {
    TAllowNegative neg;
    if (!ReadNegative(call.Param("Negative"), neg)) return call.Error("Invalid Negative");
    r = DecreaseBalance(call.Ops(), call.Param("Player"), currency, amount, neg, kSource,
                        call.TransactionLog(), &change);
    // Taken can be less than the requested Amount; the Amount line is written only on success and
    // comes before the balance line.
    if (r.Succeeded()) call.Answer().Number("Amount", change.Taken);
  }
  if (r.Failed()) return call.Error(r.Text());
  // The line is named after the currency, so the secondary currency answers Balance2.
  call.Answer().Number(currency == curPrimary ? "Balance" : "Balance2", change.Balance);
  return call.Ok();
}

// The four balance commands differ only in the currency and the direction they pass.
std::string AccountsDecBalance(TApiCall& call) { return ChangeBalance(call, curPrimary, false); }
std::string AccountsDecBalance2(TApiCall& call) { return ChangeBalance(call, curSecondary, false); }
std::string AccountsIncBalance(TApiCall& call) { return ChangeBalance(call, curPrimary, true); }
std::string AccountsIncBalance2(TApiCall& call) { return ChangeBalance(call, curSecondary, true); }

// DeleteAccount's own refusal text is passed through as the error.
std::string AccountsDelete(TApiCall& call) {
  const TResult r = DeleteAccount(call.Ops(), call.Param("Player"), kSource);
  return r.Failed() ? call.Error(r.Text()) : call.Ok();
}

// A mismatch is not an error: the answer is Ok with Verified=No.
std::string AccountsPassword(TApiCall& call) {
  const std::string password = call.Param("PW");
  if (password.empty()) return call.Error("Missing PW parameter");
  auto account = Account(call, call.Param("Player"));
  if (!account) return call.Error("Unknown player");
  std::string salt, hash;
  // The stored hash is split into salt and hash, and the password is checked as SHA256Hex applied
  // twice to password plus salt. A stored value that does not split, or has an empty hash part,
  // always verifies No.
  const bool verified = HashSplit(account->GetPasswordHash(), salt, hash) && !hash.empty() &&
                        SHA256Hex(SHA256Hex(password + salt)) == hash;
  call.Answer().Text("Verified", YesNo(verified));
  return call.Ok();
}

// Shared by Permission and Ticket: the token is read from the parameter named by the kind. Action
// is trimmed and lowered, so "Query" counts as "query".
std::string Token(TApiCall& call, TTokenKind kind) {
  const std::string noun = kind == tkTicket ? "Ticket" : "Permission";
  const std::string token = call.Trimmed(noun);
  const std::string action = LowerCase(call.Trimmed("Action"));
  int count = 0;
  const TResult r = AccountToken(call.Ops(), kind, call.Param("Player"), token, action, kSource,
                                 call.TransactionLog(), &count);
  if (r.Failed()) {
    // Once the account is found the line is written whatever the outcome.
    const bool found = !token.empty() && !action.empty() && r.Text() != "Unknown Player specified";
    return found ? call.LoggedError(r.Text()) : call.Error(r.Text());
  }
  // Only a query answers Query; Count is added for tickets alone, from the count AccountToken
  // reports.
  if (action == "query") {
    call.Answer().Text("Query", YesNo(count > 0));
    if (kind == tkTicket) call.Answer().Number("Count", static_cast<int64_t>(count));
  }
  return call.Ok();
}

std::string AccountsPermission(TApiCall& call) { return Token(call, tkPermission); }
std::string AccountsTicket(TApiCall& call) { return Token(call, tkTicket); }

std::string AccountsSessionKey(TApiCall& call) {
  auto account = Account(call, call.Param("Player"));
  if (!account) return call.Error("Unknown player");
  // The key is 20 random hexadecimal digits in upper case; SetSessionKey stores it on the account.
  const std::string key = UpperCase(RandomHex(20));
  account->SetSessionKey(key);
  // Player is answered in the account's own spelling, which may differ in case from the parameter.
  call.Answer().Text("Player", account->GetPlayer());
  call.Answer().Text("SessionKey", key);
  return call.Ok();
}

// Without player data, t stays default: the answer is its Count and no items.
std::string AccountsTransactions(TApiCall& call) {
  TPlayerData* data = call.Ops().Context ? call.Ops().Context->PlayerData : nullptr;
  // The default bounds are date texts that sort before and after any "YYYY-MM-DD hh:mm:ss" date,
  // so an absent DateStart or DateEnd leaves that side open.
  const std::string start = call.Given("DateStart") ? call.Param("DateStart")
                                                    : "0000-00-00 00:00:00";
  const std::string end = call.Given("DateEnd") ? call.Param("DateEnd") : "9999-99-99 99:99:99";
  TTransactionsJSON t;
  // UTC is compared exactly, so only "Yes" counts, unlike the case-free checks elsewhere.
  if (data) t = data->GetTransactions(start, end, call.Trimmed("Player"), call.Param("UTC") == "Yes");
  TApiAnswer& a = call.Answer();
  a.Number("Count", static_cast<int64_t>(t.Count));
  if (a.Json()) {
    // In JSON mode each stored column is already a JSON array and goes out as it stands.
    for (auto [name, array] : {std::pair{"Date", &t.Date}, {"Player", &t.Player},
                               {"Currency", &t.Currency}, {"Change", &t.Change},
                               {"Balance", &t.Balance}, {"Source", &t.Source}})
      a.Raw(name, *array);
  } else {
    // Item after item, as every list is written in text mode.
    const std::vector<std::vector<std::string>> columns = {
        JSONArrayParse(t.Date),   JSONArrayParse(t.Player),  JSONArrayParse(t.Currency),
        JSONArrayParse(t.Change), JSONArrayParse(t.Balance), JSONArrayParse(t.Source)};
    const char* names[] = {"Date", "Player", "Currency", "Change", "Balance", "Source"};
    // Items are counted by the Date column. A shorter column just has no line for the missing
    // item, and a longer one's extras are dropped. For example, two items give Date1, Player1,
    // ..., Source1, Date2, ...
    for (size_t i = 0; i < columns[0].size(); ++i)
      for (size_t c = 0; c < columns.size(); ++c)
        if (i < columns[c].size()) a.Raw(names[c] + std::to_string(i + 1), columns[c][i]);
  }
  return call.Ok();
}

// Only a key mismatch is written to the API log. A missing parameter or a player who is not logged
// in answers an error without a log line.
std::string AccountsVerifyKey(TApiCall& call) {
  const std::string player = call.Param("Player");
  const std::string key = call.Param("Key");
  if (player.empty()) return call.Error("No Player specified");
  if (key.empty()) return call.Error("No Key specified");
  TPlayerSessions* sessions = call.Services().Sessions;
  auto session = sessions ? sessions->FindPlayerSession(player) : TObjRef<TPlayerSession>();
  if (!session) return call.Error("Player not logged in");
  if (session->PlayerKey() != key) return call.LoggedError("Player key mismatch");
  return call.Ok();
}

// The name is taken from the account, so LoggedIn and WritePlayerGames use the stored spelling
// rather than the parameter's.
std::string AccountsSearch(TApiCall& call) {
  auto account = Account(call, call.Param("Player"));
  if (!account) return call.Error("Unknown player");
  const std::string name = account->GetPlayer();
  TPlayerSessions* sessions = call.Services().Sessions;
  call.Answer().Text("Player", name);
  call.Answer().Text("LoggedIn", YesNo(sessions && sessions->FindPlayerSession(name)));
  WritePlayerGames(call, name);
  return call.Ok();
}

// Each entry holds the command name, its family, the parameter text, a flag, a description, an
// example query and the handler.
const TApiCommand kCommands[] = {
    {"AccountsAdd", "Accounts",
     "the account fields (Player, PW or PWHash, Email, Balance, ...), AllowDupeEmail", true,
     "Creates an account; a starting balance is paid from the master account. Answers "
     "Balance and Balance2.",
     "Player=Ann&PW=secret&Email=ann@example.com", AccountsAdd},
    {"AccountsDecBalance", "Accounts", "Player, Amount, Negative (Allow, Zero, Skip)", true,
     "Takes up to Amount from the primary balance into the master account. Answers Amount "
     "(taken) and Balance.",
     "Player=Ann&Amount=5&Negative=Skip", AccountsDecBalance},
    {"AccountsDecBalance2", "Accounts", "Player, Amount, Negative", true,
     "As AccountsDecBalance for the secondary currency; answers Amount and Balance2.",
     "Player=Ann&Amount=5", AccountsDecBalance2},
    {"AccountsDelete", "Accounts", "Player", true,
     "Deletes an account that is neither logged in nor seated; its balances go back to the "
     "master accounts.",
     "Player=Ann", AccountsDelete},
    {"AccountsEdit", "Accounts", "Player, then any account field to change", true,
     "Changes the given fields; PW sets a new password. A balance change is booked against "
     "the master account.",
     "Player=Ann&Title=Captain", AccountsEdit},
    {"AccountsGet", "Accounts", "Player", false,
     "Answers every account field except PW, the computed RingChips, RingChips2, RegChips, "
     "RegChips2 and SessionID included.",
     "Player=Ann", AccountsGet},
    {"AccountsIncBalance", "Accounts", "Player, Amount", true,
     "Pays Amount from the master account into the primary balance; answers Balance.",
     "Player=Ann&Amount=100", AccountsIncBalance},
    {"AccountsIncBalance2", "Accounts", "Player, Amount", true,
     "As AccountsIncBalance for the secondary currency; answers Balance2.",
     "Player=Ann&Amount=100", AccountsIncBalance2},
    {"AccountsList", "Accounts", "Fields (account field names), Players (names, comma-separated)",
     false,
     "Count line Accounts, then the selected fields of every account (or of the named ones) in "
     "name order.",
     "Fields=Player,Balance", AccountsList},
    {"AccountsNotes", "Accounts", "Player, Action (get, set, add), Encrypted, Data", true,
     "Reads or replaces the notes the player wrote about others, with the colour labels.",
     "Player=Ann&Action=get", AccountsNotes},
    {"AccountsPassword", "Accounts", "Player, PW", false,
     "Answers Verified (Yes or No): PW is the account's password.", "Player=Ann&PW=secret",
     AccountsPassword},
    {"AccountsPermission", "Accounts", "Player, Permission, Action (add, remove, query)", true,
     "Adds, removes or queries one permission token; a query answers Query (Yes or No).",
     "Player=Ann&Permission=VIP&Action=add", AccountsPermission},
    {"AccountsSearch", "Accounts", "Player", false,
     "Answers LoggedIn and where the player waits, sits or is registered: RingWaitCount, "
     "RingPlayCount, TrnyRegCount, TrnyPlayCount and the game names.",
     "Player=Ann", AccountsSearch},
    {"AccountsSessionKey", "Accounts", "Player", true,
     "Makes a one-login session key (20 hexadecimal digits); answers Player and SessionKey.",
     "Player=Ann", AccountsSessionKey},
    {"AccountsTicket", "Accounts", "Player, Ticket, Action (add, remove, query)", true,
     "Adds, removes or queries one ticket; a query answers Query and Count.",
     "Player=Ann&Ticket=Sunday&Action=query", AccountsTicket},
    {"AccountsTransactions", "Accounts", "DateStart, DateEnd, Player, UTC", false,
     "Count and the lists Date, Player, Currency, Change, Balance, Source of the stored "
     "transactions between the dates.",
     "Player=Ann", AccountsTransactions},
    {"AccountsVerifyKey", "Accounts", "Player, Key", false,
     "Ok when Key is the player key of the player's logged-in session.",
     "Player=Ann&Key=0123456789", AccountsVerifyKey},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the life of the program.
std::span<const TApiCommand> ApiAccountCommands() {
  return kCommands;
}

}  // namespace q7
