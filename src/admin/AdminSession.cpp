/*
 * Implements one admin console session: who is logged in on it, with what rights, which lists it
 * follows, its grid layouts, open views and pending download. Every mutable field is read or
 * written under FLock, a reader/writer lock, and accessors return copies so callers never hold it.
 * ListUpdate and InitList first take the list's own mutex and only then FLock (through ListOk or
 * directly), which is the lock order the header sets. All output is handed to the connection's
 * Push, so no method here writes to the socket.
 */
#include "admin/AdminSession.h"

#include <utility>

#include "core/Json.h"
#include "core/Strings.h"

namespace q7 {

// FLastAction starts at creation, so an idle check counts from connect even when no login follows;
// FLoggedIn keeps its epoch default until LogIn.
TAdminSession::TAdminSession(std::string id, TWsConnectionPtr connection, std::string reconKey,
                             TAdminClock now)
    : FID(std::move(id)),
      FConnection(std::move(connection)),
      FReconKey(std::move(reconKey)),
      FCreated(now),
      FLastAction(now) {}

// A copy under the read lock, because LogIn, Reconnect or LogOut may change the name on another
// thread; an empty name is what LoggedIn and the command dispatcher read as not logged in.
std::string TAdminSession::UserName() const {
  TReadLock lock(FLock);
  return FUserName;
}

TAdminClock TAdminSession::LoggedInAt() const {
  TReadLock lock(FLock);
  return FLoggedIn;
}

TAdminClock TAdminSession::LastAction() const {
  TReadLock lock(FLock);
  return FLastAction;
}

void TAdminSession::Touch(TAdminClock now) {
  TWriteLock lock(FLock);
  FLastAction = now;
}

// FListOk is left as it is, so a fresh login still has to load each list through InitList before
// ListUpdate sends anything for it.
void TAdminSession::LogIn(std::string userName, bool administrator, TProfileRights rights,
                          TAdminClock now) {
  TWriteLock lock(FLock);
  FUserName = std::move(userName);
  FAdministrator = administrator;
  FRights = std::move(rights);
  FLoggedIn = now;
}

void TAdminSession::Reconnect(std::string userName, bool administrator, TProfileRights rights) {
  TWriteLock lock(FLock);
  FUserName = std::move(userName);
  FAdministrator = administrator;
  FRights = std::move(rights);
  // Every list counts as loaded, so updates flow at once to a console that kept its lists across
  // the reconnect.
  FListOk.fill(true);
}

// Only identity and rights are reset; list flags, layouts, views and the pending download stay as
// they were.
void TAdminSession::LogOut() {
  TWriteLock lock(FLock);
  FUserName.clear();
  FAdministrator = false;
  FRights = TProfileRights();
}

bool TAdminSession::AdminRead(std::string_view key) const {
  TReadLock lock(FLock);
  // The administrator flag short-circuits, so FRights is not consulted for the Administrator.
  return FAdministrator || FRights.CanRead(key);
}

bool TAdminSession::AdminWrite(std::string_view key) const {
  TReadLock lock(FLock);
  return FAdministrator || FRights.CanWrite(key);
}

void TAdminSession::SendPacket(const TPacket& packet) {
  if (packet.Empty()) return;
  FConnection->Push(JSONObject(packet));
}

void TAdminSession::SendJSON(std::string json) {
  FConnection->Push(std::move(json));
}

// CRLF counts as one break, a lone CR or LF as one each, and the loop runs while start <= size so
// a trailing break yields a final empty line and an empty message yields one empty line. Trace
// "a\r\nb\n": "a" ends at 1, CRLF moves start to 3; "b" ends at 4, start 5; 5 <= 5 gives "" and
// stops, so the lines are "a", "b", "".
void TAdminSession::AdminMessage(std::string_view message) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= message.size()) {
    size_t end = message.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = message.size();
    lines.emplace_back(message.substr(start, end - start));
    if (end < message.size() && message[end] == '\r' && end + 1 < message.size() &&
        message[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  AdminMessage(lines);
}

void TAdminSession::AdminMessage(const std::vector<std::string>& lines) {
  TPacket packet;
  packet.AddQuoted("Command", "AdminMessage");
  packet.Add("Message", JSONArray(lines, true));
  SendPacket(packet);
}

void TAdminSession::QueueClear() {
  FConnection->ClearQueue();
}

void TAdminSession::ListUpdate(TAdminList list, const std::string& json,
                               const std::function<bool(const TAdminSession&)>& allowed) {
  // Holding the list mutex means an InitList running for this list finishes and sets its flag
  // before the check, so this update either reached the console inside the full list or follows
  // it.
  TLock gate(FListLocks[list]);
  if (!ListOk(list)) return;
  // The allowed test runs while the gate lock is still held.
  if (allowed && !allowed(*this)) return;
  FConnection->Push(json);
}

void TAdminSession::InitList(TAdminList list, const std::function<bool()>& send) {
  // send runs under the list mutex, so every ListUpdate for this list waits until the full list
  // has gone out; a false from send leaves the flag unset and later updates are dropped.
  TLock gate(FListLocks[list]);
  if (!send()) return;
  TWriteLock lock(FLock);
  FListOk[list] = true;
}

bool TAdminSession::ListOk(TAdminList list) const {
  TReadLock lock(FLock);
  return FListOk[list];
}

TGridLayout TAdminSession::Layout(TAdminGrid grid) const {
  TReadLock lock(FLock);
  return FLayouts[grid];
}

void TAdminSession::SetLayout(TAdminGrid grid, TGridLayout layout) {
  TWriteLock lock(FLock);
  FLayouts[grid] = std::move(layout);
}

std::string TAdminSession::RingView() const {
  TReadLock lock(FLock);
  return FRingView;
}

void TAdminSession::SetRingView(std::string table) {
  TWriteLock lock(FLock);
  FRingView = std::move(table);
}

std::string TAdminSession::TrnyView() const {
  TReadLock lock(FLock);
  return FTrnyView;
}

void TAdminSession::SetTrnyView(std::string table) {
  TWriteLock lock(FLock);
  FTrnyView = std::move(table);
}

std::string TAdminSession::Download() const {
  TReadLock lock(FLock);
  return FDownload;
}

void TAdminSession::SetDownload(std::string download) {
  TWriteLock lock(FLock);
  FDownload = std::move(download);
}

// FDownload holds "key=path" and the key is the text before the first "="; with FDownload
// "0a1b=/data/x.db", key "0a1b" gives "/data/x.db" and any other key gives "". An empty key never
// matches.
std::string TAdminSession::DownloadPath(std::string_view key) const {
  TReadLock lock(FLock);
  const size_t eq = FDownload.find('=');
  if (key.empty() || eq == std::string::npos || std::string_view(FDownload).substr(0, eq) != key)
    return {};
  return FDownload.substr(eq + 1);
}

}  // namespace q7
