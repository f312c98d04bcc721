/*
 * Runs every admin console connection: a session is created per websocket, each incoming JSON
 * packet goes either to the login handlers or, for a logged-in session whose packet carries its
 * own SessionID, to the command table entry of that name, and the session is dropped on
 * disconnect. Code that visits many sessions works on the reference copy from OpenAll, so the list
 * lock is not held while sessions are touched. Timed helpers send idle notices and pings,
 * KillDuplicates evicts older sessions of the same user, and the creator tests let an object's
 * creator act without the profile right.
 */
#include "admin/AdminSessions.h"

#include "accounts/AccountsManager.h"
#include "admin/AdminCommands.h"
#include "cards/Generator.h"
#include "core/GUIUpdate.h"
#include "core/Json.h"
#include "core/NetText.h"
#include "core/Strings.h"
#include "language/LanguageAdmin.h"
#include "panel/StatusRecord.h"
#include "platform/Clock.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Commands longer than this are not ours; the log keeps only their start.
constexpr size_t kMaxCommandName = 64;

bool IsLoginCommand(std::string_view command) {
  return SameText(command, "AdminLoginRequest") || SameText(command, "AdminLogin") ||
         SameText(command, "AdminReconnect");
}

}  // namespace

// FAdminData and FEMailLists read FConfig.DataFolder, which relies on FConfig being declared
// before them, since members initialize in declaration order.
TAdminSessions::TAdminSessions(const TServiceContext& context, TAdminConfig config)
    : FContext(context),
      FConfig(std::move(config)),
      FAdminData(AdminDataSchema(), FConfig.DataFolder),
      FEMailLists(FConfig.DataFolder),
      FStatus(std::make_unique<TServerStatus>()) {
  // Without a language service FLanguageAdmin stays null.
  if (!FContext.Languages) return;
  TLanguageAdminWiring wiring;
  wiring.Setting = FContext.Readers().Setting;
  wiring.ServerRunning = [run = FContext.Run] { return run->Running(); };
  // Plain concatenation, so DataFolder must end with a separator: "/srv/data/" gives
  // "/srv/data/Export".
  wiring.ExportFolder = FConfig.DataFolder + "Export";
  wiring.Broadcast = [this](const std::string& keys, const std::string& values, int language) {
    BroadcastLanguageUpdate(keys, values, language);
  };
  FLanguageAdmin = std::make_unique<TLanguageAdmin>(*FContext.Languages, std::move(wiring));
}

TAdminSessions::~TAdminSessions() {
  // The destructor body runs before any member is destroyed, so the sessions go while FStatus, the
  // databases and the language admin still exist.
  FList.Clear();
}

void TAdminSessions::Connected(const TWsConnectionPtr& conn) {
  const std::string id = FContext.Run->NextAdminID();
  auto session = std::make_unique<TAdminSession>(id, conn, FContext.Generator->RandomHex(10),
                                                 FContext.Now());
  // When the list refuses the ID, the connection is closed and no session exists for it, so its
  // messages are then ignored by Message.
  if (!FList.AddKeyObject(id, session)) {
    conn->Close();
    return;
  }
  // Message and Disconnected find the session only through this ID.
  conn->SetSessionID(id);
  GUIAdminSessions().QueueAdd("Add", id);
  FContext.Event("Admin", "Admin connection " + id + " accepted from IP " +
                              IPWithProxy(conn->ClientIP(), conn->ProxyIP()));
}

void TAdminSessions::Message(const TWsConnectionPtr& conn, const std::string& text) {
  TObjRef<TAdminSession> session = FList.GetKeyObject(conn->SessionID());
  if (!session) return;
  ProcessPacket(*session, JSONObjectParse(text));
}

void TAdminSessions::Disconnected(const TWsConnectionPtr& conn) {
  const std::string id = conn->SessionID();
  std::string user = "?", ip = conn->ClientIP();
  // The user name is read before RemoveKey; "?" marks a session that never logged in.
  if (TObjRef<TAdminSession> session = FList.GetKeyObject(id)) {
    const std::string name = session->UserName();
    if (!name.empty()) user = name;
  }
  FList.RemoveKey(id);
  GUIAdminSessions().QueueAdd("Del", id);
  FContext.Event("Admin", user + " disconnects/logged out session " + id + " from IP " + ip);
}

