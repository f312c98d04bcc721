// The broadcasters: a change anywhere in the server becomes one packet per
// console that has loaded the changed list and may see the changed data.
// The packet is built once; where consoles see it differently (rights), only
// its values are rebuilt per console. Objects are read and let go of before
// any session is visited.
#include "accounts/AccountsManager.h"
#include "accounts/AcctSettings.h"
#include "accounts/ConnSettings.h"
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "admin/GridRows.h"
#include "core/DateTime.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "panel/StatusRecord.h"
#include "player/PlayerSessions.h"
#include "protection/Blacklist.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"
#include "settings/SettingDisplay.h"
#include "ring/RingGames.h"
#include "ring/RingSettings.h"
#include "tournaments/Tournaments.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

// Builds the head every row update shares: the command, the row's key under the list's own key
// name ("ID", "Name" or "GameID") and the action. Callers either send it bare or add the row's
// values to it.
TPacket RowPacket(std::string_view command, std::string_view keyName, const std::string& key,
                  const std::string& action) {
  TPacket packet;
  packet.AddQuoted("Command", command);
  packet.AddQuoted(keyName, key);
  packet.AddQuoted("Action", action);
  return packet;
}

// For these three actions the account, ring and tournament broadcasters send only the head to
// every logged-in console. They skip the lookup and the creator and rights tests that
// value-bearing rows need.
bool RowGone(const std::string& action) {
  return action == "Del" || action == "Pause" || action == "Resume";
}

}  // namespace

// Gives one account's grid values as `session` may see them. The result is empty when there is no
// accounts manager, the player is unknown, or the session fails the creator test under
// "acctNonCreator". The test reads the Creator value copied into `settings`, after the account
// reference has been released at the end of the inner block.
std::string TAdminSessions::AccountRow(const TAdminSession& session, const std::string& player) const {
  if (!FContext.Accounts) return {};
  TAcctSettings settings;
  {
    TObjRef<TAccountData> account = FContext.Accounts->GetAccount(player);
    if (!account) return {};
    settings.LoadFrom(*account, false);
  }
  if (!CanReadCreator(session, settings.Creator.Value, "acctNonCreator")) return {};
  return GridRowValues(session, agAccounts, settings);
}

// No packet is built when no console is connected. For a gone action the head goes out even
// without an accounts manager. For any other action, a missing manager or account sends nothing,
// and the copied settings are handed to BroadcastGameRow for the per-console values.
void TAdminSessions::BroadcastAccountsUpdate(const std::string& player, const std::string& action) {
  if (FList.Count() == 0) return;
  TPacket packet = RowPacket("AccountsUpdate", "ID", player, action);
  if (RowGone(action)) {
    const std::string json = JSONObject(packet);
    ForEachLoggedIn([&](TAdminSession& session) { session.ListUpdate(alAccounts, json); });
    return;
  }
  if (!FContext.Accounts) return;
  TAcctSettings settings;
  {
    TObjRef<TAccountData> account = FContext.Accounts->GetAccount(player);
    if (!account) return;
    settings.LoadFrom(*account, false);
  }
  BroadcastGameRow(alAccounts, settings, packet, "acctNonCreator");
}

// Only "Del" sends the bare head here, since "Pause" and "Resume" are not treated as gone for this
// list. For other actions each viewer gets the shown console's row as AdminConnectionValues builds
// it for that viewer.
void TAdminSessions::BroadcastAdminConnectionsUpdate(const std::string& id, const std::string& action) {
  if (FList.Count() == 0) return;
  TPacket packet = RowPacket("AdminConnectionsUpdate", "ID", id, action);
  if (action == "Del") {
    const std::string json = JSONObject(packet);
    ForEachLoggedIn([&](TAdminSession& session) { session.ListUpdate(alAdminConnections, json); });
    return;
  }
  // The shown console is looked up in the same FList as the viewers, so an id no longer listed
  // sends nothing. The reference is kept through the loop because each viewer's values are built
  // from it.
  TObjRef<TAdminSession> shown = FList.GetKeyObject(id);
  if (!shown) return;
  ForEachLoggedIn([&](TAdminSession& session) {
    TPacket own = packet;
    own.Add("Values", AdminConnectionValues(session, *shown));
    session.ListUpdate(alAdminConnections, JSONObject(own));
  });
}

