/*
 * Keeps the server's player sessions in a list keyed by session ID and routes each browser packet
 * to the handler named by its "Response" field. CreateSession adds a session for a new connection,
 * and ProcessPacket then expects that session's "Session" packet first. RecordReconnection stores
 * a pending connection so that a later "Reconnect" packet on it can be accepted. Disconnected,
 * KillInactiveSessions, TerminateSession, LogoutAllSessions and Clear take sessions out again.
 * They share the session list, the logins tracker and the indexes each session mirrors, and
 * logouts run under the session's PlayerLock.
 */
#include "player/PlayerSessions.h"

#include "core/GUIUpdate.h"

#include <string_view>
#include <utility>
#include <vector>

#include "accounts/AccountsManager.h"
#include "cards/Generator.h"
#include "core/Json.h"
#include "core/Utf8.h"
#include "platform/ThreadName.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// One row of the dispatch table: a response name and the member function that handles a packet
// carrying it.
struct THandlerEntry {
  std::string_view Response;
  void (TPlayerSessions::*Handler)(TPlayerSession&, const TPacket&, const TWsConnectionPtr&);
};

// Marks the player's account logged out when it exists.
void AccountLoggedOut(TAccountsManager* accounts, const std::string& player) {
  // Anonymous sessions (empty player) and a missing accounts manager are skipped without error.
  if (player.empty() || !accounts) return;
  if (auto account = accounts->GetAccount(player)) account->SetLoggedIn(false);
}

}  // namespace

TPlayerSessions::TPlayerSessions(const TServiceContext& context, TSessionConfig config)
    : FContext(context), FConfig(std::move(config)), FLogins(context) {}

TPlayerSessions::~TPlayerSessions() {
  Clear();
}

// Exact, case-sensitive lookup of a response name; returns null for a name not in the table.
TPlayerSessions::THandler TPlayerSessions::FindHandler(std::string_view response) {
  static const THandlerEntry kHandlers[] = {
      {"Login", &TPlayerSessions::ProcessLogin},
      {"LoginRequest", &TPlayerSessions::ProcessLoginRequest},
      {"ChangeAccount", &TPlayerSessions::ProcessChangeAccount},
      {"Debug", &TPlayerSessions::ProcessDebug},
      {"Logout", &TPlayerSessions::ProcessLogout},
      {"LogoutRequest", &TPlayerSessions::ProcessLogoutRequest},
      {"NewAccount", &TPlayerSessions::ProcessNewAccount},
      {"Pong", &TPlayerSessions::ProcessPong},
      {"Reconnect", &TPlayerSessions::ProcessReconnect},
      {"ResendValCode", &TPlayerSessions::ProcessResendValCode},
      {"ResetPassword", &TPlayerSessions::ProcessResetPassword},
      {"Session", &TPlayerSessions::ProcessSession},
      {"RingGameLobby", &TPlayerSessions::ProcessRingGameLobby},
      {"RefreshLists", &TPlayerSessions::ProcessRefreshLists},
      {"Logins", &TPlayerSessions::ProcessLogins},
      {"GameSelected", &TPlayerSessions::ProcessGameSelected},
      {"TableInfo", &TPlayerSessions::ProcessTableInfo},
      {"FAQ", &TPlayerSessions::ProcessFAQ},
      {"News", &TPlayerSessions::ProcessNews},
      {"PlayerSearch", &TPlayerSessions::ProcessPlayerSearch},
      {"Balance", &TPlayerSessions::ProcessBalance},
      {"BalanceReset", &TPlayerSessions::ProcessBalanceReset},
      {"Transfer", &TPlayerSessions::ProcessTransfer},
      {"Transactions", &TPlayerSessions::ProcessTransactions},
      {"Tickets", &TPlayerSessions::ProcessTickets},
      {"Permissions", &TPlayerSessions::ProcessPermissions},
      {"Suspend", &TPlayerSessions::ProcessSuspend},
      {"PlayerNote", &TPlayerSessions::ProcessPlayerNote},
      {"PlayerSettings", &TPlayerSessions::ProcessPlayerSettings},
      {"Chat", &TPlayerSessions::ProcessChat},
      {"LobbyChat", &TPlayerSessions::ProcessLobbyChat},
      {"OpenTable", &TPlayerSessions::ProcessOpenTable},
      {"CloseTable", &TPlayerSessions::ProcessCloseTable},
      {"AddChips", &TPlayerSessions::ProcessAddChips},
      {"Button", &TPlayerSessions::ProcessButton},
      {"SitOut", &TPlayerSessions::ProcessSitOut},
      {"Straddle", &TPlayerSessions::ProcessStraddle},
      {"RunItTwice", &TPlayerSessions::ProcessRunItTwice},
      {"MixedChoice", &TPlayerSessions::ProcessMixedChoice},
      {"LeaveSeat", &TPlayerSessions::ProcessLeaveSeat},
      {"RequestSeat", &TPlayerSessions::ProcessRequestSeat},
      {"RSVP", &TPlayerSessions::ProcessRSVP},
      {"Register", &TPlayerSessions::ProcessRegister},
      {"Unregister", &TPlayerSessions::ProcessUnregister},
      {"StartCode", &TPlayerSessions::ProcessStartCode},
      {"TournamentLobby", &TPlayerSessions::ProcessTournamentLobby},
      {"TableSelect", &TPlayerSessions::ProcessTableSelect},
      {"RegisterRequest", &TPlayerSessions::ProcessRegisterRequest},
      {"RegisterPay", &TPlayerSessions::ProcessRegisterPay},
      {"StartNow", &TPlayerSessions::ProcessStartNow},
      {"EndBreakRequest", &TPlayerSessions::ProcessEndBreakRequest},
      {"ICMChopRequest", &TPlayerSessions::ProcessICMChopRequest},
      {"ICMChopSelect", &TPlayerSessions::ProcessICMChopSelect},
      {"ResignTournament", &TPlayerSessions::ProcessResignTournament},
  };
  // Linear scan, so the first matching row wins.
  for (const auto& entry : kHandlers)
    if (entry.Response == response) return entry.Handler;
  return nullptr;
}

