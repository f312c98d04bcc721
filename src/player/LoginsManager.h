#pragma once
// The list of logged-in players every lobby shows. Logins and logouts are
// collected and sent at most once a second by the logins thread
// (LobbyLists.h): a session that has just logged in gets the whole list
// once, afterwards only the changes. The client keeps its own copy and asks
// for the whole list ("Logins") when its count differs from Total, which is
// granted at most once a minute per session.
//
// The manager lives as long as the sessions, so a login reported before the
// thread runs is kept for its first broadcast.
//
// Lock order: FLock, then the session list's lock, then a session's lock.
// Any thread.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "context/ServiceContext.h"
#include "core/Mutex.h"
#include "core/ObjectList.h"
#include "core/Packet.h"
#include "player/PlayerSession.h"

namespace q7 {

class TLoginsManager {
 public:
  using TSessionList = QLObjectList<TPlayerSession>;
  explicit TLoginsManager(const TServiceContext& context);

  void SetWake(std::function<void()> wake);
  // The session's player has logged in: it waits for its first whole list.
  void NewLogin(TPlayerSession& session);
  // `player` has logged out (nothing for "").
  void NewLogout(const std::string& player);
  bool QueueReady() const;
  // Back to an empty list with nothing queued (every session has gone).
  void Reset();
  // Rebuilds the whole list, sends the whole list to the sessions waiting
  // for it and the changes to the others, and empties the queues; all under
  // the lock, so no login slips between the snapshot and the clearing.
  void BroadcastLogins(const TSessionList& sessions);
  // The whole list as last built.
  std::string GetLoginList() const;
  // Sends the session the whole list when it last had it 60 s or more ago
  // (or never); true when sent.
  bool RefreshLogins(TPlayerSession& session);

 private:
  // Player, real name (when shown), location, UTC login time.
  using TLoginRow = std::array<std::string, 4>;
  TLoginRow LoginRow(const TPlayerSession& session) const;
  void Wake();

  const TServiceContext& FContext;
  mutable TSharedMutex FLock;
  std::function<void()> FWake GUARDED_BY(FLock);
  std::vector<TLoginRow> FLoginQueue GUARDED_BY(FLock);
  std::vector<std::string> FLogoutQueue GUARDED_BY(FLock);
  std::string FLogAllPacket GUARDED_BY(FLock);
  int32_t FInOutTotal GUARDED_BY(FLock) = 0;
};

}  // namespace q7
