// The console's own commands: server information and status, the admin
// connections list, the rights profiles, the lobby message and starting or
// stopping the game server.
#include <algorithm>
#include <cctype>

#include "accounts/AccountsManager.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/DateTime.h"
#include "core/GUIUpdate.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/Version.h"
#include "panel/StatusRecord.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Upper bound in bytes for an admin or lobby message, checked before anything is sent.
constexpr size_t kMaxMessage = 4000;
// Longest profile name that AdminRightsSet accepts.
constexpr size_t kMaxProfileName = 64;

void ServerInfo(TAdminCall& call) {
  TPacket packet;
  packet.AddQuoted("Command", "ServerInfo");
  packet.AddQuoted("SessionID", call.Session.ID());
  packet.AddQuoted("Version", kVersionText);
  packet.AddQuoted("Is64Bit", "Yes");
  // The vtLogMaxItems setting, added as a plain number rather than a quoted text.
  packet.Add("LogMax", call.Server.Context().Settings->iValue(vtLogMaxItems));
  call.Session.SendPacket(packet);
}

void StatusUpdate(TAdminCall& call) {
  // Resends the last status the server recorded rather than building a new one.
  call.Session.SendPacket(call.Server.StatusPacket(call.Server.LastStatus()));
}

void AdminConnectionsInit(TAdminCall& call) {
  call.Session.InitList(alAdminConnections, [&call] {
    TPacket packet;
    packet.AddQuoted("Command", "AdminConnectionsInit");
    // Seven columns, each with a "No" in Numbers, matching the seven values AdminConnectionValues
    // gives for each row.
    packet.Add("Headers", JSONArray({"SessionID", "Admin", "IP", "Proxy", "Connect", "Login", "LastAct"}, true));
    packet.Add("Numbers", JSONArray({"No", "No", "No", "No", "No", "No", "No"}, true));
    // Rows go out as Values1, Values2, ..., one per open admin session and counted from 1; Count
    // gives the number of rows.
    int count = 0;
    for (const TObjRef<TAdminSession>& other : call.Server.OpenAll())
      packet.Add("Values" + std::to_string(++count), AdminConnectionValues(call.Session, *other));
    packet.Add("Count", count);
    call.Session.SendPacket(packet);
    return true;
  });
}

// Sends `packet` to each named admin session; the names not found.
std::vector<std::string> SendToAdmins(TAdminCall& call, const TPacket& packet) {
  // An unknown ID becomes a report line rather than stopping the loop, so one stale ID does not
  // block the other sessions.
  std::vector<std::string> missing;
  for (const std::string& id : call.List("Connections")) {
    TObjRef<TAdminSession> other = call.Server.List().GetKeyObject(id);
    if (other) other->SendPacket(packet);
    else missing.push_back("Admin session not found: " + id.substr(0, 40));
  }
  return missing;
}

void AdminConnectionsMessage(TAdminCall& call) {
  if (!call.NeedWrite("aconnMessageButton", "You do not have write access to send admin messages")) return;
  const std::string text = call.Value("Message");
  // Text that is blank after trimming is refused, but the untrimmed text is what gets size-checked
  // and sent.
  if (Trim(text).empty()) return call.Message("Error: No message specified");
  if (text.size() > kMaxMessage) return call.Message("Error: Message is too long");
  TPacket packet;
  packet.AddQuoted("Command", "AdminMessage");
  // The message opens with the sender's name and a blank line, then has one array entry per line
  // of the text.
  std::vector<std::string> lines{"Message from " + call.User() + ":", ""};
  // CR LF is turned into LF first, so "a\r\nb" and "a\nb" both split into "a" and "b".
  for (const std::string& line : SplitText(ReplaceAll(text, "\r\n", "\n"), "\n")) lines.push_back(line);
  packet.Add("Message", JSONArray(lines, true));
  std::vector<std::string> report = SendToAdmins(call, packet);
  // Added even when some IDs were not found; the lines for the missing ones come before it.
  report.push_back("Message sent");
  call.Message(report);
}