// Returns the new session's ID, or "" when MakeRoomFor refuses the client address or the ID cannot
// be added to the list.
std::string TPlayerSessions::CreateSession(const TWsConnectionPtr& conn) {
  if (!MakeRoomFor(conn->ClientIP())) return {};
  std::string id = FContext.Run->NextSessionID();
  auto session =
      std::make_unique<TPlayerSession>(conn, id, FContext.Generator->RandomHex(10), FContext.Now());
  // The indexes are set before the session is listed, so nothing can open a table or log in on it
  // before they exist.
  session->SetIndexes(FIndexes);
  if (!FList.AddKeyObject(id, session)) return {};
  GUISessions().QueueAdd("Add", id);
  return id;
}

// The stored connection is the only one on which a later "Reconnect" packet for this ID is
// accepted; false for an unknown ID.
bool TPlayerSessions::RecordReconnection(const std::string& id, const TWsConnectionPtr& conn) {
  auto session = FList.GetKeyObject(id);
  if (!session) return false;
  session->SetReconnection(conn);
  return true;
}

// False only for an unknown session ID; a packet that is refused or has no handler still returns
// true.
bool TPlayerSessions::ProcessPacket(const std::string& id, const TPacket& packet,
                                    const TWsConnectionPtr& conn) {
  auto ref = FList.GetKeyObject(id);
  if (!ref) return false;
  TPlayerSession& session = *ref;
  const std::string response = packet.Value("Response");
  const bool reconnect = response == "Reconnect";
  // Refused packets are ignored; the session stays.
  if (response != "Session" && packet.Value("ID").empty()) return true;
  // A "Reconnect" must arrive on the pending reconnection and any other packet on the current
  // connection, so a packet from a connection that has since been replaced is ignored.
  if (reconnect ? session.Reconnection() != conn : session.Connection() != conn) return true;
  if (response == "Session") {
    // Only the first packet of a session opens it.
    if (session.PacketsIn() != 0) return true;
  } else {
    // A reconnection moves the count only once its proof holds: a forged
    // one must not push the number out of the real client's reach.
    const int64_t pnum = packet.Integer("PNum", 0);
    if (!session.CountPacket(pnum, !reconnect)) {
      // The log names the player once logged in, otherwise the client address.
      const std::string who =
          session.Player().empty() ? "IP " + session.AddressText() : session.Player();
      FContext.PeerError("Out of sequence packet", "Out of sequence packet (" + std::to_string(pnum) + ") received from " + who +
                     ", IP " + session.AddressText());
      return true;
    }
  }
  // An unknown response is accepted silently and does not refresh the last-action time.
  THandler handler = FindHandler(response);
  if (!handler) return true;
  // The label is "" before login, so the thread keeps the pool's own name until then.
  TThreadNameScope threadName(session.ThreadLabel());
  // A handler failure is logged with the session ID and response, then rethrown; the last-action
  // time is then left unchanged.
  try {
    (this->*handler)(session, packet, conn);
  } catch (const std::exception& e) {
    FContext.Error(std::string("ProcessPacket error: ") + e.what() + ", ID=" + id +
                   ", Response=" + response);
    throw;
  }
  // Only packets that a handler completed count as activity for the idle limit in
  // KillInactiveSessions.
  session.SetLastAction(FContext.Now());
  return true;
}

