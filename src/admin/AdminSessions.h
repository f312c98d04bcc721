#pragma once
// The admin console endpoint: the admin session list and the admin gateway
// of the WebSocket listener. A console connects to "/admin...", logs in with
// the rotating administrator hash (or as a player account that carries an
// admin rights profile), and then sends commands by name; each command
// checks its rights key, runs on the console's connection strand and
// answers through the session's queue (docs/admin.md).
//
// The broadcasters (AdminBroadcast.cpp) turn changes anywhere in the server
// into update packets for every console that has loaded the changed list:
// the queue-fed ones run on the GUI thread, the others on the thread that
// made the change. No broadcaster writes to a socket.
//
// Threads: gateway calls come on connection strands (one at a time per
// console); broadcasters and CheckAdminIdle on any thread. Lock order: the
// session list's lock, then a session's gate, then the session's lock; the
// list lock is never held while a command runs or a packet is built.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/ConnSettings.h"
#include "admin/AdminSession.h"
#include "admin/EMailLists.h"
#include "context/ServiceContext.h"
#include "core/Packet.h"
#include "core/Result.h"
#include "net/AdminGateway.h"
#include "net/HttpExchange.h"
#include "storage/PerOperationFile.h"

namespace q7 {

class TPlayerSessions;
class THandCache;
class TBlacklist;
class TMailer;
class TInvalidLogins;
class TLanguageAdmin;
struct TServerStatus;
struct TOpsContext;
struct TAdminCall;
class TTournament;

// What the start routine hands the console. Everything but the context is
// optional: a missing part makes its commands answer that it is not there.
struct TAdminConfig {
  std::string DataFolder;  // with its trailing "/"
  // Writes the new administrator hash where the service manager keeps it
  // (the config file); the error text, empty on success. Unset: only the
  // AdminHash setting changes.
  std::function<std::string(const std::string& hash)> StoreAdminHash;
  std::function<TResult()> StartServer;
  std::function<std::string()> StopServer;  // empty on success
  TPlayerSessions* Players = nullptr;
  THandCache* Hands = nullptr;
  TBlacklist* Blacklist = nullptr;
  TMailer* Mailer = nullptr;
  TInvalidLogins* Lockout = nullptr;
  // Compacts one of the other database files by name ("Accounts.db", ...),
  // the error text or "" (unknown names are refused before).
  std::function<std::string(const std::string& file)> Vacuum;
  // Holds (true) or releases (false) the lock of a database file for a
  // download; unset or an unknown name: nothing is held.
  std::function<void(const std::string& file, bool lock)> LockDatabase;
  // The status text of a ring game / tournament for its grid row ("" when
  // it has no live table).
  std::function<std::string(const std::string& game)> RingStatusText, TrnyStatusText;
  // The game and account operations the API calls too (the service's, filled
  // once the tables exist); null: the game commands answer that the game
  // server is not running.
  const TOpsContext* Ops = nullptr;
  // The pause before answering a failed login (brute force slows down);
  // tests set 0.
  std::chrono::milliseconds FailurePause{1000};
};

class TAdminSessions : public TAdminGateway {
 public:
  TAdminSessions(const TServiceContext& context, TAdminConfig config);
  ~TAdminSessions() override;
  TAdminSessions(const TAdminSessions&) = delete;
  TAdminSessions& operator=(const TAdminSessions&) = delete;

  // TAdminGateway: connection strands.
  void Connected(const TWsConnectionPtr& conn) override;
  void Message(const TWsConnectionPtr& conn, const std::string& text) override;
  void Disconnected(const TWsConnectionPtr& conn) override;

  // Runs one parsed packet for the session (dispatch, rights of login).
  void ProcessPacket(TAdminSession& session, const TPacket& packet);

  // The HTTP side: "AdminDownload?Key=...". Any I/O thread.
  void ServeDownload(const THttpRequest& request, THttpResponse& response);

  TAdminSessionList& List() { return FList; }
  const TServiceContext& Context() const { return FContext; }
  const TAdminConfig& Config() const { return FConfig; }
  TEMailLists& EMailLists() { return FEMailLists; }
  // The language commands over the context's texts; null without them.
  TLanguageAdmin* LanguageAdmin() { return FLanguageAdmin.get(); }

  // Every session (logged in or not), opened, in key order. Any thread.
  std::vector<TObjRef<TAdminSession>> OpenAll() const;
  // Runs `visit` for each logged-in session. Any thread.
  void ForEachLoggedIn(const std::function<void(TAdminSession&)>& visit) const;
  // Evicts every other session of `session`'s user.
  void KillDuplicates(const TAdminSession& session);

  // The administrator's stored console settings (a JSON object, "{}" when
  // none) and their replacement. Any thread.
  std::string GetSettings(const std::string& admin);
  [[nodiscard]] TErrorText SetSettings(const std::string& admin, const std::string& json);
  // The layout of a grid from the stored settings of the session's user.
  void LoadLayouts(TAdminSession& session);
  // The grid's columns (name, rights key, numeric), in the list's order.
  static std::vector<TGridColumn> GridColumns(TAdminGrid grid);

