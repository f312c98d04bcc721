#pragma once
// What every connection of one TListeners shares: the settings, the hooks,
// the connection table, the router and the registry of live connections.
// Private to src/net.
//
// Lock order: TConnectionRegistry::FLock is a leaf (Kill only posts).
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/Mutex.h"
#include "net/AdminGateway.h"
#include "net/BodyBudget.h"
#include "net/ConnectData.h"
#include "net/HttpRouter.h"
#include "net/NetHooks.h"
#include "net/NetSettings.h"
#include "net/PlayerGateway.h"

namespace q7 {

// A live HTTP or WebSocket connection: a name for the diagnostic report (the
// thread-like names "HTTP (...)", "WebSocket Player (...)") and a way to close
// it from any thread.
class TNetConnection : public TKillable {
 public:
  // Any thread.
  std::string Name() const;
  void SetName(std::string name);

 private:
  friend class TConnectionRegistry;
  mutable TMutex FNameLock;
  std::string FName GUARDED_BY(FNameLock);
  std::list<std::weak_ptr<TNetConnection>>::iterator FPlace;  // guarded by the registry
  bool FRegistered = false;                                   // guarded by the registry
};

class TConnectionRegistry {
 public:
  // Any thread.
  void Add(const std::shared_ptr<TNetConnection>& connection);
  void Remove(TNetConnection& connection);
  void KillAll();
  // Waits until no connection is left or `timeout` passed; true when empty.
  bool WaitEmpty(std::chrono::milliseconds timeout);
  size_t Count() const;
  std::vector<std::string> Names() const;

 private:
  mutable TMutex FLock;
  TCondition FEmpty;
  std::list<std::weak_ptr<TNetConnection>> FLive GUARDED_BY(FLock);
};

struct TNetContext {
  TNetContext(TNetSettings settings, TLanguageLookup language, TServerRun& state,
              THttpHandlers handlers, std::shared_ptr<TPlayerGateway> players,
              std::shared_ptr<TAdminGateway> admin, TNetTimings timings);

  // A language text; language 1 when `Language1` is on, else 0.
  std::string RefusalText(std::string_view key) const;
  // A language text in `language`; the built-in default when none is registered.
  std::string Text(std::string_view key, int language) const;

  const TNetSettings Settings;
  const TLanguageLookup Language;
  TServerRun& State;
  const std::shared_ptr<TPlayerGateway> Players;
  const std::shared_ptr<TAdminGateway> Admin;
  const TNetTimings Timings;
  TConnectData Connections;
  THttpRouter Router;
  TConnectionRegistry Registry;
  // The request bodies being read, as one total (HttpMessage.h).
  TBodyBudget Bodies;
};

}  // namespace q7