void TAdminSessions::BroadcastConnectionsUpdate(const std::string& id, const std::string& action) {
  if (FList.Count() == 0) return;
  TPacket packet = RowPacket("ConnectionsUpdate", "ID", id, action);
  if (action == "Del") {
    const std::string json = JSONObject(packet);
    ForEachLoggedIn([&](TAdminSession& session) { session.ListUpdate(alConnections, json); });
    return;
  }
  // The player session's fields are copied once into TConnValues and loaded into the columns. Each
  // console then only masks those copies.
  std::optional<TConnValues> values = ConnectionValues(id);
  if (!values) return;
  TConnSettings columns;
  columns.LoadFrom(*values);
  ForEachLoggedIn([&](TAdminSession& session) {
    TPacket own = packet;
    own.Add("Values", ConnectionRow(session, columns));
    session.ListUpdate(alConnections, JSONObject(own));
  });
}

// "Add" and "Ref" carry the entry's six fields, and every other action sends the head alone. If
// the entry or the blacklist is missing for "Add" or "Ref", nothing is sent. The same JSON goes to
// all consoles, and the filter passed to ListUpdate requires the "acctBlacklist" read right.
void TAdminSessions::BroadcastBlacklistUpdate(const std::string& id, const std::string& action) {
  if (FList.Count() == 0) return;
  TPacket packet = RowPacket("BlacklistUpdate", "ID", id, action);
  if (action == "Add" || action == "Ref") {
    TBlacklist* blacklist = FConfig.Blacklist;
    TObjRef<TBlacklistData> entry = blacklist ? blacklist->Get(id) : TObjRef<TBlacklistData>();
    if (!entry) return;
    const TBlacklistFields fields = entry->Fields();
    packet.AddQuoted("Player", fields.Player);
    packet.AddQuoted("Date", fields.Date);
    packet.AddQuoted("IP", fields.IP);
    packet.AddQuoted("PC", fields.PC);
    packet.AddQuoted("Match", fields.Match);
    packet.AddQuoted("Note", fields.Note);
  }
  const std::string json = JSONObject(packet);
  ForEachLoggedIn([&](TAdminSession& session) {
    session.ListUpdate(alBlacklist, json,
                       [](const TAdminSession& s) { return s.AdminRead("acctBlacklist"); });
  });
}

// For "Add" and "Ref" the named list is attached as a JSON array, and an unknown name sends
// nothing. Receiving consoles need both the "acctEmail" and "acctEmailList" read rights.
void TAdminSessions::BroadcastEMailListsUpdate(const std::string& name, const std::string& action) {
  if (FList.Count() == 0) return;
  TPacket packet = RowPacket("EMailListsUpdate", "Name", name, action);
  if (action == "Add" || action == "Ref") {
    std::vector<std::string> list;
    if (!FEMailLists.Get(name, list)) return;
    packet.Add("List", JSONArray(list, true));
  }
  const std::string json = JSONObject(packet);
  ForEachLoggedIn([&](TAdminSession& session) {
    session.ListUpdate(alEMailLists, json, [](const TAdminSession& s) {
      return s.AdminRead("acctEmail") && s.AdminRead("acctEmailList");
    });
  });
}

// One shared packet is sent, limited by the filter to consoles with the "logError" read right.
void TAdminSessions::BroadcastErrorLogAdd(const std::string& line) {
  if (FList.Count() == 0) return;
  TPacket packet;
  packet.AddQuoted("Command", "ErrorLogAdd");
  packet.AddQuoted("Log", line);
  const std::string json = JSONObject(packet);
  ForEachLoggedIn([&](TAdminSession& session) {
    session.ListUpdate(alErrors, json, [](const TAdminSession& s) { return s.AdminRead("logError"); });
  });
}

// Same as BroadcastErrorLogAdd, but for the event list and the "logEvent" right.
void TAdminSessions::BroadcastEventLogAdd(const std::string& line) {
  if (FList.Count() == 0) return;
  TPacket packet;
  packet.AddQuoted("Command", "EventLogAdd");
  packet.AddQuoted("Log", line);
  const std::string json = JSONObject(packet);
  ForEachLoggedIn([&](TAdminSession& session) {
    session.ListUpdate(alEvents, json, [](const TAdminSession& s) { return s.AdminRead("logEvent"); });
  });
}

