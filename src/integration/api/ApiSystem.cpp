// The System family: the house accounts, the balance sums, the system
// settings (SystemSet goes through the same change as the admin console's,
// settings/SettingChange.h), a lobby chat line, the server's figures and a
// machine restart.
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "accounts/HouseAccounts.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "core/Version.h"
#include "integration/api/ApiCall.h"
#include "integration/api/ApiCommands.h"
#include "platform/ProcessFigures.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SettingChange.h"
#include "settings/SettingTable.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Both SystemReboot's error and the SystemReboot command description quote this text, so the two
// must stay in step.
constexpr std::string_view kNoRestart =
    "Restart is not set up: add RestartCommand to the config file";

// Maps each Account parameter value to its house account. HouseAccount compares with SameText, so
// "rake" selects haRake too.
constexpr std::pair<std::string_view, THouseAccount> kHouse[] = {
    {"Master", haMaster}, {"Ring", haRing}, {"Rake", haRake}, {"Tourney", haTourney},
    {"EntryFee", haFee}};

// Parameters are checked first: Account, then Action, then Amount for anything but Get. Bad
// parameters are therefore reported even while the accounts are closed. The answer is Balance
// after the action and Change, the amount actually moved.
std::string HouseAccount(TApiCall& call, TCurrency currency) {
  const std::string name = call.Param("Account");
  const THouseAccount* account = nullptr;
  for (const auto& [key, value] : kHouse)
    if (SameText(key, name)) account = &value;
  if (!account) return call.Error("Invalid Account parameter");
  const std::string action = call.Param("Action");
  bool known = false;
  // Action must be one of the four words, in any letter case. The loop ORs the comparisons, so one
  // match is enough.
  for (const char* a : {"Get", "Set", "Inc", "Dec"}) known = known || SameText(action, a);
  if (!known) return call.Error("Invalid Action parameter");
  Amount amount;
  if (!SameText(action, "Get")) {
    const std::string text = call.Param("Amount");
    // INT64_MIN is handed to StrToAmount as the fallback, so getting it back means the text did
    // not parse. Text that is empty or only spaces is refused as well.
    const Amount sentinel = Amount::FromRaw(INT64_MIN);
    amount = StrToAmount(text, sentinel);
    if (amount == sentinel || Trim(text).empty()) return call.Error("Invalid Amount parameter");
  }
  if (!call.Ops().Accounts) return call.Error("Accounts are not open");
  THouseAccounts& house = call.Ops().Accounts->House();
  // The balance before any change. For Get it is the whole answer, and Change stays
  // default-constructed.
  Amount balance = house.GetBalance(*account, currency);
  Amount change;
  if (SameText(action, "Set")) {
    // SetBalance gives back the change it made. The balance is read again afterwards rather than
    // assumed to equal Amount.
    change = house.SetBalance(*account, currency, amount, "API");
    balance = house.GetBalance(*account, currency);
  } else if (SameText(action, "Inc") || SameText(action, "Dec")) {
    // Dec is an increase by the negated amount; Dec with Amount 5 passes -5.
    const Amount delta = SameText(action, "Inc") ? amount : -amount;
    const Amount before = balance;
    balance = house.IncBalance(*account, currency, delta, "API");
    // Change comes from the balance IncBalance returns, not from delta. For example, a balance of
    // 100 with Inc 5 returns 105, giving Change 5.
    change = balance - before;
  }
  call.Answer().Number("Balance", balance);
  call.Answer().Number("Change", change);
  return call.Ok();
}

std::string SystemAccount(TApiCall& call) { return HouseAccount(call, curPrimary); }
std::string SystemAccount2(TApiCall& call) { return HouseAccount(call, curSecondary); }

// The primary currency answers under the plain names and any other currency with the suffix "2",
// e.g. Rake2 and House2. House is what THouseTotals::House() gives.
std::string Balances(TApiCall& call, TCurrency currency) {
  if (!call.Ops().Accounts) return call.Error("Accounts are not open");
  const THouseTotals t = call.Ops().Accounts->House().GetAll(currency);
  const std::string suffix = currency == curPrimary ? "" : "2";
  TApiAnswer& a = call.Answer();
  a.Number("Master" + suffix, t.Master);
  a.Number("Ring" + suffix, t.Ring);
  a.Number("Rake" + suffix, t.Rake);
  a.Number("Tourney" + suffix, t.Tourney);
  a.Number("EntryFee" + suffix, t.Fee);
  a.Number("House" + suffix, t.House());
  a.Number("Players" + suffix, t.Players);
  return call.Ok();
}

