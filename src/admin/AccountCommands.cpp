// The account grid and editor: the list with the administrator's columns,
// its layout, the edit form of one or more accounts, creating, cloning and
// editing them. Creating and editing call the account operations the HTTP
// API calls too (operations/AccountOps.h): one set of checks, and the
// property list's SaveTo books a balance change against the master house
// account, so the house books move with every balance.
#include "accounts/AccountsManager.h"
#include "accounts/AcctSettings.h"
#include "accounts/AdminRights.h"
#include "admin/AccountAccess.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/GridRows.h"
#include "core/GUIUpdate.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "operations/AccountOps.h"
#include "settings/PropType.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Cap on each submitted value's length. One value over it refuses the whole submission before any
// property is written.
constexpr size_t kMaxFieldValue = 10000;

// On failure, the admin gets the message and the caller gets null, so it can return without a
// reply packet.
TAccountsManager* Accounts(TAdminCall& call) {
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts || !accounts->Ready()) call.Message("Accounts are not loaded");
  return accounts && accounts->Ready() ? accounts : nullptr;
}

// Always five names, in field order, so names[i] belongs to Custom(i+1). Each name is the
// setting's text before its first colon, or "" when there is no colon. Example: "Nickname:..."
// gives "Nickname".
std::vector<std::string> CustomNames(const TSystemSettings& settings) {
  static constexpr TVarType kFields[] = {vtCustomField1, vtCustomField2, vtCustomField3,
                                         vtCustomField4, vtCustomField5};
  std::vector<std::string> names;
  for (TVarType field : kFields) {
    const std::string value = settings.sValue(field);
    const size_t colon = value.find(':');
    names.push_back(colon == std::string::npos ? "" : value.substr(0, colon));
  }
  return names;
}

// The grid answer's arrays: the layout and the custom field names.
void AddGridArrays(TAdminCall& call, TPacket& packet) {
  AddLayoutArrays(packet, call.Session.Layout(agAccounts));
  packet.Add("Custom", JSONArray(CustomNames(*call.Server.Context().Settings), true));
}

void AccountsInit(TAdminCall& call) {
  TAccountsManager* accounts = Accounts(call);
  if (!accounts) return;
  // Rows whose AccountRow text is empty are left out. Numbering runs on only for rows that are
  // sent, so Values1 to ValuesN stay contiguous and Count equals N.
  call.Session.InitList(alAccounts, [&] {
    TPacket packet;
    packet.AddQuoted("Command", "AccountsInit");
    AddGridArrays(call, packet);
    int count = 0;
    for (const std::string& player : accounts->List().GetKeys()) {
      const std::string row = call.Server.AccountRow(call.Session, player);
      if (!row.empty()) packet.Add("Values" + std::to_string(++count), row);
    }
    packet.Add("Count", count);
    call.Session.SendPacket(packet);
    return true;
  });
}

void AccountsGrid(TAdminCall& call) {
  const std::vector<std::string> fields = call.List("Fields");
  // The column limit is checked before anything is stored.
  if (fields.size() > 200) return call.Message("Too many grid columns");
  const TErrorText error = StoreGridLayout(call.Server, call.Session, agAccounts, fields);
  // A layout that fails to store is reported, but the grid answer below is still sent.
  if (!error.empty()) call.Message(error);
  TPacket packet;
  packet.AddQuoted("Command", "AccountsGrid");
  AddGridArrays(call, packet);
  call.Session.SendPacket(packet);
}

bool KnownAction(const std::string& action) {
  return action == "Add" || action == "Clone" || action == "Edit";
}

// The edit form's rows: every editor property but the plain password.
void AddEditRows(TAdminCall& call, TPacket& packet, const TAcctSettings& settings) {
  const std::vector<std::string> custom = CustomNames(*call.Server.Context().Settings);
  const TAcctProp* customProps[] = {&settings.Custom1, &settings.Custom2, &settings.Custom3,
                                    &settings.Custom4, &settings.Custom5};
  TEditRows rows(call.Session);
  for (const auto& entry : settings.EditList) {
    const TAcctProp& prop = *entry.Prop;
    // The plain password is never shown in the form; the hash property is not skipped.
    if (&prop == &settings.Password) continue;
    std::string label = prop.PropLabel;
    for (int i = 0; i < 5; ++i)
      if (&prop == customProps[i] && !custom[i].empty()) label += " (" + custom[i] + ")";
    // The admin profile pick list comes from the accounts' rights profiles when the accounts
    // exist, instead of the property's fixed list.
    rows.Add(prop.AdminKey, prop, label,
             &prop == &settings.AdminProfile && call.Server.Context().Accounts
                 ? call.Server.Context().Accounts->Rights().GetProfiles()
                 : prop.PickList);
  }
  rows.AddTo(packet);
}