// Under PlayerLock, so this cannot interleave with login, logout or expiry of the same session.
void TPlayerSessions::Disconnected(const std::string& id, const TWsConnectionPtr& conn) {
  auto session = FList.GetKeyObject(id);
  if (!session) return;
  TLock guard(session->PlayerLock);
  // Closing an older connection after a reconnection has bound a new one leaves the session
  // connected.
  if (session->Reconnection() == conn) session->SetReconnection(nullptr);
  if (session->Connection() == conn) session->MarkDisconnected(FContext.Now());
}

// Returns null for an empty name or when no listed session still carries that player's name.
TObjRef<TPlayerSession> TPlayerSessions::FindPlayerSession(std::string_view player) const {
  if (player.empty()) return {};
  // The index narrows the search to the sessions of that name in list
  // order; the name is checked again since it may have changed meanwhile.
  for (const std::string& id : FIndexes->Players.Sessions(PlayerKey(player))) {
    auto session = FList.GetKeyObject(id);
    if (session && SameTextUnicode(session->Player(), player)) return session;
  }
  return {};
}

// Does nothing when the session has no connection, so callers check IsConnected first.
void TPlayerSessions::SendKillMessage(TPlayerSession& session, std::string_view msg) {
  TWsConnectionPtr conn = session.Connection();
  if (!conn) return;
  // Pushed before Finish so that the message is among the texts Finish writes before closing.
  conn->Push(R"({"Command":"Message","Text":)" + JSONQuote(msg) + R"(,"Disconnect":"Yes"})");
  FList.RemoveObject(&session);
  conn->Finish(0);  // writes what is queued, pauses a second, closes
}

// The connection is read before the session leaves the list and closed afterwards.
void TPlayerSessions::Remove(TPlayerSession& session) {
  TWsConnectionPtr conn = session.Connection();
  FList.RemoveObject(&session);
  if (conn) conn->Finish(0);
}

// The caller holds PlayerLock. Seats and registrations are given up only for a named player, and
// only when asked to or when the session is set to unregister on logout.
void TPlayerSessions::LogoutLocked(TPlayerSession& s, bool leaveTables) {
  const std::string player = s.Player();
  if (!player.empty() && (leaveTables || s.UnregOnLogout())) {
    UnseatEverywhere(player);
    UnregisterEverywhere(player, false);
  }
  // The logins tracker, the account and the event log are updated even for an anonymous session.
  FLogins.NewLogout(player);
  AccountLoggedOut(FContext.Accounts, player);
  FContext.Event("Logout", (player.empty() ? "IP " + s.AddressText() : player) +
                               " logged out session " + s.ID() + ", PC " + s.PC());
  if (!player.empty()) Callback(vtCallbackLogout, "Logout", {{"Player", player}});
  // Cleared last, because the steps above read the player name.
  s.ClearLogin();
}

// Nothing is queued unless a queue function exists, callbacks are enabled globally, and the
// setting `which` is on; the record holds Event first, then the fields in the order given.
void TPlayerSessions::Callback(TVarType which, const std::string& event,
                               std::initializer_list<std::pair<const char*, std::string>> fields) {
  if (!FContext.QueueCallback || !FContext.Settings->bValue(vtCallbackEnable) ||
      !FContext.Settings->bValue(which))
    return;
  TPacket record;
  record.Add("Event", event);
  for (const auto& [name, value] : fields) record.Add(name, value);
  FContext.QueueCallback(record);
}