void AdminConnectionsTerminate(TAdminCall& call) {
  if (!call.NeedWrite("aconnTerminateButton", "You do not have write access to terminate admin sessions")) return;
  TPacket packet;
  packet.AddQuoted("Command", "AdminLogout");
  packet.AddQuoted("Message", "Your session has been terminated by " + call.User());
  std::vector<std::string> report;
  for (const std::string& id : call.List("Connections")) {
    TObjRef<TAdminSession> other = call.Server.List().GetKeyObject(id);
    if (!other) {
      report.push_back("Admin session not found: " + id.substr(0, 40));
      continue;
    }
    // The logout packet is sent before LogOut, while the session is still logged in.
    other->SendPacket(packet);
    other->LogOut();
    // Queues the terminated session's ID under "Ref" with GUIAdminSessions.
    GUIAdminSessions().QueueAdd("Ref", other->ID());
  }
  report.push_back("Admin sessions terminated");
  call.Message(report);
}

void AdminRightsInit(TAdminCall& call) {
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts) return call.Message("Accounts are not loaded");
  const TAdminRights& rights = accounts->Rights();
  TPacket packet;
  packet.AddQuoted("Command", "AdminRightsInit");
  // Each area is sent as a pair of arrays, a key list and a property list, for example SysKey with
  // SysProp.
  packet.Add("SysKey", JSONArray(rights.GetSysKey(), true));
  packet.Add("SysProp", JSONArray(rights.GetSysProp(), true));
  packet.Add("RingKey", JSONArray(rights.GetRingKey(), true));
  packet.Add("RingProp", JSONArray(rights.GetRingProp(), true));
  packet.Add("TrnyKey", JSONArray(rights.GetTrnyKey(), true));
  packet.Add("TrnyProp", JSONArray(rights.GetTrnyProp(), true));
  packet.Add("AcctKey", JSONArray(rights.GetAcctKey(), true));
  packet.Add("AcctProp", JSONArray(rights.GetAcctProp(), true));
  packet.Add("ConnKey", JSONArray(rights.GetConnKey(), true));
  packet.Add("ConnProp", JSONArray(rights.GetConnProp(), true));
  packet.Add("LogKey", JSONArray(rights.GetLogKey(), true));
  packet.Add("LogProp", JSONArray(rights.GetLogProp(), true));
  packet.Add("LangKey", JSONArray(rights.GetLangKey(), true));
  packet.Add("LangProp", JSONArray(rights.GetLangProp(), true));
  call.Session.SendPacket(packet);
}

void AdminRightsProfiles(TAdminCall& call) {
  if (!call.NeedRead("sysAdminButton", "You do not have access to admin rights profiles")) return;
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts) return call.Message("Accounts are not loaded");
  const std::vector<std::string> names = accounts->Rights().ProfileNames();
  TPacket packet;
  packet.AddQuoted("Command", "AdminRightsProfiles");
  packet.Add("Profiles", JSONArray(names, true));
  // Rights1, Rights2, ... follow the order of Profiles, so Rights1 belongs to the first name.
  for (size_t i = 0; i < names.size(); ++i)
    packet.AddQuoted("Rights" + std::to_string(i + 1), accounts->Rights().GetRights(names[i]));
  call.Session.SendPacket(packet);
}

void AdminRightsSet(TAdminCall& call) {
  if (!call.NeedWrite("sysAdminButton", "You do not have write access to admin rights profiles")) return;
  TAccountsManager* accounts = call.Server.Context().Accounts;
  if (!accounts) return call.Message("Accounts are not loaded");
  const std::string profile(Trim(call.Value("Profile")));
  const std::string rights = call.Value("Rights");
  if (profile.empty()) return call.Message("Profile name is missing");
  // Only letters, digits, space, '-', '_' and '.' are allowed; the unsigned char parameter keeps
  // isalnum defined for bytes above 127.
  const bool valid = std::all_of(profile.begin(), profile.end(), [](unsigned char c) {
    return std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.';
  });
  if (profile.size() > kMaxProfileName || !valid)
    return call.Message("Profile name is invalid: " + profile.substr(0, kMaxProfileName));
  // Only a shape check: at most 100000 bytes and, when not empty, starting with '{' after
  // trimming; any error text from SetRights is shown as it is.
  if (rights.size() > 100000 || (!rights.empty() && Trim(rights).front() != '{'))
    return call.Message("Rights text is not a JSON object");
  const TErrorText error = accounts->Rights().SetRights(profile, rights);
  if (!error.empty()) return call.Message(error);
  // An empty Rights value is reported as a deletion of the profile.
  call.Message(rights.empty() ? "Profile deleted: " + profile : "Profile saved: " + profile);
}