// "Enable" holds six entries: a leading one, then YesNo for each of the five language settings in
// order. The leading entry stays "Yes" only when all five are off. For example, with only
// vtLanguage2 on it becomes "No", followed by the texts for off, on, off, off, off. The packet
// goes to every logged-in console with no rights test.
void TAdminSessions::BroadcastLanguageStatus() {
  if (FList.Count() == 0) return;
  static constexpr TVarType kLanguages[] = {vtLanguage1, vtLanguage2, vtLanguage3, vtLanguage4,
                                            vtLanguage5};
  std::vector<std::string> enabled{"Yes"};
  bool any = false;
  for (TVarType language : kLanguages) {
    const bool on = FContext.Settings->bValue(language);
    any = any || on;
    enabled.push_back(YesNo(on));
  }
  if (any) enabled[0] = "No";
  TPacket packet;
  packet.AddQuoted("Command", "LanguageStatus");
  packet.Add("Enable", JSONArray(enabled, true));
  ForEachLoggedIn([&](TAdminSession& session) { session.SendPacket(packet); });
}

// Keys and values are added unquoted, so callers pass text that is already JSON. The right tested
// is "lang" plus the number, so language 3 needs "lang3".
void TAdminSessions::BroadcastLanguageUpdate(const std::string& keys, const std::string& values,
                                             int language) {
  if (FList.Count() == 0) return;
  TPacket packet;
  packet.AddQuoted("Command", "LanguageUpdate");
  packet.Add("Keys", keys);
  packet.Add("Values", values);
  packet.Add("Language", language);
  const std::string right = "lang" + std::to_string(language);
  ForEachLoggedIn([&](TAdminSession& session) {
    if (session.AdminRead(right)) session.SendPacket(packet);
  });
}

// An unknown key sends nothing. The value is the setting's display text, and the right tested is
// "sys" plus the key, so key K needs "sysK".
void TAdminSessions::BroadcastSystemUpdate(const std::string& key) {
  if (FList.Count() == 0) return;
  const TSysVar* var = FContext.Settings->Find(key);
  if (!var) return;
  TPacket packet;
  packet.AddQuoted("Command", "SystemUpdate");
  packet.AddQuoted("Key", key);
  packet.AddQuoted("Value", DisplayValue(*var));
  ForEachLoggedIn([&](TAdminSession& session) {
    if (session.AdminRead("sys" + key)) session.SendPacket(packet);
  });
}

// An account, ring game or tournament row: the grid list's values as an object, "?"
// where the console may not read the property.
template <class TSettings>
void TAdminSessions::BroadcastGameRow(TAdminList list, const TSettings& settings,
                                      const TPacket& packet, std::string_view nonCreatorKey) {
  ForEachLoggedIn([&](TAdminSession& session) {
    // A console failing the creator test gets no packet at all, not a row of "?" values.
    if (!CanReadCreator(session, settings.Creator.Value, nonCreatorKey)) return;
    // The object is written by hand in GridList order. The size test puts a comma before each pair
    // except the first, because "{" alone has size 1. With columns A and B and no right for B, the
    // result is {"A":"…","B":"?"}.
    std::string values = "{";
    for (const auto& entry : settings.GridList) {
      if (values.size() > 1) values += ",";
      JSONQuoteTo(values, entry.Name);
      values += ":";
      JSONQuoteTo(values, session.AdminRead(entry.Prop->AdminKey) ? entry.Prop->Value : "?");
    }
    values += "}";
    TPacket own = packet;
    own.Add("Values", values);
    session.ListUpdate(list, JSONObject(own));
  });
}

// Find returns a copy of the game's config, so no game object is held while consoles are visited.
// The status text comes from the RingStatusText callback, or is empty when none is set.
void TAdminSessions::BroadcastRingGamesUpdate(const std::string& game, const std::string& action) {
  if (FList.Count() == 0) return;
  TPacket packet = RowPacket("RingGamesUpdate", "GameID", game, action);
  if (RowGone(action)) {
    const std::string json = JSONObject(packet);
    ForEachLoggedIn([&](TAdminSession& session) { session.ListUpdate(alRingGames, json); });
    return;
  }
  const TRingGames* games = RingGames();
  std::optional<TRingGameConfig> config = games ? games->Find(game) : std::nullopt;
  if (!config) return;
  TRingSettings settings;
  settings.LoadFrom(*config, FConfig.RingStatusText ? FConfig.RingStatusText(game) : "");
  BroadcastGameRow(alRingGames, settings, packet, "ringNonCreator");
}