std::string SystemBalance(TApiCall& call) { return Balances(call, curPrimary); }
std::string SystemBalance2(TApiCall& call) { return Balances(call, curSecondary); }

std::string SystemGet(TApiCall& call) {
  const std::string property = call.Trimmed("Property");
  TSystemSettings& settings = *call.Services().Settings;
  // "*" answers every setting under its own key instead of a single Value.
  if (property == "*") {
    for (const TSysVar* var : settings.AllSettings()) call.Answer().Text(var->Key(), var->sValue());
    return call.Ok();
  }
  // An empty property is refused without a lookup; otherwise FindAny resolves the name.
  const TSysVar* var = property.empty() ? nullptr : settings.FindAny(property);
  if (!var) return call.Error("Invalid System Property");
  call.Answer().Text("Value", var->sValue());
  return call.Ok();
}

// Refusals come in order: an empty Property, then a missing Value, then an unknown setting or one
// without a definition, then the scApiReadOnly flag, then ReadOnlyThroughAPI. Value is tested with
// Given, so an empty Value still counts as given. Only then does ChangeSetting apply it with the
// source csAPI.
std::string SystemSet(TApiCall& call) {
  const std::string property = call.Trimmed("Property");
  if (property.empty()) return call.Error("Invalid System Property");
  if (!call.Given("Value")) return call.Error("Value parameter missing");
  TSystemSettings& settings = *call.Services().Settings;
  TSysVar* var = settings.FindAny(property);
  const TSettingDef* def = var ? SettingDef(var->VarType()) : nullptr;
  if (!def) return call.Error("Invalid System Property");
  if (def->Has(scApiReadOnly)) return call.Error("Property is read-only from API");
  if (ReadOnlyThroughAPI(*def)) return call.Error("Property is read-only");
  const TErrorText error = ChangeSetting(settings, var->VarType(), call.Param("Value"), csAPI);
  // Any error text ChangeSetting returns becomes the answer's error.
  if (!error.empty()) return call.Error(error);
  return call.Ok();
}

// Without Player the line comes from *Admin* in the admin chat colour.
std::string SystemLobbyMessage(TApiCall& call) {
  const std::string message = call.Trimmed("Message");
  if (message.empty()) return call.Error("Missing Message Property");
  TSystemSettings& settings = *call.Services().Settings;
  std::string speaker = "*Admin*", title;
  std::string color = settings.sValue(vtChatColorAdmin);
  const std::string player = call.Trimmed("Player");
  // With Player, the account must exist and its player name speaks. Its title is added only when
  // vtChatTitle is on. Its own chat colour is used, falling back to the player chat colour when
  // that is blank.
  if (!player.empty()) {
    TAccountsManager* accounts = call.Ops().Accounts;
    // With no accounts manager the empty reference makes this count as account not found.
    auto account = accounts ? accounts->GetAccount(player) : TObjRef<TAccountData>();
    if (!account) return call.Error("Account not found for " + player);
    speaker = account->GetPlayer();
    if (settings.bValue(vtChatTitle)) title = std::string(Trim(account->GetTitle()));
    color = std::string(Trim(account->GetChatColor1()));
    if (color.empty()) color = settings.sValue(vtChatColorPlayer);
  }
  // The line is written to the chat log only when lobby chat saving and admin chat logging are
  // both on, and only if a context with a log exists.
  if (settings.bValue(vtLobbyChatSave) && settings.bValue(vtLogAdminChat)) {
    if (const TServiceContext* c = call.Ops().Context; c && c->Log) c->Log->AddChat("", speaker, message);
  }
  // Without a sessions object the line reaches no one, yet the call still answers Ok.
  if (TPlayerSessions* sessions = call.Services().Sessions)
    sessions->BroadcastLobbyChat(speaker, message, color, title);
  return call.Ok();
}

