/*
 * Keeps the state shared by one listener set's connections: a registry of live connections, held
 * as weak references in a list where each connection stores its own position, plus the
 * language-text fallback. Connections are added when they start and removed when they end. KillAll
 * and WaitEmpty together give Stop its close-then-wait sequence, because the removal that empties
 * the list wakes the waiter. Kill and Name are called outside the registry lock, on strong
 * references taken under it.
 */
#include "net/NetContext.h"

#include <exception>
#include <utility>

namespace q7 {

// Uses its own lock, apart from the registry's, so a rename never waits on the registry.
std::string TNetConnection::Name() const {
  TLock guard(FNameLock);
  return FName;
}

void TNetConnection::SetName(std::string name) {
  TLock guard(FNameLock);
  FName = std::move(name);
}

void TConnectionRegistry::Add(const std::shared_ptr<TNetConnection>& connection) {
  TLock guard(FLock);
  // The stored list position lets Remove erase in constant time; list positions stay valid while
  // other entries are inserted and erased.
  connection->FPlace = FLive.insert(FLive.end(), connection);
  connection->FRegistered = true;
}

void TConnectionRegistry::Remove(TNetConnection& connection) {
  TLock guard(FLock);
  // Removing twice, or removing a connection that was never added, does nothing.
  if (!connection.FRegistered) return;
  connection.FRegistered = false;
  FLive.erase(connection.FPlace);
  // Wakes WaitEmpty only on the removal that leaves the list empty.
  if (FLive.empty()) FEmpty.NotifyAll();
}

void TConnectionRegistry::KillAll() {
  std::vector<std::shared_ptr<TNetConnection>> live;
  {
    TLock guard(FLock);
    for (const auto& weak : FLive) {
      // Entries whose connection is already gone are skipped; the strong references keep the rest
      // alive while Kill runs outside the lock.
      if (auto connection = weak.lock()) live.push_back(std::move(connection));
    }
  }
  for (const auto& connection : live) connection->Kill();
}

bool TConnectionRegistry::WaitEmpty(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  TLock guard(FLock);
  while (!FLive.empty())
    if (!FEmpty.WaitUntil(guard, deadline)) return FLive.empty();
  return true;
}

size_t TConnectionRegistry::Count() const {
  TLock guard(FLock);
  return FLive.size();
}

std::vector<std::string> TConnectionRegistry::Names() const {
  std::vector<std::shared_ptr<TNetConnection>> live;
  {
    TLock guard(FLock);
    for (const auto& weak : FLive) {
      if (auto connection = weak.lock()) live.push_back(std::move(connection));
    }
  }
  std::vector<std::string> names;
  names.reserve(live.size());
  for (const auto& connection : live) names.push_back(connection->Name());
  return names;
}

TNetContext::TNetContext(TNetSettings settings, TLanguageLookup language, TServerRun& state,
                         THttpHandlers handlers, std::shared_ptr<TPlayerGateway> players,
                         std::shared_ptr<TAdminGateway> admin, TNetTimings timings)
    : Settings(settings),
      Language(std::move(language)),
      State(state),
      Players(std::move(players)),
      Admin(std::move(admin)),
      Timings(timings),
      Connections(settings),
      Router(settings, std::move(handlers), state),
      Bodies(kMaxBodiesInFlight) {}

std::string TNetContext::Text(std::string_view key, int language) const {
  if (Language) {
    try {
      // A lookup that throws or returns "" falls back to the built-in text, and DefaultNetText
      // gives "" for keys it does not know.
      std::string text = Language(key, language);
      if (!text.empty()) return text;
    } catch (const std::exception&) {
    }
  }
  return DefaultNetText(key);
}

std::string TNetContext::RefusalText(std::string_view key) const {
  return Text(key, Settings.Bool("Language1") ? 1 : 0);
}

std::string DefaultNetText(std::string_view key) {
  if (key == "ConnectHTTPMax") return "Exceeded Max HTTP Connections";
  if (key == "ConnectHTTPMaxIP") return "Exceeded Max HTTP Connections per IP";
  if (key == "MessageSessionExpired") {
    return "Session expired. Refresh your browser page and login again.";
  }
  return {};
}

}  // namespace q7
