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
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "context/ServiceContext.h"
#include "core/ObjectList.h"
#include "net/PlayerGateway.h"
#include "player/LoginGuard.h"
#include "player/PlayerSession.h"
#include "settings/VarType.h"

namespace q7 {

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
  // The session in which `player` is logged in (name compared without
  // regard to case), empty when none. Any thread.
  TObjRef<TPlayerSession> FindPlayerSession(std::string_view player) const;

  // Ends the sessions disconnected for `MaxDisconMinutes` or idle for
  // `MaxIdleMinutes` (0: no idle limit); returns how many. Each session is
  // guarded on its own. Any thread (the timer thread once a minute).
  int KillInactiveSessions();
  // The game server stops: every session is logged out; connected ones get
  // the farewell `MessageTerminated`. Service thread.
  void LogoutAllSessions();
  // Frees every session (closing the connected ones). Service thread.
  void Clear();

  // The farewell: {"Command":"Message","Text":msg,"Disconnect":"Yes"} ahead
  // of the close (after a one second pause); the session leaves the list. A
  // disconnected session is left alone. Any thread.
  void SendKillMessage(TPlayerSession& session, std::string_view msg);

 private:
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

  void SendLanguage(TPlayerSession& s);
  void SendSessionSettings(TPlayerSession& s);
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
  bool IsDupeIP(const TPlayerSession& s) const;
  bool IsDupePC(const TPlayerSession& s) const;
  // Logs out the session's player (account flag) and writes the "Logout"
  // event. Caller holds its PlayerLock.
  void LogoutLocked(TPlayerSession& s);
  // Removes the session and closes its connection.
  void Remove(TPlayerSession& s);
  // Queues the callback `event` with `fields` (name, value) when callbacks
  // and `which` are on.
  void Callback(TVarType which, const std::string& event,
                std::initializer_list<std::pair<const char*, std::string>> fields);

  const TServiceContext& FContext;
  TSessionConfig FConfig;
  std::mutex FLoginLock;  // one credential check and hash rotation at a time
  TSessionList FList;
};

}  // namespace q7