void TAdminSessions::ProcessPacket(TAdminSession& session, const TPacket& packet) {
  const std::string command = packet.Value("Command");
  // Login commands skip the user and SessionID checks, since the session has no user yet, and they
  // reset the idle clock.
  if (IsLoginCommand(command)) {
    session.Touch(FContext.Now());
    if (SameText(command, "AdminLoginRequest")) LoginRequest(session, packet);
    else if (SameText(command, "AdminLogin")) Login(session, packet);
    else ReconnectSession(session, packet);
    GUIAdminSessions().QueueAdd("Ref", session.ID());
    return;
  }
  const std::string user = session.UserName();
  // Not logged in (or evicted), or a packet meant for another session:
  // ignored without a word.
  if (user.empty() || packet.Value("SessionID") != session.ID()) return;
  const TAdminCommandTable& table = AdminCommandTable();
  // Names longer than kMaxCommandName are not looked up at all.
  const auto found = command.size() <= kMaxCommandName ? table.find(command) : table.end();
  if (found == table.end()) {
    FContext.Error(user + " (" + session.ID() + ") unknown command: " +
                   command.substr(0, kMaxCommandName));
    return;
  }
  // found->first is the table's spelling of the command, not the client's.
  FContext.Event("Admin", found->first + " from " + session.ID() + " (" + user + ")");
  session.Touch(FContext.Now());
  TAdminCall call{*this, session, packet};
  // Only exceptions derived from std::exception are caught and reported.
  try {
    found->second(call);
  } catch (const std::exception& e) {
    // A fault in one command must not end the console's connection.
    FContext.Error(std::string("AdminExecute error: ") + e.what());
    session.AdminMessage(std::string("Error: ") + e.what());
  }
  // The GUI refresh follows executed commands only; ignored or unknown ones return before it.
  GUIAdminSessions().QueueAdd("Ref", session.ID());
}

// The list is locked only while references are collected, null entries skipped; callers then walk
// the copy while sessions may be added or removed.
std::vector<TObjRef<TAdminSession>> TAdminSessions::OpenAll() const {
  std::vector<TObjRef<TAdminSession>> sessions;
  auto view = FList.LockList();
  sessions.reserve(view.Count());
  for (int i = 0; i < view.Count(); ++i) {
    TObjRef<TAdminSession> session = view.Open(i);
    if (session) sessions.push_back(std::move(session));
  }
  return sessions;
}

void TAdminSessions::ForEachLoggedIn(const std::function<void(TAdminSession&)>& visit) const {
  // The count check avoids building the copy when no console is connected.
  if (FList.Count() == 0) return;
  for (const TObjRef<TAdminSession>& session : OpenAll()) {
    if (session->LoggedIn()) visit(*session);
  }
}

// The other connections stay open: they get AdminLogout and then LogOut, so their later commands
// are ignored. The new session is skipped by address and names are compared exactly.
void TAdminSessions::KillDuplicates(const TAdminSession& session) {
  const std::string name = session.UserName();
  if (name.empty()) return;
  TPacket packet;
  packet.AddQuoted("Command", "AdminLogout");
  packet.AddQuoted("Message", "Your session has been terminated. Another user with this ID (" +
                                  name + ") has logged in from another location.");
  for (const TObjRef<TAdminSession>& other : OpenAll()) {
    if (other.Get() == &session || other->UserName() != name) continue;
    other->SendPacket(packet);
    other->LogOut();
    GUIAdminSessions().QueueAdd("Ref", other->ID());
  }
}

void TAdminSessions::CheckAdminIdle() {
  // Zero or negative disables the check.
  const int minutes = FContext.Settings->iValue(vtAdminTimeout);
  if (minutes <= 0 || FList.Count() == 0) return;
  // With 30 minutes, any session whose last action is older than now minus 30 minutes gets the
  // notice, logged in or not.
  const TAdminClock limit = FContext.Now() - std::chrono::minutes(minutes);
  TPacket packet;
  packet.AddQuoted("Command", "AdminLogout");
  packet.AddQuoted("Message", "Session exceeded idle timeout limit");
  const std::string json = JSONObject(packet);
  for (const TObjRef<TAdminSession>& session : OpenAll()) {
    // Only the notice is sent; the session is neither logged out nor closed here.
    if (session->LastAction() < limit) session->SendJSON(json);
  }
}

// A console that hears nothing for 20 s gets a ping, so proxies keep the
// connection and the console knows the server is there.
void TAdminSessions::PingQuiet() {
  if (FList.Count() == 0) return;
  // Unsigned subtraction stays right across the 32-bit tick wrap: now 100 and last 4294967000 give
  // 396 ms.
  const uint32_t now = GetTickCount32();
  for (const TObjRef<TAdminSession>& session : OpenAll()) {
    const uint32_t last = session->Connection()->LastSendTick();
    if (now - last > 20000) session->SendJSON(R"({"Command":"Ping"})");
  }
}

TServerStatus TAdminSessions::LastStatus() const {
  TLock lock(FStatusLock);
  // Copied under FStatusLock, so the caller gets one consistent snapshot.
  return *FStatus;
}

bool TAdminSessions::CanReadCreator(const TAdminSession& session, std::string_view creator,
                                    std::string_view nonCreatorKey) {
  // A creator equal to the session's user name is allowed without the right; anyone else needs the
  // read right of nonCreatorKey.
  return creator == session.UserName() || session.AdminRead(nonCreatorKey);
}

bool TAdminSessions::CanWriteCreator(const TAdminSession& session, std::string_view creator,
                                     std::string_view nonCreatorKey) {
  // The same rule with the write right.
  return creator == session.UserName() || session.AdminWrite(nonCreatorKey);
}

}  // namespace q7
