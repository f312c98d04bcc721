/*
 * Holds one player connection's state behind a reader-writer lock. That state covers identity and
 * addresses, the live and pending connections, packet counters, login details, the open, sitting
 * and waiting table sets, current lobby selections and client settings. Most accessors are
 * generated by macros that take the lock and return a copy. Changes to open tables, current games
 * and the logged-in player also update the shared session indexes under the same lock, and the
 * destructor removes whatever the session still holds there, so the indexes track the session's
 * fields. Sending goes through the current connection, and the send counter rises only when a push
 * succeeds.
 */
#include "player/PlayerSession.h"

#include "core/GUIUpdate.h"

#include "core/Json.h"
#include "core/Strings.h"

namespace q7 {
TPlayerSession::TPlayerSession(const TWsConnectionPtr& conn, std::string id, std::string reconKey,
                               TTimePoint now)
    : FID(std::move(id)), FConnection(conn), FReconKey(std::move(reconKey)) {
  // A null connection leaves both addresses empty.
  if (conn) {
    FIP = conn->ClientIP();
    FProxyIP = conn->ProxyIP();
  }
  FCreated = FLastAction = now;
}

TPlayerSession::~TPlayerSession() {
  // The admin consoles' connection lists drop the row.
  GUISessions().QueueAdd("Del", FID);
  TWriteLock lock(FLock);  // the last holder; the lock only satisfies the analysis
  if (!FIndexes) return;
  // Each index is given this session's own current values, so it loses exactly the keys the
  // session added.
  FIndexes->OpenTables.RemoveSession(FID, FOpen);
  FIndexes->Watchers.RemoveSession(FID, WatchedKeysLocked());
  if (!FPlayer.empty()) FIndexes->Players.Remove(q7::PlayerKey(FPlayer), FID);
}

std::set<std::string> TPlayerSession::WatchedKeysLocked() const {
  std::set<std::string> keys;
  // These are the same prefix letters SetCurrentGame uses; for example, ring game "Main" is
  // removed as "RMain".
  if (!FCurrentRingGame.empty()) keys.insert("R" + FCurrentRingGame);
  if (!FCurrentTournament.empty()) keys.insert("T" + FCurrentTournament);
  if (!FCurrentSitNGo.empty()) keys.insert("S" + FCurrentSitNGo);
  return keys;
}

// Each generated getter takes the read lock and returns a copy, and each setter takes the write
// lock and moves the value in, so callers never hold a reference into the session.
#define Q7_GET(Type, Name, Field)     \
  Type TPlayerSession::Name() const { \
    TReadLock lock(FLock);            \
    return Field;                     \
  }
#define Q7_SET(Type, Name, Field)         \
  void TPlayerSession::Name(Type value) { \
    TWriteLock lock(FLock);               \
    Field = std::move(value);             \
  }

Q7_GET(std::string, IP, FIP)
Q7_GET(std::string, ProxyIP, FProxyIP)
Q7_GET(TWsConnectionPtr, Connection, FConnection)
Q7_SET(TWsConnectionPtr, SetConnection, FConnection)
Q7_GET(TWsConnectionPtr, Reconnection, FReconnection)
Q7_SET(TWsConnectionPtr, SetReconnection, FReconnection)
Q7_GET(std::string, Status, FStatus)
Q7_GET(TTimePoint, Created, FCreated)
Q7_GET(TTimePoint, Disconnected, FDisconnected)
Q7_GET(TTimePoint, LastAction, FLastAction)
Q7_SET(TTimePoint, SetLastAction, FLastAction)
Q7_GET(TTimePoint, LoggedIn, FLoggedIn)
Q7_GET(int32_t, Language, FLanguage)
Q7_SET(int32_t, SetLanguage, FLanguage)
Q7_GET(int64_t, LastPNum, FLastPNum)
Q7_GET(int64_t, PacketsIn, FPacketsIn)
Q7_GET(int64_t, PacketsOut, FPacketsOut)
Q7_GET(std::string, PC, FPC)
Q7_SET(std::string, SetPC, FPC)
Q7_GET(std::string, Player, FPlayer)
Q7_GET(std::string, PlayerKey, FPlayerKey)
Q7_GET(std::string, ReconKey, FReconKey)
Q7_GET(std::string, RealName, FRealName)
Q7_GET(std::string, Location, FLocation)
Q7_GET(std::string, Seed, FSeed)
Q7_GET(bool, UnregOnLogout, FUnregOnLogout)
Q7_SET(bool, SetUnregOnLogout, FUnregOnLogout)
Q7_GET(std::string, CurrentRingGame, FCurrentRingGame)
Q7_GET(std::string, CurrentTournament, FCurrentTournament)
Q7_GET(std::string, CurrentSitNGo, FCurrentSitNGo)
Q7_GET(int32_t, LogStage, FLogStage)
Q7_SET(int32_t, SetLogStage, FLogStage)
Q7_GET(TTimePoint, LoginsRefresh, FLoginsRefresh)
Q7_SET(TTimePoint, SetLoginsRefresh, FLoginsRefresh)

#undef Q7_GET
#undef Q7_SET

namespace {
std::string Entry(std::string_view name, std::string_view type) {
  // The type letter comes first, then the name: type "R" and name "Table 1" give "RTable 1".
  std::string entry(type);
  entry += name;
  return entry;
}
std::string JSONList(const std::set<std::string>& list) {
  std::string out = "[";
  for (const std::string& item : list) {
    // Anything beyond the opening bracket means an item is already written. The set's sorted order
    // fixes the list order.
    if (out.size() > 1) out += ',';
    JSONQuoteTo(out, item);
  }
  return out + "]";
}
}  // namespace

bool TPlayerSession::IsTableOpen(std::string_view table, std::string_view type) const {
  const std::string entry = Entry(table, type);
  TReadLock lock(FLock);
  return FOpen.contains(entry);
}

// The open tables change the session list's index under the same lock, so
// the index never disagrees with FOpen.
void TPlayerSession::AddOpen(std::string_view table, std::string_view type) {
  std::string entry = Entry(table, type);
  TWriteLock lock(FLock);
  // The index changes only when the entry is new to FOpen, so repeated opens add nothing. Nothing
  // is indexed until SetIndexes has run.
  if (FOpen.insert(entry).second && FIndexes) FIndexes->OpenTables.Add(entry, FID);
}

void TPlayerSession::RemoveOpen(std::string_view table, std::string_view type) {
  const std::string entry = Entry(table, type);
  TWriteLock lock(FLock);
  // Only an entry actually erased from FOpen is removed from the index.
  if (FOpen.erase(entry) > 0 && FIndexes) FIndexes->OpenTables.Remove(entry, FID);
}

void TPlayerSession::SetIndexes(std::shared_ptr<TSessionIndexes> indexes) {
  TWriteLock lock(FLock);
  // Entries made before this call are not pushed into the new indexes.
  FIndexes = std::move(indexes);
}

// The sitting and waiting sets have no index; these only change the set itself.
#define Q7_LIST(Add, Remove, Field)                                           \
  void TPlayerSession::Add(std::string_view name, std::string_view type) {    \
    std::string entry = Entry(name, type);                                    \
    TWriteLock lock(FLock);                                                   \
    Field.insert(std::move(entry));                                           \
  }                                                                           \
  void TPlayerSession::Remove(std::string_view name, std::string_view type) { \
    const std::string entry = Entry(name, type);                              \
    TWriteLock lock(FLock);                                                   \
    Field.erase(entry);                                                       \
  }

Q7_LIST(AddSitting, RemoveSitting, FSitting)
Q7_LIST(AddWaiting, RemoveWaiting, FWaiting)
#undef Q7_LIST

void TPlayerSession::SetSittingWaiting(std::set<std::string> sitting,
                                       std::set<std::string> waiting) {
  TWriteLock lock(FLock);
  // Both sets are replaced under one lock, so a reader never sees the new sitting set with the old
  // waiting set.
  FSitting = std::move(sitting);
  FWaiting = std::move(waiting);
}

std::string TPlayerSession::GetSitting() const {
  TReadLock lock(FLock);
  return JSONList(FSitting);
}

std::string TPlayerSession::GetWaiting() const {
  TReadLock lock(FLock);
  return JSONList(FWaiting);
}

// The Watchers index changes under the same lock as the field it mirrors.
void TPlayerSession::SetCurrentGame(std::string_view type, bool sitNGo, std::string name) {
  TWriteLock lock(FLock);
  std::string* field = nullptr;
  std::string letter;
  if (type == "R")
    field = &FCurrentRingGame, letter = "R";
  else if (type == "T")
    field = sitNGo ? &FCurrentSitNGo : &FCurrentTournament, letter = sitNGo ? "S" : "T";
  // Setting the same name again returns here without touching the index.
  if (!field || *field == name) return;
  // For example, switching ring game "A" to "B" removes "RA" and adds "RB"; an empty name only
  // removes, which clears the watch.
  if (FIndexes && !field->empty()) FIndexes->Watchers.Remove(letter + *field, FID);
  *field = std::move(name);
  if (FIndexes && !field->empty()) FIndexes->Watchers.Add(letter + *field, FID);
}

std::string TPlayerSession::AddressText() const {
  TReadLock lock(FLock);
  return AddressTextLocked();
}

std::string TPlayerSession::AddressTextLocked() const {
  return FProxyIP.empty() ? FIP : FIP + " (proxy " + FProxyIP + ")";
}

void TPlayerSession::SetLogin(std::string player, std::string playerKey, std::string seed,
                              std::string realName, std::string location, TTimePoint now) {
  TWriteLock lock(FLock);
  // The previous player's index entry is dropped before the name changes, so a repeat login under
  // the same name removes the entry and adds it again.
  if (FIndexes && !FPlayer.empty()) FIndexes->Players.Remove(q7::PlayerKey(FPlayer), FID);
  FPlayer = std::move(player);
  if (FIndexes && !FPlayer.empty()) FIndexes->Players.Add(q7::PlayerKey(FPlayer), FID);
  FPlayerKey = std::move(playerKey);
  FSeed = std::move(seed);
  FRealName = std::move(realName);
  FLocation = std::move(location);
  FLoggedIn = now;
  // Made once here, not for every packet the session's thread serves.
  FThreadLabel = "WebSocket Player (" + FPlayer + " - " + FID + " - " + AddressTextLocked() + ")";
  // Admin consoles are told to refresh this session's row.
  GUISessions().QueueAdd("Ref", FID);
}

std::string TPlayerSession::ThreadLabel() const {
  TReadLock lock(FLock);
  return FThreadLabel;
}

namespace {

// -?digits[.digits][e[+-]digits]
bool IsJSONNumber(std::string_view text) {
  // For example, "-1.5e+3" and "0" pass, while "1.", ".5", "1e" and "+1" fail.
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (!digits()) return false;
  // The comma expression steps past the dot before requiring digits after it.
  if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  // Any leftover text, as in "12abc", fails.
  return i == text.size();
}

// The members of a JSON object, each value a sound JSON literal: strings
// quoted and escaped again, arrays, objects, numbers, true, false and null
// as written; anything else dropped, so the stored text stays JSON.
TPacket SettingMembers(std::string_view json) {
  const TPacket parsed = JSONObjectParse(json, true);
  TPacket members;
  for (size_t i = 0; i < parsed.Count(); ++i) {
    // Values are trimmed before the literal checks, so surrounding spaces do not cause a value to
    // be dropped.
    const std::string_view value = Trim(parsed.ValueAt(i));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      members.AddQuoted(parsed.NameAt(i), value.substr(1, value.size() - 2));
    } else if (value.starts_with('[') || value.starts_with('{') || value == "true" ||
               value == "false" || value == "null" || IsJSONNumber(value)) {
      members.Add(parsed.NameAt(i), value);
    }
  }
  return members;
}

std::string SettingsObject(const TPacket& settings) {
  std::string out = "{";
  for (size_t i = 0; i < settings.Count(); ++i) {
    if (i) out += ',';
    JSONQuoteTo(out, settings.NameAt(i));
    out += ':';
    // Stored values are JSON literals already, so they are written without further quoting.
    out += settings.ValueAt(i);
  }
  return out + "}";
}

}  // namespace

