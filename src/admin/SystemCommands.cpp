// The system settings from the console: the list (values masked as the
// console shows them, empty where the administrator may not read), one
// setting's edit form, the change (validated and applied by the settings'
// own change procedure, which tells every console), the colour theme, and
// compacting the database files.
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "settings/EditType.h"
#include "settings/RunState.h"
#include "settings/SettingChange.h"
#include "settings/SettingDisplay.h"
#include "settings/SettingTable.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Longest value, in bytes, that SystemEdit passes on.
constexpr size_t kMaxSettingValue = 100000;

void SystemInit(TAdminCall& call) {
  const TSystemSettings& settings = *call.Server.Context().Settings;
  std::vector<std::string> keys, values, descs, helps, live, manager, rights;
  // Only settings with a definition are listed; all seven arrays grow together, so index i
  // describes the same setting in each of them.
  for (const TSysVar* var : settings.DisplayList()) {
    const TSettingDef* def = SettingDef(var->VarType());
    if (!def) continue;
    // The rights key is "sys" followed by the setting key, so a key Foo is checked as sysFoo.
    const bool readable = call.Session.AdminRead("sys" + var->Key());
    keys.push_back(var->Key());
    // An unreadable value is sent empty, while its key, description and help are still listed.
    values.push_back(readable ? DisplayValue(*var) : "");
    descs.push_back(var->Desc());
    helps.push_back(var->Help());
    live.push_back(YesNo(ChangeableOnline(*def)));
    manager.push_back(YesNo(EditableOutsideManager(*def)));
    rights.push_back(YesNo(readable));
  }
  TPacket packet;
  packet.AddQuoted("Command", "SystemInit");
  packet.Add("Count", static_cast<int64_t>(keys.size()));
  packet.Add("Key", JSONArray(keys, true));
  packet.Add("Value", JSONArray(values, true));
  packet.Add("Desc", JSONArray(descs, true));
  packet.Add("Help", JSONArray(helps, true));
  packet.Add("LiveEdit", JSONArray(live, true));
  packet.Add("SMEdit", JSONArray(manager, true));
  packet.Add("Rights", JSONArray(rights, true));
  call.Session.SendPacket(packet);
}

// The checks before an edit; the refusal, or "" with `var` set.
std::string CheckEdit(TAdminCall& call, const std::string& key, bool write, TSysVar*& var) {
  // Keys over 100 characters are not looked up at all and come out as not found.
  var = key.size() <= 100 ? call.Server.Context().Settings->Find(key) : nullptr;
  const TSettingDef* def = var ? SettingDef(var->VarType()) : nullptr;
  // Caption entries have a definition but are refused like unknown keys.
  if (!var || !def || def->IsCaption()) return "System setting not found";
  if (!EditableOutsideManager(*def)) return "This property can only be changed in the service manager";
  // A setting that cannot change online is refused only while the game server is running.
  if (!ChangeableOnline(*def) && call.Server.Context().Run->Running())
    return "This property cannot be changed while game server is online";
  // Read access is required even for a write, so write access alone is refused.
  if (!call.Session.AdminRead("sys" + var->Key())) return "You do not have read or write access to this property";
  if (write && !call.Session.AdminWrite("sys" + var->Key())) return "You do not have write access to this property";
  return {};
}

void SystemEditRequest(TAdminCall& call) {
  TSysVar* var = nullptr;
  // Opening the form needs only read access; SystemEdit checks for write access when the value
  // comes back.
  const std::string refusal = CheckEdit(call, call.Value("Key"), false, var);
  if (!refusal.empty()) return call.Message(refusal);
  // CheckEdit returned no refusal, so var is set and its definition exists.
  const TSettingDef& def = *SettingDef(var->VarType());
  TPacket packet;
  packet.AddQuoted("Command", "SystemEdit");
  packet.AddQuoted("Key", var->Key());
  packet.AddQuoted("Desc", var->Desc());
  packet.AddQuoted("Value", DisplayValue(*var));
  packet.AddQuoted("Type", EditTypeName(var->EditType()));
  // Pick settings carry their list of choices; memo settings are flagged as line lists rather than
  // comma lists.
  if (var->EditType() == etPick) packet.Add("Pick", JSONArray(PickChoices(def), true));
  if (var->EditType() == etMemo) {
    packet.AddQuoted("IsList", "Yes");
    packet.AddQuoted("CommaSep", "No");
  }
  packet.AddQuoted("Help", var->Help());
  call.Session.SendPacket(packet);
}