void AccountsEditRequest(TAdminCall& call) {
  const std::string action = call.Value("Action");
  if (!KnownAction(action)) return call.Message("Unknown action: " + action.substr(0, 20));
  // The rights key is built from the action, for example "acctCloneButton".
  if (!call.NeedRead("acct" + action + "Button", "You do not have access rights to the " + action + " feature"))
    return;
  TAccountsManager* accounts = Accounts(call);
  if (!accounts) return;
  TAcctSettings settings;
  const std::string user = call.User();
  std::vector<std::string> names;
  if (action == "Add") {
    settings.Creator.Value = user;
  } else if (action == "Clone") {
    const std::string name = call.Value("Account");
    TObjRef<TAccountData> account = accounts->GetAccount(name);
    if (!account) return call.Message("Account not found: " + name.substr(0, 64));
    if (!TAdminSessions::CanReadCreator(call.Session, account->GetCreator(), "acctNonCreator")) return;
    // The clone takes its model's values, loses the name and takes the current administrator as
    // creator.
    settings.LoadFrom(*account, false);
    settings.Player.Value.clear();
    settings.Creator.Value = user;
  } else {
    // Every named account must exist and be readable by creator. Only a single selection fills the
    // form; several accounts get the blank form.
    names = call.List("Accounts");
    if (names.empty()) return call.Message("No accounts specified");
    for (const std::string& name : names) {
      TObjRef<TAccountData> account = accounts->GetAccount(name);
      if (!account) return call.Message("Account not found: " + name.substr(0, 64));
      if (!TAdminSessions::CanReadCreator(call.Session, account->GetCreator(), "acctNonCreator")) return;
      if (names.size() == 1) settings.LoadFrom(*account, false);
    }
  }
  TPacket packet;
  packet.AddQuoted("Command", "AccountsEditRequest");
  packet.AddQuoted("Action", action);
  // Only Edit sends the names back; Add and Clone have none.
  if (action == "Edit") packet.Add("Accounts", JSONArray(names, true));
  AddEditRows(call, packet, settings);
  call.Session.SendPacket(packet);
}

// Copies the submitted values the administrator may write into `settings`
// and marks them supplied; the text of a malformed submission.
TErrorText ApplySubmitted(TAdminCall& call, TAcctSettings& settings, bool keepName) {
  const std::vector<std::string> keys = call.List("Keys");
  const std::vector<std::string> values = call.List("Values");
  // Keys and values are parallel lists, so the counts must match.
  if (keys.size() != values.size()) return "Keys and values do not match";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (values[i].size() > kMaxFieldValue) return "Value too long for " + keys[i].substr(0, 40);
    for (const auto& entry : settings.EditList) {
      TAcctProp& prop = *entry.Prop;
      // Keys match properties regardless of case. The password never matches. The creator is never
      // written from a submission, and the name is not written when keepName is set. A property
      // without write rights is skipped, and the first match ends the inner search.
      if (!SameText(prop.AdminKey, keys[i]) || &prop == &settings.Password) continue;
      if (&prop == &settings.Creator || (keepName && &prop == &settings.Player)) break;
      if (!call.Session.AdminWrite(prop.AdminKey)) break;
      prop.Value = values[i];
      // canEdit marks the property as supplied; properties the submission did not touch keep it as
      // loaded.
      prop.canEdit = true;
      break;
    }
  }
  return {};
}

void SendEditOk(TAdminCall& call) {
  TPacket ok;
  ok.AddQuoted("Command", "AccountsEditOk");
  call.Session.SendPacket(ok);
}