void TPlayerSession::SetClientSettings(std::string_view json) {
  // Input is filtered before the lock, and the whole stored set is replaced, so names absent from
  // json are dropped; MergeClientSettings keeps them instead.
  TPacket settings = SettingMembers(json);
  TWriteLock lock(FLock);
  FClientSettings = std::move(settings);
}

std::string TPlayerSession::ClientSetting(std::string_view name) const {
  std::string value;
  {
    TReadLock lock(FLock);
    value = FClientSettings.Value(name);
  }
  // Non-string values, such as true or 12, come back as their JSON text; a string is decoded by
  // parsing it as a one-item array.
  if (!value.starts_with('"')) return value;
  const auto items = JSONArrayParse("[" + value + "]");
  return items.empty() ? std::string() : items[0];
}

std::string TPlayerSession::MergeClientSettings(std::string_view json) {
  const TPacket members = SettingMembers(json);
  TWriteLock lock(FLock);
  for (size_t i = 0; i < members.Count(); ++i)
    FClientSettings.Set(members.NameAt(i), members.ValueAt(i));
  return SettingsObject(FClientSettings);
}

void TPlayerSession::ClearLogin() {
  TWriteLock lock(FLock);
  if (FIndexes && !FPlayer.empty()) FIndexes->Players.Remove(q7::PlayerKey(FPlayer), FID);
  FPlayer.clear();
  FPlayerKey.clear();
  FSeed.clear();
  FThreadLabel.clear();
  // The login time returns to its default value, matching a session that never logged in.
  FLoggedIn = {};
  GUISessions().QueueAdd("Ref", FID);
}

