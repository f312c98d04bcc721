#pragma once
// The player sessions: the process-wide session list keyed by session ID and
// the player gateway of the WebSocket listeners. Packets of one session are
// dispatched by their "Response" value to the handlers (the opening
// exchange, login, logout, reconnection, the pong); a packet without a
// handler is ignored.
//
// Dependencies come from the service context given to the constructor
// (settings, texts, log, accounts, player data, clock, generator, mail and
// callbacks); the lockout, the blacklist and the client media from the
// session config.
//
// Threads: the gateway calls come on connection strands; KillInactiveSessions
// on the timer thread; LogoutAllSessions and Clear on the service thread.
// Lock order: FLoginLock, then a session's PlayerLock, then the session
// list's lock, then an account's lock. Connections are pushed to or closed
// under none of them but PlayerLock.
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "context/ServiceContext.h"
#include "core/ObjectList.h"
#include "net/PlayerGateway.h"
#include "player/GameDirectory.h"
#include "player/GameListManager.h"
#include "player/LoginGuard.h"
#include "player/LoginsManager.h"
#include "player/AddressRate.h"
#include "player/LoginThrottle.h"
#include "player/PlayerSession.h"
#include "settings/VarType.h"

namespace q7 {

class TAccountData;
class TClientMedia;

// A browser's answer to an administrator's request for diagnostics: the
// console (`adminID`) gets `info` with the session it came from. Any thread.
using TDebugInfo = std::function<void(const std::string& adminID, const std::string& info,
                                      const std::string& sessionID)>;

struct TSessionConfig {
  // Checksums and the avatar count for the "Session" packet; may be null.
  std::shared_ptr<TClientMedia> Media;
  TLoginGuard Guard;
  // Diagnostics for the admin console; unset, they are dropped.
  TDebugInfo DebugInfo;
  // True when a lobby chat line passes the callbacks' lobby chat filter;
  // unset, no lobby chat callback is queued.
  std::function<bool(std::string_view chat)> LobbyChatMatch;
};

class TPlayerSessions final : public TPlayerGateway {
 public:
  using TSessionList = QLObjectList<TPlayerSession>;

  // `context` outlives the sessions. Validation codes go out through its
  // SendMail (unset: every mail fails with "Mail is not set up", and the
  // player is told so); logins, logouts and new accounts are queued on its
  // QueueCallback when `CallbackEnable` and the event's own switch are on.
  explicit TPlayerSessions(const TServiceContext& context, TSessionConfig config = {});
  ~TPlayerSessions() override;

  // TPlayerGateway.
  std::string CreateSession(const TWsConnectionPtr& conn) override;
  bool RecordReconnection(const std::string& id, const TWsConnectionPtr& conn) override;
  bool ProcessPacket(const std::string& id, const TPacket& packet,
                     const TWsConnectionPtr& conn) override;
  void Disconnected(const std::string& id, const TWsConnectionPtr& conn) override;

  TSessionList& List() { return FList; }
  const TSessionList& List() const { return FList; }
  const TServiceContext& Context() const { return FContext; }
  // The games the requests and the lobby lists reach; set by the service
  // when the game list is up (null: no games, table requests do nothing).
  void SetGames(TGameDirectory* games) { FGames.store(games); }
  TGameDirectory* Games() const { return FGames.load(); }
  // The tournaments, likewise (null: none).
  void SetTourneys(TTourneyDirectory* tourneys) { FTourneys.store(tourneys); }
  TTourneyDirectory* Tourneys() const { return FTourneys.load(); }
  // The lobby's pending ring list changes and logins list.
  TGameListManager& GameList() { return FGameList; }
  TLoginsManager& Logins() { return FLogins; }

  // "LobbyChat" to every session with a logged-in player; the speakers
  // "*Admin*" and "*System*" are shown by their reserved names in each
  // recipient's language. Then the lobby chat callback when it is on and
  // the line passes its filter. Any thread.
  void BroadcastLobbyChat(const std::string& player, const std::string& text,
                          const std::string& color, const std::string& title);