// Built the same way as ring games, with TrnyStatusText and the "trnyNonCreator" creator test.
void TAdminSessions::BroadcastTournamentsUpdate(const std::string& game, const std::string& action) {
  if (FList.Count() == 0) return;
  TPacket packet = RowPacket("TournamentsUpdate", "GameID", game, action);
  if (RowGone(action)) {
    const std::string json = JSONObject(packet);
    ForEachLoggedIn([&](TAdminSession& session) { session.ListUpdate(alTournaments, json); });
    return;
  }
  const TTournaments* games = Tournaments();
  std::optional<TTournamentConfig> config = games ? games->Find(game) : std::nullopt;
  if (!config) return;
  TTrnySettings settings;
  settings.LoadFrom(*config, FConfig.TrnyStatusText ? FConfig.TrnyStatusText(game) : "");
  BroadcastGameRow(alTournaments, settings, packet, "trnyNonCreator");
}

// "Running" is read from the run state when the packet is built, not from `status`. Memory is sent
// in bytes, so 2048 KB becomes 2097152.
TPacket TAdminSessions::StatusPacket(const TServerStatus& status) const {
  TPacket packet;
  packet.AddQuoted("Command", "StatusUpdate");
  packet.AddQuoted("Running", YesNo(FContext.Run->Running()));
  packet.Add("Logins", status.Logins);
  packet.Add("FilledSeats", status.FilledSeats);
  packet.Add("RunningRing", status.RunningRing);
  packet.Add("RunningTrny", status.RunningTrny);
  packet.Add("Memory", static_cast<int64_t>(status.MemoryKB * 1024));
  packet.Add("Threads", status.Threads);
  packet.Add("CPU", PercentText(status.CPUPercent));
  packet.Add("UpSeconds", status.UpSeconds);
  packet.AddQuoted("UpTime", status.UpTime);
  return packet;
}

// The latest status is stored under FStatusLock even with no consoles connected. The lock is
// released before the packet is built and sent.
void TAdminSessions::BroadcastStatus(const TServerStatus& status) {
  {
    TLock lock(FStatusLock);
    *FStatus = status;
  }
  if (FList.Count() == 0) return;
  const TPacket packet = StatusPacket(status);
  ForEachLoggedIn([&](TAdminSession& session) { session.SendPacket(packet); });
}

// Sent to the one console `adminID` with no rights test, and an unknown id sends nothing. Info is
// added as raw JSON, so empty text is replaced by a quoted empty string to keep the value well
// formed.
void TAdminSessions::SendConnectionsDebug(const std::string& adminID, const std::string& sessionID,
                                          const std::string& info) {
  TObjRef<TAdminSession> session = FList.GetKeyObject(adminID);
  if (!session) return;
  TPacket packet;
  packet.AddQuoted("Command", "ConnectionsDebug");
  packet.AddQuoted("ID", sessionID);
  packet.Add("Info", info.empty() ? std::string("\"\"") : info);
  session->SendPacket(packet);
}

// Copies one player session's fields into a plain TConnValues. It returns nullopt when there is no
// player list or the id is unknown.
std::optional<TConnValues> TAdminSessions::ConnectionValues(const std::string& id) const {
  if (!FConfig.Players) return std::nullopt;
  TObjRef<TPlayerSession> session = FConfig.Players->List().GetKeyObject(id);
  if (!session) return std::nullopt;
  TConnValues values;
  values.SessionID = session->ID();
  values.Status = session->Status();
  values.Player = session->Player();
  values.Language = session->Language();
  values.PC = session->PC();
  values.IP = session->IP();
  values.ProxyIP = session->ProxyIP();
  // A default time point becomes an empty TDateTime instead of being converted to a local date.
  const auto time = [](TTimePoint t) {
    return t == TTimePoint{} ? TDateTime{} : ToLocal(std::chrono::time_point_cast<std::chrono::system_clock::duration>(t));
  };
  values.Created = time(session->Created());
  values.LoggedIn = time(session->LoggedIn());
  values.LastAction = time(session->LastAction());
  values.PacketsIn = session->PacketsIn();
  values.PacketsOut = session->PacketsOut();
  return values;
}

// Produces kColumnCount texts in column order, and each column becomes "?" when the console lacks
// that column's AdminKey read right.
std::string TAdminSessions::ConnectionRow(const TAdminSession& session, const TConnSettings& columns) {
  std::vector<std::string> values;
  for (int i = 0; i < TConnSettings::kColumnCount; ++i) {
    const TConnProp& column = columns.Column(i);
    values.push_back(session.AdminRead(column.AdminKey) ? column.Value : "?");
  }
  return JSONArray(values, true);
}

}  // namespace q7
