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
// Lock order: PlayerLock, then the object's Lock (fields). Neither is held
// while a connection is pushed to or closed, nor while an account is used.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "core/ObjectList.h"
#include "core/Packet.h"
#include "net/WsConnection.h"

namespace q7 {

using TTimePoint = std::chrono::system_clock::time_point;

class TPlayerSession : public QLObject {
 public:
  // A new session on `conn` with created and last-action time `now`, the
  // reconnection key `reconKey` and status "Ok". Any thread.
  TPlayerSession(const TWsConnectionPtr& conn, std::string id, std::string reconKey,
                 TTimePoint now);

  // Serialises login, logout, reconnection, disconnection and expiry.
  std::mutex PlayerLock;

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
  void SetLastPNum(int64_t pnum);
  int64_t PacketsIn() const;
  void SetPacketsIn(int64_t count);
  int64_t PacketsOut() const;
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
  // Tick before which a new login attempt is refused (the cost of a wrong
  // password), 0 when none.
  uint32_t LoginPenaltyUntil() const;
  void SetLoginPenaltyUntil(uint32_t tick);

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
  bool IsTableOpen(std::string_view table, std::string_view type) const;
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
  std::string AddressTextLocked() const;  // caller holds Lock

  const std::string FID;
  TWsConnectionPtr FConnection;     // guarded by Lock; null while disconnected
  TWsConnectionPtr FReconnection;   // guarded by Lock
  std::string FIP;                  // guarded by Lock
  std::string FProxyIP;             // guarded by Lock
  std::string FStatus = "Ok";       // guarded by Lock
  TTimePoint FCreated;              // guarded by Lock
  TTimePoint FDisconnected{};       // guarded by Lock
  TTimePoint FLastAction;           // guarded by Lock
  TTimePoint FLoggedIn{};           // guarded by Lock
  int32_t FLanguage = 0;            // guarded by Lock
  int64_t FLastPNum = 0;            // guarded by Lock
  int64_t FPacketsIn = 0;           // guarded by Lock
  int64_t FPacketsOut = 0;          // guarded by Lock
  std::string FPC;                  // guarded by Lock
  std::string FPlayer;              // guarded by Lock
  std::string FPlayerKey;           // guarded by Lock
  std::string FReconKey;            // guarded by Lock
  std::string FRealName;            // guarded by Lock
  std::string FLocation;            // guarded by Lock
  std::string FSeed;                // guarded by Lock
  bool FUnregOnLogout = true;       // guarded by Lock
  TPacket FClientSettings;          // guarded by Lock; name=value lines
  std::string FThreadLabel;         // guarded by Lock; set at login
  uint32_t FLoginPenaltyUntil = 0;  // guarded by Lock
  std::set<std::string> FOpen;      // guarded by Lock
  std::set<std::string> FSitting;   // guarded by Lock
  std::set<std::string> FWaiting;   // guarded by Lock
  std::string FCurrentRingGame;     // guarded by Lock
  std::string FCurrentTournament;   // guarded by Lock
  std::string FCurrentSitNGo;       // guarded by Lock
  int32_t FLogStage = 0;            // guarded by Lock
  TTimePoint FLoginsRefresh{};      // guarded by Lock
};

}  // namespace q7