  // Broadcasters. The queue-fed ones: the GUI thread.
  void BroadcastAccountsUpdate(const std::string& player, const std::string& action);
  void BroadcastAdminConnectionsUpdate(const std::string& id, const std::string& action);
  void BroadcastConnectionsUpdate(const std::string& id, const std::string& action);
  void BroadcastRingGamesUpdate(const std::string& game, const std::string& action);
  void BroadcastTournamentsUpdate(const std::string& game, const std::string& action);
  // Any thread.
  void BroadcastBlacklistUpdate(const std::string& id, const std::string& action);
  void BroadcastEMailListsUpdate(const std::string& name, const std::string& action);
  void BroadcastErrorLogAdd(const std::string& line);
  void BroadcastEventLogAdd(const std::string& line);
  void BroadcastLanguageStatus();
  // `keys` and `values`: JSON arrays of quoted texts; to the consoles that
  // may read column `language`.
  void BroadcastLanguageUpdate(const std::string& keys, const std::string& values, int language);
  void BroadcastSystemUpdate(const std::string& key);
  void BroadcastStatus(const TServerStatus& status);
  // The detail view of one game: its seated players ("Count", "Player"i,
  // "Chips"i, "Net"i lines; tournaments "Player"i, "NoShow"i, "Table"i,
  // "Chips"i, "Rank"i) and its waiting list (one "name=..." line each), to
  // the consoles whose RingView / TrnyView is that game. Any thread.
  void BroadcastRingPlaying(const std::string& game, const std::string& players);
  void BroadcastRingWaiting(const std::string& game, const std::string& waiting);
  void BroadcastTrnyPlaying(const std::string& game, const std::string& players);
  void BroadcastTrnyWaiting(const std::string& game, const std::string& waiting);
  static TPacket RingPlayingPacket(const std::string& game, const std::string& players);
  static TPacket RingWaitingPacket(const std::string& game, const std::string& waiting);
  static TPacket TrnyPlayingPacket(const std::string& game, const std::string& players);
  static TPacket TrnyWaitingPacket(const std::string& game, const std::string& waiting);
  // A tournament's player texts as the view reads them: its players in
  // chip order (the finished ones keep their place as rank) and its
  // waiting list.
  static std::string TrnyPlayersText(const TTournament& tournament);
  static std::string TrnyWaitingText(const TTournament& tournament);
  // Both lists of the tournament to the consoles viewing it; nothing is
  // built while none does. Any thread.
  void BroadcastTrnyView(const TTournament& tournament);
  void SendConnectionsDebug(const std::string& adminID, const std::string& sessionID,
                            const std::string& info);
  // The idle logout of consoles that sent nothing for AdminTimeout minutes,
  // and the keep-alive ping of quiet ones. GUI thread, once a second.
  void CheckAdminIdle();
  void PingQuiet();

  // Packet builders shared by the broadcasters and the commands.
  TPacket StatusPacket(const TServerStatus& status) const;
  // One account grid row (the session's columns), "?" where it may not read.
  std::string AccountRow(const TAdminSession& session, const std::string& player) const;
  // An account the session may read: its own or with acctNonCreator.
  static bool CanReadCreator(const TAdminSession& session, std::string_view creator,
                             std::string_view nonCreatorKey);
  static bool CanWriteCreator(const TAdminSession& session, std::string_view creator,
                              std::string_view nonCreatorKey);

  // A player session's connection columns; nothing when it is gone.
  std::optional<TConnValues> ConnectionValues(const std::string& id) const;
  static std::string ConnectionRow(const TAdminSession& session, const TConnSettings& columns);

  // Compacts one of the data folder's database files by name; the error
  // text, "" when done.
  std::string VacuumDatabase(const std::string& file);

  // The last status computed by the GUI thread (StatusUpdate answers it).
  TServerStatus LastStatus() const;

 private:
  void LoginRequest(TAdminSession& session, const TPacket& packet);
  void Login(TAdminSession& session, const TPacket& packet);
  void ReconnectSession(TAdminSession& session, const TPacket& packet);
  bool Whitelisted(const std::string& ip) const;
  void Refuse(TAdminSession& session, const std::string& message);
  void CompleteLogin(TAdminSession& session, const std::string& name, bool administrator,
                     const std::string& profile);
  TProfileRights RightsOf(const std::string& profile) const;
  // Sends the packet `build` makes (once) to the consoles viewing `game`.
  void BroadcastView(bool ring, const std::string& game, const std::function<TPacket()>& build);
  template <class TSettings>
  void BroadcastGameRow(TAdminList list, const TSettings& settings, const TPacket& packet,
                        std::string_view nonCreatorKey);

  const TServiceContext& FContext;
  const TAdminConfig FConfig;
  TAdminSessionList FList;
  TPerOperationFile FAdminData;
  TEMailLists FEMailLists;
  std::unique_ptr<TLanguageAdmin> FLanguageAdmin;
  mutable TMutex FStatusLock;
  std::unique_ptr<TServerStatus> FStatus GUARDED_BY(FStatusLock);
};

}  // namespace q7