  // The player leaves every ring game's waiting list and seat (commands
  // queued to each game). Any thread.
  void UnseatEverywhere(const std::string& player);
  // The player leaves the waiting lists of the tournaments that unregister
  // at logout (every tournament with `all`). Any thread.
  void UnregisterEverywhere(const std::string& player, bool all);
  // The session in which `player` is logged in (name compared without
  // regard to case), empty when none. Any thread.
  TObjRef<TPlayerSession> FindPlayerSession(std::string_view player) const;

  // --- Delivery to the sessions (SessionDelivery.cpp). Any thread. ---
  // Which sessions have which table open, watch which game, hold which
  // player's login.
  const TSessionIndexes& Indexes() const { return *FIndexes; }
  // Calls `visit` for each session that has the table `entry` (type + name)
  // open, in the session list's order; one that leaves meanwhile is skipped.
  void ForEachViewer(std::string_view entry,
                     const std::function<void(TPlayerSession&)>& visit) const;
  // Calls `visit` for each session that has the game selected in its lobby:
  // type "R" a ring game, "T" a tournament or sit & go; each session once,
  // one that leaves meanwhile is skipped.
  void ForEachWatcher(std::string_view type, std::string_view game,
                      const std::function<void(TPlayerSession&)>& visit) const;
  // A ready JSON text to each session that has the table open.
  void SendToTable(std::string_view entry, const std::string& json) const;
  // The same with a text per language: `build` runs at most once for each
  // language in use among the recipients; an empty text sends nothing.
  void SendToTableByLanguage(std::string_view entry,
                             const std::function<std::string(int language)>& build) const;
  // Every session, in list order.
  void ForEachSession(const std::function<void(TPlayerSession&)>& visit) const;
  // The language of the player's session (name without regard to case), -1
  // when he has none.
  int PlayerLanguage(std::string_view player) const;
  // Walks the sessions whose player is exactly `player`, pinging each with
  // {"Command":"Ping","Pong":"Yes"} when asked, up to the first with a
  // last-action time, which it returns (the epoch when none).
  TTimePoint PlayerActivity(std::string_view player, bool ping) const;
  // Sessions with a logged-in player.
  int LoggedInCount() const;
  // A tournament's player (waiting) list packet to each session that has
  // it selected on the tournament or sit & go tab.
  void SendTourneyPlayers(std::string_view tournament) const;
  void SendTourneyWaiting(std::string_view tournament) const;
  // The player's new permission list (the admin console changed it): while
  // the game server runs and he is logged in, his session gets
  // {"Command":"Permissions","Perms":list}, then both whole game lists in
  // his language (what a lobby shows depends on permissions).
  void SendPermissions(std::string_view player, const std::string& permissions);
  // Ready packet lines (name=value, values JSON; CR or CR LF separated) to
  // the player's session.
  void SendPlayerText(std::string_view player, std::string_view lines) const;

  // Ends the sessions disconnected for `MaxDisconMinutes` or idle for
  // `MaxIdleMinutes` (0: no idle limit); returns how many. Each session is
  // guarded on its own. Any thread (the timer thread once a minute).
  int KillInactiveSessions();
  // Ends one session: its player (if any) leaves every table and waiting
  // list (the tournaments only where they unregister at logout) and is
  // logged out, the consoles are told ("Del"), and a connected session gets
  // the farewell
  // `MessageTerminated` while a disconnected one leaves the list. Any thread.
  void TerminateSession(TPlayerSession& session);
  // The game server stops: every session is logged out; connected ones get
  // the farewell `MessageTerminated`. Service thread.
  void LogoutAllSessions();
  // The same for one session (the admin console's Terminate); false when
  // there is no such session. Any thread.
  bool TerminateSession(const std::string& id);
  // Frees every session (closing the connected ones). Service thread.
  void Clear();

  // The farewell: {"Command":"Message","Text":msg,"Disconnect":"Yes"} ahead
  // of the close (after a one second pause); the session leaves the list. A
  // disconnected session is left alone. Any thread.
  void SendKillMessage(TPlayerSession& session, std::string_view msg);