// Iterates over a snapshot of the keys, so a session removed meanwhile is skipped.
int TPlayerSessions::KillInactiveSessions() {
  const auto now = FContext.Now();
  const auto maxDiscon = std::chrono::minutes(FContext.Settings->iValue(vtMaxDisconMinutes));
  const int maxIdle = FContext.Settings->iValue(vtMaxIdleMinutes);
  int killed = 0;
  for (const std::string& id : FList.GetKeys()) {
    try {
      auto session = FList.GetKeyObject(id);
      if (!session) continue;
      TLock guard(session->PlayerLock);
      const bool discon = !session->IsConnected();
      // A session expires when it has been disconnected for at least the setting's minutes; with a
      // 5-minute limit, one disconnected at 12:00 has expired at 12:05.
      const bool expired = discon && now - session->Disconnected() >= maxDiscon;
      // Idle is checked only for sessions that have not expired; a limit of 0 turns it off.
      const bool idle =
          !expired && maxIdle > 0 && now - session->LastAction() >= std::chrono::minutes(maxIdle);
      if (!expired && !idle) continue;
      const std::string player = session->Player();
      // Unlike LogoutLocked, this unseats and unregisters regardless of UnregOnLogout.
      UnseatEverywhere(player);
      UnregisterEverywhere(player, false);
      FLogins.NewLogout(player);
      AccountLoggedOut(FContext.Accounts, player);
      FContext.Event("Connect", "Connection " + id + " expired" + (idle ? " (max idle)" : "") +
                                    " for " +
                                    (player.empty() ? "IP " + session->AddressText() : player) +
                                    ", PC " + session->PC());
      if (!player.empty()) Callback(vtCallbackLogout, "Logout", {{"Player", player}});
      session->ClearLogin();
      // A session that is still connected is told why before it is closed; a disconnected one is
      // simply dropped from the list.
      if (session->IsConnected())
        SendKillMessage(*session, FContext.Text("MessageSessionExpired", session->Language()));
      else
        FList.RemoveObject(session.Get());
      ++killed;
    } catch (const std::exception& e) {
      FContext.Error(std::string("KillInactiveSessions error: ") + e.what());
    }
  }
  return killed;
}

// Logs out and leaves every table under PlayerLock, then releases the lock before the connection
// is pushed to and closed.
void TPlayerSessions::TerminateSession(TPlayerSession& session) {
  {
    TLock guard(session.PlayerLock);
    LogoutLocked(session, true);
  }
  GUISessions().QueueAdd("Del", session.ID());
  if (session.IsConnected())
    SendKillMessage(session, FContext.Text("MessageTerminated", session.Language()));
  else
    FList.RemoveObject(&session);
}

void TPlayerSessions::LogoutAllSessions() {
  for (const std::string& id : FList.GetKeys()) {
    auto session = FList.GetKeyObject(id);
    if (!session) continue;
    TLock guard(session->PlayerLock);
    LogoutLocked(*session);
    if (session->IsConnected())
      SendKillMessage(*session, FContext.Text("MessageTerminated", session->Language()));
    else
      FList.RemoveObject(session.Get());
  }
}

// False when no session has this ID.
bool TPlayerSessions::TerminateSession(const std::string& id) {
  auto session = FList.GetKeyObject(id);
  if (!session) return false;
  TerminateSession(*session);
  return true;
}

// Marks accounts logged out and closes connections without logout events or callbacks, then
// empties the list and resets the logins tracker; the destructor calls it.
void TPlayerSessions::Clear() {
  for (const std::string& id : FList.GetKeys()) {
    auto session = FList.GetKeyObject(id);
    if (!session) continue;
    AccountLoggedOut(FContext.Accounts, session->Player());
    Remove(*session);
  }
  FList.Clear();
  FLogins.Reset();
}

void TPlayerSessions::ProcessPong(TPlayerSession&, const TPacket&, const TWsConnectionPtr&) {
  // Its only effect is the last-action time the dispatcher sets.
}

// Forwarded only when a debug handler is configured, with the admin ID, the info text and this
// session's ID.
void TPlayerSessions::ProcessDebug(TPlayerSession& s, const TPacket& p, const TWsConnectionPtr&) {
  if (FConfig.DebugInfo) FConfig.DebugInfo(p.Value("AdminID"), p.Value("Info"), s.ID());
}

}  // namespace q7