void LobbyMessage(TAdminCall& call) {
  if (!call.NeedWrite("sysMessageButton", "You do not have write access to the Message feature")) return;
  const std::string text(Trim(call.Value("Message")));
  if (text.empty()) return call.Message("Error: No message specified");
  if (text.size() > kMaxMessage) return call.Message("Error: Message is too long");
  TPlayerSessions* players = call.Server.Config().Players;
  // Needs both a running server and a player sessions object.
  if (!call.Server.Context().Run->Running() || !players)
    return call.Message("Error: Game server is not running");
  // Broadcast under the name "*Admin*" rather than the administrator's own name.
  players->BroadcastLobbyChat("*Admin*", text, "", "");
  call.Message("Message broadcast to lobby chat");
}

void ServerStart(TAdminCall& call) {
  if (!call.NeedWrite("sysStartButton", "You do not have write access to the Start feature")) return;
  // Checked before StartServer, so a second start request only gets a message.
  if (call.Server.Context().Run->Running()) return call.Message("Poker server is already online");
  // An unset StartServer is refused before any call is made.
  if (!call.Server.Config().StartServer) return call.Message("Error: the game server cannot be started here");
  const TResult started = call.Server.Config().StartServer();
  if (started.Failed()) return call.Message("Error: " + started.Text());
  // A warning result still counts as a start; its text is added to the confirmation.
  call.Message(started.IsWarning() ? "Poker server started. Warning: " + started.Text()
                                   : std::string("Poker server started"));
}

void ServerStop(TAdminCall& call) {
  if (!call.NeedWrite("sysStopButton", "You do not have write access to the Stop feature")) return;
  if (!call.Server.Context().Run->Running()) return call.Message("Poker server is already offline");
  if (!call.Server.Config().StopServer) return call.Message("Error: the game server cannot be stopped here");
  const std::string error = call.Server.Config().StopServer();
  // StopServer reports failure through a non-empty error text.
  call.Message(error.empty() ? "Poker server stopped" : "Error: " + error);
}

}  // namespace

std::string AdminConnectionValues(const TAdminSession& viewer, const TAdminSession& shown) {
  // The login time stays empty for a session that has not logged in yet; the other three times are
  // always filled in.
  const std::string login = shown.LoggedIn() ? DateTimeToText(16, ToLocal(shown.LoggedInAt())) : "";
  const std::string values[] = {shown.ID(),
                                shown.UserName(),
                                shown.IP(),
                                shown.ProxyIP(),
                                DateTimeToText(16, ToLocal(shown.Created())),
                                login,
                                DateTimeToText(16, ToLocal(shown.LastAction()))};
  // The rights key for each value, by position: kKeys[i] guards values[i].
  static constexpr const char* kKeys[] = {"aconnID",      "aconnAdmin",    "aconnIP",        "aconnProxy",
                                          "aconnCreated", "aconnLoggedIn", "aconnLastAction"};
  std::vector<std::string> shownValues;
  for (size_t i = 0; i < std::size(values); ++i)
    shownValues.push_back(viewer.AdminRead(kKeys[i]) ? values[i] : "?");
  return JSONArray(shownValues, true);
}

void AddSessionCommands(TAdminCommandTable& table) {
  table["ServerInfo"] = ServerInfo;
  table["StatusUpdate"] = StatusUpdate;
  table["AdminConnectionsInit"] = AdminConnectionsInit;
  table["AdminConnectionsMessage"] = AdminConnectionsMessage;
  table["AdminConnectionsTerminate"] = AdminConnectionsTerminate;
  table["AdminRightsInit"] = AdminRightsInit;
  table["AdminRightsProfiles"] = AdminRightsProfiles;
  table["AdminRightsSet"] = AdminRightsSet;
  table["LobbyMessage"] = LobbyMessage;
  table["ServerStart"] = ServerStart;
  table["ServerStop"] = ServerStop;
}

}  // namespace q7
