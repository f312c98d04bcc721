#pragma once
// One browser client: created by its first "Session" packet, it outlives
// short disconnections (a "Reconnect" packet binds a new connection) and
// carries the login of at most one player.
//
// Outbound texts go to the connection handle's bounded queue (at most 1000
// pending texts; more are dropped), whose writer also sends the keep-alive
// {"Command":"Ping","Pong":"No"} after 20 s without a frame. While the
// session is disconnected nothing is queued.
//
// Lock order: PlayerLock, then the object's FLock (fields), then the
// open-table index's lock. Neither of the first two is held while a
// connection is pushed to or closed, nor while an account is used.
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "core/ObjectList.h"
#include "core/Packet.h"
#include "net/WsConnection.h"
#include "player/SessionIndex.h"

namespace q7 {

using TTimePoint = std::chrono::system_clock::time_point;

class TPlayerSession : public QLObject {
 public:
  // A new session on `conn` with created and last-action time `now`, the
  // reconnection key `reconKey` and status "Ok". Any thread.
  TPlayerSession(const TWsConnectionPtr& conn, std::string id, std::string reconKey,
                 TTimePoint now);
  // Drops the session's open tables from the index.
  ~TPlayerSession() override;

  // Serialises login, logout, reconnection, disconnection and expiry.
  TMutex PlayerLock;

  // Any thread (the object's lock).
  std::string ID() const { return FID; }
  std::string IP() const;
  std::string ProxyIP() const;
  // Client address, then " (proxy " + proxy + ")" when there is one.
  std::string AddressText() const;
  TWsConnectionPtr Connection() const;
  void SetConnection(TWsConnectionPtr conn);
  TWsConnectionPtr Reconnection() const;
  void SetReconnection(TWsConnectionPtr conn);
  std::string Status() const;
  TTimePoint Created() const;
  TTimePoint Disconnected() const;  // epoch while connected
  TTimePoint LastAction() const;
  void SetLastAction(TTimePoint t);
  TTimePoint LoggedIn() const;  // epoch while not logged in
  int32_t Language() const;
  void SetLanguage(int32_t language);
  int64_t LastPNum() const;
  int64_t PacketsIn() const;
  int64_t PacketsOut() const;
  // One received packet numbered `pnum`, in one step: it counts when
  // `counted`; true when it is in sequence (above the last number), and then,
  // when counted, its number becomes the last one.
  bool CountPacket(int64_t pnum, bool counted);
  // A packet the session accepts whatever its number (the opening one, a
  // proven reconnection): it counts and its number becomes the last one.
  void AcceptPacket(int64_t pnum);
  std::string PC() const;
  void SetPC(std::string pc);
  std::string Player() const;
  std::string PlayerKey() const;
  std::string ReconKey() const;
  std::string RealName() const;
  std::string Location() const;
  std::string Seed() const;
  bool UnregOnLogout() const;
  void SetUnregOnLogout(bool flag);
  // The login fields at once: player, key, seed, real name, location, and
  // the login time `now`.
  void SetLogin(std::string player, std::string playerKey, std::string seed, std::string realName,
                std::string location, TTimePoint now);
  // Back to anonymous.
  void ClearLogin();
  // The tables the browser has open, the games where the player holds a
  // seat and the waiting lists he stands on, each entry the type letter
  // followed by the name ("RHoldem 1", "TSunday"); exact, case-sensitive
  // names, duplicates ignored.
  // The open tables, the selected games and the player's name are mirrored
  // in the session list's indexes (set once at creation, before anything
  // is opened, selected or logged in).
  bool IsTableOpen(std::string_view table, std::string_view type) const;
  void SetIndexes(std::shared_ptr<TSessionIndexes> indexes);
  void AddOpen(std::string_view table, std::string_view type);
  void RemoveOpen(std::string_view table, std::string_view type);
  void AddSitting(std::string_view name, std::string_view type);
  void RemoveSitting(std::string_view name, std::string_view type);
  void AddWaiting(std::string_view name, std::string_view type);
  void RemoveWaiting(std::string_view name, std::string_view type);
  // Both lists at once, rebuilt from the games (login).
  void SetSittingWaiting(std::set<std::string> sitting, std::set<std::string> waiting);
  // The list as a JSON array of JSON strings.
  std::string GetSitting() const;
  std::string GetWaiting() const;
  // The game selected in each lobby tab.
  std::string CurrentRingGame() const;
  std::string CurrentTournament() const;
  std::string CurrentSitNGo() const;
  void SetCurrentGame(std::string_view type, bool sitNGo, std::string name);
  // Logins-list stage: 0 gets no logins list, 1 waits for its first full
  // list, 2 receives the changes; and when the full list was last sent.
  int32_t LogStage() const;
  void SetLogStage(int32_t stage);
  TTimePoint LoginsRefresh() const;
  void SetLoginsRefresh(TTimePoint t);