 private:
  // Every listed session opened, in list order (the list lock is held only
  // while they are opened).
  std::vector<TObjRef<TPlayerSession>> OpenAll() const;
  using THandler = void (TPlayerSessions::*)(TPlayerSession&, const TPacket&,
                                             const TWsConnectionPtr&);
  static THandler FindHandler(std::string_view response);

  void ProcessSession(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessLoginRequest(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessLogin(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessNewAccount(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessChangeAccount(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessResendValCode(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessResetPassword(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessLogoutRequest(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessLogout(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessReconnect(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessPong(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessDebug(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  // Lobby information (SessionLobby.cpp).
  void ProcessRingGameLobby(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessRefreshLists(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessLogins(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessGameSelected(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessTableInfo(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessFAQ(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessNews(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessPlayerSearch(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  // Tournament lobby and registration (SessionTourney.cpp).
  void ProcessTournamentLobby(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessTableSelect(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessRegisterRequest(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessRegisterPay(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessStartNow(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  // The tournament side of "Register", "Unregister" and "StartCode".
  void RegisterTourney(TPlayerSession& s, const TPacket& p);
  void UnregisterTourney(TPlayerSession& s, const TPacket& p);
  void StartCodeTourney(TPlayerSession& s, const TPacket& p);
  // "BadPassword" for the request's table address.
  void SendBadPassword(TPlayerSession& s, const TPacket& p, bool local);
  // Balances and transfers (SessionBalance.cpp).
  void ProcessBalance(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessBalanceReset(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessTransfer(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessTransactions(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  // The player's own records (SessionProfile.cpp).
  void ProcessTickets(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessPermissions(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessSuspend(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessPlayerNote(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessPlayerSettings(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  // Chat (SessionChat.cpp).
  void ProcessChat(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessLobbyChat(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  // Requests that act at a table (SessionTables.cpp).
  void ProcessOpenTable(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessCloseTable(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessAddChips(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessButton(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessSitOut(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessStraddle(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessRunItTwice(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessMixedChoice(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessLeaveSeat(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessRequestSeat(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessRSVP(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessRegister(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessUnregister(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessStartCode(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  // Tournament tables (SessionTourneyTables.cpp).
  void ProcessEndBreakRequest(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessICMChopRequest(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessICMChopSelect(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void ProcessResignTournament(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr& c);
  void TourneyAddChips(TPlayerSession& s, const TPacket& p);
  void OpenTourneyTable(TPlayerSession& s, const TPacket& p);
  // May the session see the tournament's tables? Tells it why not.
  bool MayWatchTourney(TPlayerSession& s, const TPacket& p, const std::string& tournament);

  // The refusal of a chat line ("" when the player may chat): the chat
  // setting `which`, then the account's chat block.
  std::string ChatRefusal(const TAccountData& account, TVarType which, const char* disabledKey,
                          int lang) const;

  // The whole ring game (tournament) list in the session's language.
  void SendRingGameLobby(TPlayerSession& s);
  void SendTournamentLobby(TPlayerSession& s);
  // "Message" titled DialogMessage, with the request's table address when
  // it had one.
  void SendDialog(TPlayerSession& s, const TPacket& request, std::string_view text);
  // "TablesSitting" / "TablesWaiting" with the session's lists.
  void SendTablesLists(TPlayerSession& s);
  // After a login: the seats and waiting lists from the games, and every
  // table where the player is seated opened again.
  void LoadSeated(TPlayerSession& s);
  // The "Searchwaiting"/"SearchSeated" lines of `player` for every game
  // ("<br>" after each); "" when he is nowhere.
  std::string GameLines(const std::string& player, int lang) const;
  // The same for the tournaments (seated lines name the table).
  std::string TourneyLines(const std::string& player, int lang) const;
  // The account of the session's player, opened; empty when not logged in
  // or the account is gone.
  TObjRef<TAccountData> PlayerAccount(const TPlayerSession& s) const;
  // Queues `command` (fields after Command, Player first) to a ring game.
  bool QueueRing(std::string_view game, std::string_view command, const std::string& player,
                 std::initializer_list<std::pair<const char*, std::string>> fields);
  // The same for a tournament table ("T").
  bool QueueTourneyTable(std::string_view table, std::string_view command,
                         const std::string& player,
                         std::initializer_list<std::pair<const char*, std::string>> fields);
  // Ring ("R") or tournament table (any other type), by the request's Type.
  bool QueueTable(const TPacket& p, std::string_view command, const std::string& player,
                  std::initializer_list<std::pair<const char*, std::string>> fields);

  // Sessions nobody is logged in to give way to a new visitor from `ip`
  // (SessionRoom.cpp); false when the list is full of logged-in players.
  bool MakeRoomFor(const std::string& ip);
  std::pair<int, std::optional<std::string>> FirstToGiveWay(const std::string& ip) const;
  // Ends the anonymous session `id` to make room (`why` goes to the log).
  void GiveWay(const std::string& id, const char* why);
  void SendLanguage(TPlayerSession& s);
  void SendSessionSettings(TPlayerSession& s);
  // The login once its turn has come (LoginThrottle.h): lockout, account,
  // credentials, the login itself.
  void CheckLogin(TPlayerSession& s, const TPacket& p);
  // Answers `MessageMaxLoginAttempts` when the session's address is locked
  // out (and says so in the log); true then.
  bool RefuseLockedOut(TPlayerSession& s, const std::string& player);
  // The login steps after the credentials; `error` answers the client.
  std::string CheckCredentials(TPlayerSession& s, const TPacket& p, const std::string& player,
                               int lang, bool& usedKey, std::string& seed);
  void EndOtherLogin(TPlayerSession& current, const std::string& player);
  // "PlayerSettings" and "PlayerNotes" from the player data file.
  void SendPlayerData(TPlayerSession& s, const std::string& player);
  // The field checks shared by new accounts and changes; the first failing
  // message, or "".
  std::string CheckAccountFields(const TPacket& p, const std::string& name, int lang,
                                 bool newAccount);
  // Mails a validation or password change code; when the outcome is known it
  // is logged and the session is shown `sentText`, or `ValCodeError`.
  void MailCode(TPlayerSession& s, const std::string& name, const std::string& email,
                const std::string& subject, const std::string& body, bool passwordCode,
                const std::string& sentText);
  // "MessageUnknownPlayer" for a name a request gave; a name longer than
  // any account's is not repeated back.
  std::string UnknownPlayer(const std::string& player, int lang) const;
  bool IsDupeIP(const TPlayerSession& s) const;
  bool IsDupePC(const TPlayerSession& s) const;
  // Logs out the session's player (account flag) and writes the "Logout"
  // event; he leaves his tables when his session asked for it at logout, or
  // whatever it asked with `leaveTables`. Caller holds its PlayerLock.
  void LogoutLocked(TPlayerSession& s, bool leaveTables = false) REQUIRES(s.PlayerLock);
  // Removes the session and closes its connection.
  void Remove(TPlayerSession& s);
  // Queues the callback `event` with `fields` (name, value) when callbacks
  // and `which` are on.
  void Callback(TVarType which, const std::string& event,
                std::initializer_list<std::pair<const char*, std::string>> fields);

  const TServiceContext& FContext;
  TSessionConfig FConfig;
  TMutex FLoginLock;  // one credential check and hash rotation at a time
  // Shared with every session, which keeps its own keys current in them
  // and drops them when it is destroyed (which may be after the list).
  std::shared_ptr<TSessionIndexes> FIndexes = std::make_shared<TSessionIndexes>();
  TLoginThrottle FLoginThrottle;  // the wait after a wrong password, per address
  TAddressRate FLoginRate{60000};         // logins per address a minute (MaxLoginsIP)
  TAddressRate FNewAccountRate{3600000};  // new accounts per address an hour (MaxNewAccountsIP)
  TSessionList FList;
  std::atomic<TGameDirectory*> FGames{nullptr};
  std::atomic<TTourneyDirectory*> FTourneys{nullptr};
  TGameListManager FGameList;
  TLoginsManager FLogins;
};

}  // namespace q7
