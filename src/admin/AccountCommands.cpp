// The account grid and editor: the list with the administrator's columns,
// its layout, the edit form of one or more accounts, creating, cloning and
// editing them. Every change goes through the account's property list
// (TAcctSettings), whose SaveTo books a balance change against the master
// house account, so the house books move with every balance.
#include "accounts/AccountsManager.h"
#include "accounts/AcctSettings.h"
#include "accounts/AdminRights.h"
#include "accounts/PlayerData.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/GUIUpdate.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "settings/PropType.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr size_t kMaxFieldValue = 10000;

TAccountsManager* Accounts(TAdminCall& call) {
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts || !accounts->Ready()) call.Message("Accounts are not loaded");
  return accounts && accounts->Ready() ? accounts : nullptr;
}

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
  if (fields.size() > 200) return call.Message("Too many grid columns");
  const TErrorText error = StoreGridLayout(call.Server, call.Session, agAccounts, fields);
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
  std::vector<std::string> keys, labels, values, edit, types, picks, help;
  for (const auto& entry : settings.EditList) {
    const TAcctProp& prop = *entry.Prop;
    if (&prop == &settings.Password) continue;
    std::string label = prop.PropLabel;
    for (int i = 0; i < 5; ++i)
      if (&prop == customProps[i] && !custom[i].empty()) label += " (" + custom[i] + ")";
    keys.push_back(prop.AdminKey);
    labels.push_back(label);
    values.push_back(call.Session.AdminRead(prop.AdminKey) ? prop.Value : "?");
    edit.push_back(call.Session.AdminWrite(prop.AdminKey) ? "Yes" : "No");
    types.push_back(PropTypeName(prop.PropType));
    picks.push_back(&prop == &settings.AdminProfile && call.Server.Context().Accounts
                        ? call.Server.Context().Accounts->Rights().GetProfiles()
                        : prop.PickList);
    help.push_back(prop.Help);
  }
  packet.Add("Key", JSONArray(keys, true));
  packet.Add("Prop", JSONArray(labels, true));
  packet.Add("Val", JSONArray(values, true));
  packet.Add("Edit", JSONArray(edit, true));
  packet.Add("Type", JSONArray(types, true));
  packet.Add("Pick", JSONArray(picks, true));
  packet.Add("Help", JSONArray(help, true));
}

void AccountsEditRequest(TAdminCall& call) {
  const std::string action = call.Value("Action");
  if (!KnownAction(action)) return call.Message("Unknown action: " + action.substr(0, 20));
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
    settings.LoadFrom(*account, false);
    settings.Player.Value.clear();
    settings.Creator.Value = user;
  } else {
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
  if (action == "Edit") packet.Add("Accounts", JSONArray(names, true));
  AddEditRows(call, packet, settings);
  call.Session.SendPacket(packet);
}

// Copies the submitted values the administrator may write into `settings`
// and marks them supplied; the text of a malformed submission.
TErrorText ApplySubmitted(TAdminCall& call, TAcctSettings& settings, bool keepName) {
  const std::vector<std::string> keys = call.List("Keys");
  const std::vector<std::string> values = call.List("Values");
  if (keys.size() != values.size()) return "Keys and values do not match";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (values[i].size() > kMaxFieldValue) return "Value too long for " + keys[i].substr(0, 40);
    for (const auto& entry : settings.EditList) {
      TAcctProp& prop = *entry.Prop;
      if (!SameText(prop.AdminKey, keys[i]) || &prop == &settings.Password) continue;
      if (&prop == &settings.Creator || (keepName && &prop == &settings.Player)) break;
      if (!call.Session.AdminWrite(prop.AdminKey)) break;
      prop.Value = values[i];
      prop.canEdit = true;
      break;
    }
  }
  return {};
}

