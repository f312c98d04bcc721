#pragma once
// The connection table: counts the open HTTP and WebSocket connections of the
// player listeners, refuses new ones beyond the configured totals and
// per-address limits (`MaxHTTPConnections`, `MaxHTTPConnectionsIP`,
// `MaxWSConnections`, `MaxWSConnectionsIP`, 0 = no limit; addresses matching
// `MaxWhitelist` are exempt), closes connections idle for `ConnectionSweep`
// minutes, and counts refusals for the event log. Admin console connections
// get a record that is never listed, counted or swept.
//
// Lock order: FLock is a leaf. Settings (and the whitelist's host-name
// look-ups) are read before taking it; a killed connection's socket is closed
// by posting to its own strand, never inline.
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Mutex.h"
#include "net/NetSettings.h"

namespace q7 {

// What the sweep closes. Any thread; must not block.
class TKillable {
 public:
  virtual ~TKillable() = default;
  virtual void Kill() = 0;
};

class TConnectData;

// One accepted connection. Created by its connection, which keeps it for its
// life; the table holds the listed ones too.
class TConnectRec {
 public:
  TConnectRec(std::weak_ptr<TKillable> connection, std::string ip, std::string proxy, bool isHTTP,
              bool isAdmin);

  const std::string& IP() const { return FIP; }
  const std::string& Proxy() const { return FProxy; }
  bool IsHTTP() const { return FIsHTTP; }
  bool IsAdmin() const { return FIsAdmin; }
  // Any thread.
  uint32_t LastTick() const { return FLastTick.load(); }
  bool Killed() const { return FKilled.load(); }
  std::string ID() const;

 private:
  friend class TConnectData;

  const std::weak_ptr<TKillable> FConnection;
  const std::string FIP;
  const std::string FProxy;
  const bool FIsHTTP;
  const bool FIsAdmin;
  std::atomic<uint32_t> FLastTick;
  std::atomic<bool> FKilled{false};
  mutable TMutex FIDLock;
  std::string FID GUARDED_BY(FIDLock);
  // Changed under the table's FLock; read without it by Tick, which every
  // write to every connection calls: a stale answer stamps a record that
  // has just left its list, which nothing reads again.
  std::atomic<bool> FListed{false};
  std::list<std::shared_ptr<TConnectRec>>::iterator FPlace;  // guarded by the table's FLock
};

using TConnectRecPtr = std::shared_ptr<TConnectRec>;

// Answers of AddHTTP and AddTCP.
enum TConnectAnswer { caAccepted = 0, caTotalLimit = 1, caAddressLimit = 2 };

class TConnectData {
 public:
  explicit TConnectData(TNetSettings settings);
  TConnectData(const TConnectData&) = delete;
  TConnectData& operator=(const TConnectData&) = delete;

  // Limit check and, when accepted, the record joins its list (stamped now).
  // A refusal adds one to the matching reject counter. Any thread.
  TConnectAnswer AddHTTP(const TConnectRecPtr& rec);
  TConnectAnswer AddTCP(const TConnectRecPtr& rec);
  // True when `ip` matches one entry of `MaxWhitelist` (entries separated by
  // ", " or line breaks; "*" groups and host names allowed). Any thread.
  bool IsWhitelisted(std::string_view ip) const;
  // Activity: LastTick := now when the record is listed. Any thread.
  void Tick(TConnectRec& rec);
  // Sets the session ID of the record. Any thread.
  void SetID(TConnectRec& rec, const std::string& id);
  // The idle sweep: every listed record idle for `ConnectionSweep` minutes
  // or more leaves its list, is marked killed and its connection closed.
  // Returns how many. Nothing happens with `ConnectionSweep` 0. Any thread.
  int KillIdleHTTP();
  int KillIdleTCP();
  // The refusals since the last call; the counter restarts at 0.
  uint32_t ClearHTTPRejects();
  uint32_t ClearTCPRejects();
  // Takes the record out of its list (its connection has ended); a killed or
  // admin record is not listed. Any thread.
  void RemoveConn(TConnectRec& rec);

  size_t HTTPCount() const;
  size_t TCPCount() const;

 private:
  struct TList {
    std::list<TConnectRecPtr> Records;
    std::unordered_map<std::string, int> PerIP;
    uint32_t Rejects = 0;
  };

  TConnectAnswer Add(bool http, const TConnectRecPtr& rec, int32_t maxTotal, int32_t maxPerIP);
  int KillIdle(bool http);
  TList& ListOf(bool http) REQUIRES(FLock) { return http ? FHTTP : FTCP; }
  void Unlist(TList& list, TConnectRec& rec) REQUIRES(FLock);

  const TNetSettings FSettings;
  mutable TMutex FLock;
  TList FHTTP GUARDED_BY(FLock);
  TList FTCP GUARDED_BY(FLock);
};

}  // namespace q7