// The restart is the operator's own command (RestartCommand in the config
// file); without one the request is refused rather than answered Ok.
std::string SystemReboot(TApiCall& call) {
  if (!call.Services().Reboot) return call.Error(kNoRestart);
  // The request is logged before the restart command is invoked.
  call.WriteLog();
  // Reboot returns empty text on success. Any other text is a refusal: it goes to the error log
  // with the command's name and becomes the answer.
  const std::string refused = call.Services().Reboot();
  if (!refused.empty()) {
    AddError("SystemReboot: " + refused);
    return call.Error(refused);
  }
  return call.Ok();
}

std::string SystemStats(TApiCall& call) {
  const TRunState& run = RunState();
  TApiAnswer& a = call.Answer();
  a.Number("Logins", static_cast<int64_t>(run.Logins()));
  a.Number("FilledSeats", static_cast<int64_t>(run.FilledSeats()));
  a.Number("RunningRing", static_cast<int64_t>(run.RunningRing()));
  a.Number("RunningTrny", static_cast<int64_t>(run.RunningTrny()));
  a.Number("Memory", static_cast<int64_t>(run.Memory()));
  a.Number("Threads", static_cast<int64_t>(run.Threads()));
  // One decimal with a full stop, from tenths of a percent.
  const int64_t tenths = static_cast<int64_t>(run.CPUPercent() * 10 + 0.5);
  a.Raw("CPU", std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
  a.Number("UpSeconds", run.UpSeconds());
  a.Text("UpTime", run.UpTime());
  // UTC time is derived from the same 19-character local text, so both fields show one instant.
  const std::string local = DateTimeToText(19, LocalNow());
  a.Text("LocalTime", local);
  a.Text("UTCTime", LocalToUTCText(local, 19));
  // A configured DataFolder wins; an empty one falls back to the run state's folder.
  const std::string folder = call.Services().DataFolder.empty() ? run.DataFolder()
                                                                : call.Services().DataFolder;
  a.Number("DiskFree", static_cast<int64_t>(FreeDiskBytes(folder)));
  a.Text("Version", kVersionText);
  return call.Ok();
}

// Each entry gives the name, family, parameter text, a flag, the description, an example query and
// the handler. The flag is set on the four commands that can change state and clear on the three
// that only answer.
const TApiCommand kCommands[] = {
    {"SystemAccount", "System", "Account (Master, Ring, Rake, Tourney, EntryFee), Action (Get, "
     "Set, Inc, Dec), Amount", true,
     "Reads or changes one house account of the primary currency; answers Balance and Change.",
     "Account=Rake&Action=Get", SystemAccount},
    {"SystemAccount2", "System", "Account, Action, Amount", true,
     "As SystemAccount for the secondary currency.", "Account=Master&Action=Get", SystemAccount2},
    {"SystemBalance", "System", "", false,
     "Answers Master, Ring, Rake, Tourney, EntryFee, House (their sum) and Players (all player "
     "balances).",
     "", SystemBalance},
    {"SystemBalance2", "System", "", false,
     "As SystemBalance for the secondary currency (Master2 ... Players2).", "", SystemBalance2},
    {"SystemGet", "System", "Property (a setting's key, or *)", false,
     "Answers Value, or with * every setting as key=value.", "Property=SiteName", SystemGet},
    {"SystemLobbyMessage", "System", "Message, Player", true,
     "Posts a line to the lobby chat, as the player when given, else as *Admin*.",
     "Message=Welcome", SystemLobbyMessage},
    {"SystemSet", "System", "Property, Value", true,
     "Changes one setting as the admin console would; the service-manager settings, those "
     "fixed while online and LogAPI, LogAPIExempt are read-only here.",
     "Property=SiteName&Value=My%20Poker", SystemSet},
    {"SystemReboot", "System", "", true,
     "Runs the restart command of the config file (RestartCommand) and answers Ok; without "
     "one it answers the error \"Restart is not set up: add RestartCommand to the config "
     "file\".",
     "", SystemReboot},
    {"SystemStats", "System", "", false,
     "Answers Logins, FilledSeats, RunningRing, RunningTrny, Memory, Threads, CPU, UpSeconds, "
     "UpTime, LocalTime, UTCTime, DiskFree and Version.",
     "", SystemStats},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const TApiCommand> ApiSystemCommands() {
  return kCommands;
}

}  // namespace q7