void CreateAccount(TAdminCall& call, TAccountsManager& accounts, const std::string& action) {
  TAcctSettings settings;
  if (action == "Clone") {
    // The clone starts from its model's values; the form sends them back.
    TObjRef<TAccountData> model = accounts.GetAccount(call.Value("Account"));
    if (model && TAdminSessions::CanReadCreator(call.Session, model->GetCreator(), "acctNonCreator"))
      settings.LoadFrom(*model, false);
  }
  settings.Creator.Value = call.User();
  settings.Creator.canEdit = true;
  if (const TErrorText error = ApplySubmitted(call, settings, false); !error.empty()) return call.Message(error);
  settings.Player.Value = std::string(Trim(settings.Player.Value));
  if (Trim(settings.PasswordHash.Value).empty()) return call.Message("No password specified");
  if (!settings.HashOK()) return call.Message("Invalid password hash");
  if (const TErrorText error = settings.Validate1(true, false, &accounts); !error.empty()) return call.Message(error);
  if (const TErrorText error = settings.Validate2(); !error.empty()) return call.Message(error);
  TErrorText error;
  TObjRef<TAccountData> account = accounts.CreateAccount(settings.Player.Value, error);
  if (!account) return call.Message("Player " + settings.Player.Value + " already exists");
  const std::string name = account->GetPlayer();
  const TServiceContext& context = call.Server.Context();
  if (context.PlayerData) context.PlayerData->DeleteTransactions(name);
  TPacket ok;
  ok.AddQuoted("Command", "AccountsEditOk");
  call.Session.SendPacket(ok);
  // "Add" before the values go in: the starting balance's own "Ref" must
  // not reach a console before the row it refreshes.
  GUIAccounts().QueueAdd("Add", name);
  settings.SaveTo(*account, true, call.Source(), "");
  account->SaveAccount();
  if (context.Run->Running() && context.Settings->bValue(vtCallbackEnable) &&
      context.Settings->bValue(vtCallbackNewAccount) && context.QueueCallback) {
    TPacket record;
    record.Add("Event", "NewAccount").Add("Player", name).Add("Source", "Admin");
    context.QueueCallback(record);
  }
  context.Event("Account", "New account created for " + name);
}

// Edits one account: the submitted values over its own; "" when done, else
// the text that refused it (a validation text is marked by `invalid`).
TErrorText EditOne(TAdminCall& call, TAccountsManager& accounts, const std::string& name,
                   bool& invalid) {
  TObjRef<TAccountData> account = accounts.GetAccount(name);
  if (!account) return "Error locating account data for " + name.substr(0, 64);
  if (!TAdminSessions::CanWriteCreator(call.Session, account->GetCreator(), "acctNonCreator"))
    return "NonCreator write access denied for: " + name;
  TAcctSettings settings;
  settings.LoadFrom(*account, false);
  Q7_TRY(ApplySubmitted(call, settings, true));
  TErrorText error = settings.Validate1(false, false, &accounts);
  if (error.empty()) error = settings.Validate2();
  if (!error.empty()) {
    invalid = true;
    return error;
  }
  settings.SaveTo(*account, false, call.Source(), "");
  account->SaveAccount();
  GUIAccounts().QueueAdd("Ref", account->GetPlayer());
  call.Server.Context().Event("Account", account->GetPlayer() + " edited (" + call.User() + ")");
  return {};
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
  TPacket ok;
  ok.AddQuoted("Command", "AccountsEditOk");
  if (names.size() == 1) {
    bool invalid = false;
    const TErrorText error = EditOne(call, *accounts, names[0], invalid);
    if (!error.empty()) return call.Message(error);
    return call.Session.SendPacket(ok);
  }
  GUIAccounts().QueueAdd("Pause", "*");
  std::vector<std::string> problems, invalid;
  for (const std::string& name : names) {
    bool failedCheck = false;
    const TErrorText error = EditOne(call, *accounts, name, failedCheck);
    if (!error.empty()) (failedCheck ? invalid : problems).push_back(error);
  }
  GUIAccounts().QueueAdd("Resume", "*");
  if (!invalid.empty()) return call.Message(invalid);
  call.Session.SendPacket(ok);
  if (!problems.empty()) call.Message(problems);
}

}  // namespace

void AddAccountCommands(TAdminCommandTable& table) {
  table["AccountsInit"] = AccountsInit;
  table["AccountsGrid"] = AccountsGrid;
  table["AccountsEditRequest"] = AccountsEditRequest;
  table["AccountsEdit"] = AccountsEdit;
}

}  // namespace q7
