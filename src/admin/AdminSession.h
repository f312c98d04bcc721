#pragma once
// One admin console connection: who is logged in on it, what it may do, the
// lists it has loaded (and so wants the updates of), its grid layouts and
// the detail views it has open. Packets go out through the connection's
// own bounded queue (10000 texts; later ones are dropped), so any thread may
// send without touching the socket.
//
// Every list the console shows has a gate (`ListUpdate`) and an initial
// load (`InitList`) that take the same per-list lock: a console never gets
// an update for a row before the full list that holds it, nor misses one
// between the two.
//
// Lock order: a list gate's lock, then FLock (QLObject's). Neither is held
// while another session is touched.
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/AdminRights.h"
#include "admin/GridLayout.h"
#include "core/Mutex.h"
#include "core/ObjectList.h"
#include "core/Packet.h"
#include "net/WsConnection.h"

namespace q7 {

// The lists a console loads and then follows.
enum TAdminList {
  alAccounts,
  alAdminConnections,
  alBlacklist,
  alConnections,
  alEMailLists,
  alErrors,
  alEvents,
  alRingGames,
  alTournaments,
  alCount
};

// The three grids whose layout each administrator keeps.
enum TAdminGrid { agAccounts, agRingGames, agTournaments, agCount };

using TAdminClock = std::chrono::system_clock::time_point;

class TAdminSession : public QLObject {
 public:
  // The administrator's name; no profile applies to it.
  static constexpr std::string_view kAdministrator = "Administrator";

  TAdminSession(std::string id, TWsConnectionPtr connection, std::string reconKey,
                TAdminClock now);

  // Any thread.
  const std::string& ID() const { return FID; }
  const std::string& IP() const { return FConnection->ClientIP(); }
  const std::string& ProxyIP() const { return FConnection->ProxyIP(); }
  const TWsConnectionPtr& Connection() const { return FConnection; }
  TAdminClock Created() const { return FCreated; }
  std::string UserName() const;
  bool LoggedIn() const { return !UserName().empty(); }
  TAdminClock LoggedInAt() const;  // epoch before the login
  TAdminClock LastAction() const;
  void Touch(TAdminClock now);

  // Login: the user name, the login time, the rights (`administrator` holds
  // every right) and the stored grid layouts. Any thread.
  void LogIn(std::string userName, bool administrator, TProfileRights rights, TAdminClock now);
  // Reconnection: the same without a new login time, and every list flag
  // set (the console reloads nothing). Any thread.
  void Reconnect(std::string userName, bool administrator, TProfileRights rights);
  // Eviction: the user name cleared, so no command runs any more.
  void LogOut();

  // The rights test of every command: the Administrator passes all.
  bool AdminRead(std::string_view key) const;
  bool AdminWrite(std::string_view key) const;

  // Sends a client packet (name = JSON literal lines) as its JSON object; an
  // empty packet sends nothing. Any thread.
  void SendPacket(const TPacket& packet);
  void SendJSON(std::string json);
  // {"Command":"AdminMessage","Message":[lines]}. Any thread.
  void AdminMessage(std::string_view message);
  void AdminMessage(const std::vector<std::string>& lines);
  // Drops what is queued and not yet written.
  void QueueClear();

  // The gate of a list: under the list's lock, sends `json` when the
  // console has loaded the list and `allowed` (null: always) says yes.
  void ListUpdate(TAdminList list, const std::string& json,
                  const std::function<bool(const TAdminSession&)>& allowed = {});
  // The initial load: under the list's lock, `send` builds and sends the
  // whole list, then the flag is set (false from `send`: not set).
  void InitList(TAdminList list, const std::function<bool()>& send);
  bool ListOk(TAdminList list) const;

  // The grid layouts.
  TGridLayout Layout(TAdminGrid grid) const;
  void SetLayout(TAdminGrid grid, TGridLayout layout);

  // The ring game / tournament whose players the console shows ("" none).
  std::string RingView() const;
  void SetRingView(std::string table);
  std::string TrnyView() const;
  void SetTrnyView(std::string table);

  // The pending download: key + "=" + full path, "" none.
  std::string Download() const;
  void SetDownload(std::string download);
  // The path of the pending download when its key is `key`, else "".
  std::string DownloadPath(std::string_view key) const;

  // The key a reconnecting console proves it held. Fixed at creation.
  const std::string& ReconKey() const { return FReconKey; }

 private:
  const std::string FID;
  const TWsConnectionPtr FConnection;
  const std::string FReconKey;
  const TAdminClock FCreated;
  std::array<TMutex, alCount> FListLocks;  // the per-list gates
  std::string FUserName GUARDED_BY(FLock);
  bool FAdministrator GUARDED_BY(FLock) = false;
  TProfileRights FRights GUARDED_BY(FLock);
  TAdminClock FLoggedIn GUARDED_BY(FLock){};
  TAdminClock FLastAction GUARDED_BY(FLock);
  std::array<bool, alCount> FListOk GUARDED_BY(FLock){};
  std::array<TGridLayout, agCount> FLayouts GUARDED_BY(FLock);
  std::string FRingView GUARDED_BY(FLock);
  std::string FTrnyView GUARDED_BY(FLock);
  std::string FDownload GUARDED_BY(FLock);
};

using TAdminSessionList = QLObjectList<TAdminSession>;

}  // namespace q7