  // The player's client settings, from the JSON object the player data file
  // keeps: one value by name ("" when not set).
  void SetClientSettings(std::string_view json);
  std::string ClientSetting(std::string_view name) const;
  // Each member of the JSON object `json` replaces or joins the settings;
  // returns the whole set as a JSON object. Values that are not JSON
  // literals are dropped, strings are written with their escapes again.
  std::string MergeClientSettings(std::string_view json);
  // The name the network thread goes by while it serves this session's
  // packets: "WebSocket Player (" + player + " - " + ID + " - " + address
  // text + ")" once logged in, "" (the pool's own name) before.
  std::string ThreadLabel() const;
  // Status "Discon", the disconnection time `now`, no connection. Returns
  // the connection that was current (null when none).
  TWsConnectionPtr MarkDisconnected(TTimePoint now);
  // `conn` becomes the connection: status "Ok", no disconnection time, no
  // pending reconnection. Returns the previous connection.
  TWsConnectionPtr Bind(TWsConnectionPtr conn);
  bool IsConnected() const;
  bool IsLoggedIn() const;

  // Queues the packet as a JSON object ("{" + "\"name\":value" ... + "}",
  // values already JSON); nothing for an empty packet or a disconnected
  // session, and dropped when 1000 texts are pending. Any thread.
  bool SendPacket(const TPacket& packet);
  // Queues one ready text. Any thread.
  bool SendString(std::string text);
  // "Login" with Status "Error" and Text.
  void SendLoginError(std::string_view text);
  // "Message" with Title and Text.
  void SendMessage(std::string_view title, std::string_view text);

 private:
  std::string AddressTextLocked() const REQUIRES_SHARED(FLock);

  const std::string FID;
  TWsConnectionPtr FConnection GUARDED_BY(FLock);  // null while disconnected
  TWsConnectionPtr FReconnection GUARDED_BY(FLock);
  std::string FIP GUARDED_BY(FLock);
  std::string FProxyIP GUARDED_BY(FLock);
  std::string FStatus GUARDED_BY(FLock) = "Ok";
  TTimePoint FCreated GUARDED_BY(FLock);
  TTimePoint FDisconnected GUARDED_BY(FLock){};
  TTimePoint FLastAction GUARDED_BY(FLock);
  TTimePoint FLoggedIn GUARDED_BY(FLock){};
  int32_t FLanguage GUARDED_BY(FLock) = 0;
  int64_t FLastPNum GUARDED_BY(FLock) = 0;
  int64_t FPacketsIn GUARDED_BY(FLock) = 0;
  int64_t FPacketsOut GUARDED_BY(FLock) = 0;
  std::string FPC GUARDED_BY(FLock);
  std::string FPlayer GUARDED_BY(FLock);
  std::string FPlayerKey GUARDED_BY(FLock);
  std::string FReconKey GUARDED_BY(FLock);
  std::string FRealName GUARDED_BY(FLock);
  std::string FLocation GUARDED_BY(FLock);
  std::string FSeed GUARDED_BY(FLock);
  bool FUnregOnLogout GUARDED_BY(FLock) = true;
  TPacket FClientSettings GUARDED_BY(FLock);   // name=value lines
  std::string FThreadLabel GUARDED_BY(FLock);  // set at login
  std::set<std::string> FOpen GUARDED_BY(FLock);
  std::set<std::string> FSitting GUARDED_BY(FLock);
  std::set<std::string> FWaiting GUARDED_BY(FLock);
  std::string FCurrentRingGame GUARDED_BY(FLock);
  std::string FCurrentTournament GUARDED_BY(FLock);
  std::string FCurrentSitNGo GUARDED_BY(FLock);
  int32_t FLogStage GUARDED_BY(FLock) = 0;
  TTimePoint FLoginsRefresh GUARDED_BY(FLock){};
  // The keys this session holds in the Watchers index.
  std::set<std::string> WatchedKeysLocked() const REQUIRES_SHARED(FLock);

  // Mirrors FOpen, the current games and FPlayer.
  std::shared_ptr<TSessionIndexes> FIndexes GUARDED_BY(FLock);
};

}  // namespace q7