void SystemEdit(TAdminCall& call) {
  TSysVar* var = nullptr;
  const std::string refusal = CheckEdit(call, call.Value("Key"), true, var);
  if (!refusal.empty()) return call.Message(refusal);
  const std::string value = call.Value("Value");
  if (value.size() > kMaxSettingValue) return call.Message("Value is too long");
  // ChangeSetting validates and applies the value; on an error text the function returns before
  // the event is logged.
  const TErrorText error =
      ChangeSetting(*call.Server.Context().Settings, var->VarType(), value, csAdmin);
  if (!error.empty()) return call.Message(error);
  // Only a successful change is logged, together with the administrator's name.
  call.Server.Context().Event("System", "System setting " + var->Key() + " changed (" + call.User() + ")");
  TPacket ok;
  ok.AddQuoted("Command", "SystemEditOk");
  ok.AddQuoted("Key", var->Key());
  call.Session.SendPacket(ok);
}

void SystemColorTheme(TAdminCall& call) {
  const TSystemSettings& settings = *call.Server.Context().Settings;
  const std::string action = call.Value("Action");
  // "Get" lists the colour settings this session may read, "Set" changes them, and any other
  // action is refused.
  if (action == "Get") {
    std::vector<std::string> keys, colors;
    for (const TSysVar* var : settings.DisplayList()) {
      if (var->EditType() != etColor || !call.Session.AdminRead("sys" + var->Key())) continue;
      keys.push_back(var->Key());
      colors.push_back(var->sValue());
    }
    TPacket packet;
    packet.AddQuoted("Command", "SystemColorTheme");
    packet.Add("Count", static_cast<int64_t>(keys.size()));
    packet.Add("Setting", JSONArray(keys, true));
    packet.Add("Color", JSONArray(colors, true));
    return call.Session.SendPacket(packet);
  }
  if (action != "Set") return call.Message("Unknown action: " + action.substr(0, 20));
  const std::vector<std::string> keys = call.List("Setting");
  const std::vector<std::string> colors = call.List("Color");
  // Setting and Color are paired by position, so lists of unequal length are refused before any
  // change.
  if (keys.size() != colors.size()) return call.Message("Settings and colors do not match");
  std::vector<std::string> report;
  for (size_t i = 0; i < keys.size(); ++i) {
    TSysVar* var = nullptr;
    // Each pair is checked and changed on its own; a failure adds a report line and the next pair
    // is still tried.
    std::string refusal = CheckEdit(call, keys[i], true, var);
    if (refusal.empty() && var->EditType() != etColor) refusal = "Not a colour setting";
    // ChangeSetting's error text becomes the refusal, so one variable carries every kind of
    // failure for the report.
    if (refusal.empty()) refusal = ChangeSetting(*call.Server.Context().Settings, var->VarType(), colors[i], csAdmin);
    if (!refusal.empty()) report.push_back(keys[i].substr(0, 40) + ": " + refusal);
  }
  // Added even when some pairs failed; their lines come before it.
  report.push_back("Colors saved");
  call.Message(report);
}

void VacuumDatabases(TAdminCall& call) {
  if (!call.NeedWrite("VacuumDB", "You do not have write access to the Vacuum feature")) return;
  const std::vector<std::string> names = call.List("Databases");
  if (names.empty()) return call.Message("No databases specified");
  // Only these names are passed to VacuumDatabase; any other name is reported as unknown.
  static constexpr const char* kFiles[] = {"Accounts.db", "AdminData.db", "Blacklist.db",
                                           "EMailLists.db", "Language.db", "PlayerData.db",
                                           "RingGames.db", "System.db", "Tournaments.db"};
  std::vector<std::string> report;
  for (const std::string& name : names) {
    // The comparison is exact, so a name must match including case.
    const bool known = std::any_of(std::begin(kFiles), std::end(kFiles), [&](const char* f) { return name == f; });
    if (!known) {
      report.push_back("Unknown database: " + name.substr(0, 40));
      continue;
    }
    const std::string error = call.Server.VacuumDatabase(name);
    // Each database is vacuumed in turn; an error text goes into the report and the remaining
    // databases are still vacuumed.
    report.push_back(error.empty() ? name + " successfully vacuumed" : error);
  }
  call.Message(report);
}

}  // namespace

void AddSystemCommands(TAdminCommandTable& table) {
  table["SystemInit"] = SystemInit;
  table["SystemEditRequest"] = SystemEditRequest;
  table["SystemEdit"] = SystemEdit;
  table["SystemColorTheme"] = SystemColorTheme;
  table["VacuumDatabases"] = VacuumDatabases;
}

}  // namespace q7