void CreateAccount(TAdminCall& call, TAccountsManager& accounts, const std::string& action) {
  TAcctSettings settings;
  if (action == "Clone") {
    // The clone starts from its model's values; the form sends them back.
    TObjRef<TAccountData> model = accounts.GetAccount(call.Value("Account"));
    if (model && TAdminSessions::CanReadCreator(call.Session, model->GetCreator(), "acctNonCreator"))
      settings.LoadFrom(*model, false);
  }
  // The creator is set after the model is loaded and flagged as supplied; ApplySubmitted cannot
  // change it afterwards.
  settings.Creator.Value = call.User();
  settings.Creator.canEdit = true;
  if (const TErrorText error = ApplySubmitted(call, settings, false); !error.empty()) return call.Message(error);
  // Surrounding blanks are trimmed from the submitted name before it reaches AddAccount.
  settings.Player.Value = std::string(Trim(settings.Player.Value));
  // A new account needs a hash, and the hash must pass HashOK; the plain password is never taken
  // from the form.
  if (Trim(settings.PasswordHash.Value).empty()) return call.Message("No password specified");
  if (!settings.HashOK()) return call.Message("Invalid password hash");
  // The source "Admin" with the administrator's name as the log text: the
  // balances are booked as "Admin: " + name, the callback says "Admin".
  const TResult r = AddAccount(AccountOpsOf(call), settings, false, "Admin", call.User());
  // The operations' duplicate text is reworded to name the player.
  if (r.Failed() && r.Text() == "Account already exists")
    return call.Message("Player " + settings.Player.Value + " already exists");
  if (r.Failed()) return call.Message(r.Text());
  SendEditOk(call);
}

// Edits one account: the submitted values over its own; "" when done, else
// the text that refused it (a validation text is marked by `invalid`).
TErrorText EditOne(TAdminCall& call, TAccountsManager& accounts, const std::string& name,
                   bool& invalid) {
  TObjRef<TAccountData> account = accounts.GetAccount(name);
  if (!account) return "Error locating account data for " + name.substr(0, 64);
  // Writing needs creator rights even when the account is readable.
  if (!TAdminSessions::CanWriteCreator(call.Session, account->GetCreator(), "acctNonCreator"))
    return "NonCreator write access denied for: " + name;
  bool malformed = false;
  // EditAccount calls the lambda to apply the submission. malformed records whether the failure
  // came from ApplySubmitted.
  const TResult r = EditAccount(
      AccountOpsOf(call), account->GetPlayer(),
      [&](TAcctSettings& settings) {
        TErrorText error = ApplySubmitted(call, settings, true);
        malformed = !error.empty();
        return error;
      },
      "Admin", call.User(), call.User());
  if (r.Succeeded()) return {};
  // An account that vanished between lookup and edit is reported like a missing one.
  if (r.Text() == "Account not found") return "Error locating account data for " + name.substr(0, 64);
  // Failures not caused by a malformed submission count as validation refusals, which AccountsEdit
  // reports apart from other problems.
  invalid = !malformed;
  return r.Text();
}

void AccountsEdit(TAdminCall& call) {
  const std::string action = call.Value("Action");
  if (!KnownAction(action)) return call.Message("Unknown action: " + action.substr(0, 20));
  if (!call.NeedWrite("acct" + action + "Button", "You do not have write access to the " + action + " feature"))
    return;
  TAccountsManager* accounts = Accounts(call);
  if (!accounts) return;
  if (action != "Edit") return CreateAccount(call, *accounts, action);
  const std::vector<std::string> names = call.List("Accounts");
  if (names.empty()) return call.Message("No accounts specified");
  // A single account's refusal is shown alone, with no Ok.
  if (names.size() == 1) {
    bool invalid = false;
    const TErrorText error = EditOne(call, *accounts, names[0], invalid);
    if (!error.empty()) return call.Message(error);
    return SendEditOk(call);
  }
  // Several accounts pause the grids for the loop and resume them after it, as TBulkChange does.
  GUIAccounts().QueueAdd("Pause", "*");
  std::vector<std::string> problems, invalid;
  for (const std::string& name : names) {
    bool failedCheck = false;
    const TErrorText error = EditOne(call, *accounts, name, failedCheck);
    if (!error.empty()) (failedCheck ? invalid : problems).push_back(error);
  }
  GUIAccounts().QueueAdd("Resume", "*");
  // Any validation refusal withholds the Ok, and only those refusals are shown. Otherwise the Ok
  // goes first, then the other problems.
  if (!invalid.empty()) return call.Message(invalid);
  SendEditOk(call);
  if (!problems.empty()) call.Message(problems);
}

}  // namespace

// Registers the four handlers under their packet command names.
void AddAccountCommands(TAdminCommandTable& table) {
  table["AccountsInit"] = AccountsInit;
  table["AccountsGrid"] = AccountsGrid;
  table["AccountsEditRequest"] = AccountsEditRequest;
  table["AccountsEdit"] = AccountsEdit;
}

}  // namespace q7