TWsConnectionPtr TPlayerSession::MarkDisconnected(TTimePoint now) {
  TWriteLock lock(FLock);
  FStatus = "Discon";
  FDisconnected = now;
  // The connection is handed back and the field left null, so IsConnected is false and SendString
  // fails until Bind.
  return std::exchange(FConnection, nullptr);
}

TWsConnectionPtr TPlayerSession::Bind(TWsConnectionPtr conn) {
  TWriteLock lock(FLock);
  FStatus = "Ok";
  FDisconnected = {};
  // A pending reconnection is dropped, and the previous connection is returned to the caller.
  FReconnection.reset();
  return std::exchange(FConnection, std::move(conn));
}

bool TPlayerSession::CountPacket(int64_t pnum, bool counted) {
  TWriteLock lock(FLock);
  // A counted packet raises PacketsIn even when it is then rejected as old.
  if (counted) ++FPacketsIn;
  // For example, with FLastPNum at 5: pnum 5 gives false; pnum 6 counted gives true and sets
  // FLastPNum to 6; pnum 6 not counted gives true and leaves it at 5.
  if (pnum <= FLastPNum) return false;
  if (counted) FLastPNum = pnum;
  return true;
}

void TPlayerSession::AcceptPacket(int64_t pnum) {
  TWriteLock lock(FLock);
  ++FPacketsIn;
  // The number is set with no comparison to the previous one.
  FLastPNum = pnum;
}

bool TPlayerSession::IsConnected() const {
  TReadLock lock(FLock);
  return FConnection != nullptr;
}

bool TPlayerSession::IsLoggedIn() const {
  TReadLock lock(FLock);
  return !FPlayer.empty();
}

bool TPlayerSession::SendPacket(const TPacket& packet) {
  // An empty packet is not sent and is reported as a failed send.
  if (packet.Empty()) return false;
  return SendString(JSONObject(packet));
}

bool TPlayerSession::SendString(std::string text) {
  // The connection is copied under the read lock and pushed to without it. PacketsOut grows only
  // for a push that succeeded.
  TWsConnectionPtr conn = Connection();
  if (!conn || !conn->Push(std::move(text))) return false;
  TWriteLock lock(FLock);
  ++FPacketsOut;
  return true;
}

void TPlayerSession::SendLoginError(std::string_view text) {
  TPacket packet;
  packet.AddQuoted("Command", "Login").AddQuoted("Status", "Error").AddQuoted("Text", text);
  SendPacket(packet);
}

void TPlayerSession::SendMessage(std::string_view title, std::string_view text) {
  TPacket packet;
  packet.AddQuoted("Command", "Message").AddQuoted("Title", title).AddQuoted("Text", text);
  SendPacket(packet);
}

}  // namespace q7
