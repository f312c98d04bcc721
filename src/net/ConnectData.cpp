/*
 * Keeps two lists of connection records, HTTP and WebSocket, each with a per-address count and a
 * reject counter, all under one lock. Add checks the configured limits and lists an accepted
 * record, and Tick stamps activity. KillIdle unlists records idle too long, then asks their
 * connections to close, and RemoveConn unlists a record when its connection ends. Unlist is the
 * single way out of a list, and the FListed flag makes a second removal do nothing.
 */
#include "net/ConnectData.h"

#include <iterator>
#include <utility>
#include <vector>

#include "core/NetText.h"
#include "core/Strings.h"
#include "platform/Clock.h"

namespace q7 {

TConnectRec::TConnectRec(std::weak_ptr<TKillable> connection, std::string ip, std::string proxy,
                         bool isHTTP, bool isAdmin)
    : FConnection(std::move(connection)),
      FIP(std::move(ip)),
      FProxy(std::move(proxy)),
      FIsHTTP(isHTTP),
      FIsAdmin(isAdmin),
      FLastTick(GetTickCount32()) {}

std::string TConnectRec::ID() const {
  TLock guard(FIDLock);
  return FID;
}

TConnectData::TConnectData(TNetSettings settings) : FSettings(std::move(settings)) {}

TConnectAnswer TConnectData::AddHTTP(const TConnectRecPtr& rec) {
  return Add(true, rec, FSettings.Int("MaxHTTPConnections"),
             FSettings.Int("MaxHTTPConnectionsIP"));
}

TConnectAnswer TConnectData::AddTCP(const TConnectRecPtr& rec) {
  return Add(false, rec, FSettings.Int("MaxWSConnections"), FSettings.Int("MaxWSConnectionsIP"));
}

TConnectAnswer TConnectData::Add(bool http, const TConnectRecPtr& rec, int32_t maxTotal,
                                 int32_t maxPerIP) {
  // The whitelist may resolve host names: never under the lock.
  bool exempt = (maxTotal > 0 || maxPerIP > 0) && IsWhitelisted(rec->IP());
  TLock guard(FLock);
  TList& list = ListOf(http);
  TConnectAnswer answer = caAccepted;
  // The total is checked first. With maxPerIP 4 and four records of one address listed, a fifth
  // from that address gets caAddressLimit.
  if (!exempt && maxTotal > 0 && list.Records.size() >= static_cast<size_t>(maxTotal)) {
    answer = caTotalLimit;
  } else if (!exempt && maxPerIP > 0) {
    auto found = list.PerIP.find(rec->IP());
    if (found != list.PerIP.end() && found->second >= maxPerIP) answer = caAddressLimit;
  }
  if (answer != caAccepted) {
    ++list.Rejects;
    return answer;
  }
  // The stamp is renewed at acceptance, so idle time counts from listing, not from when the record
  // was created.
  rec->FLastTick = GetTickCount32();
  // The iterator is kept so Unlist can erase the record in constant time.
  rec->FPlace = list.Records.insert(list.Records.end(), rec);
  rec->FListed = true;
  ++list.PerIP[rec->IP()];
  return caAccepted;
}

bool TConnectData::IsWhitelisted(std::string_view ip) const {
  // The separators ", ", CR and LF all become line breaks, and blank entries are skipped.
  std::string entries = ReplaceAll(FSettings.Text("MaxWhitelist"), ", ", "\n");
  entries = ReplaceAll(entries, "\r", "\n");
  for (const std::string& entry : SplitText(entries, "\n")) {
    std::string_view pattern = Trim(entry);
    if (!pattern.empty() && MatchIP(ip, pattern)) return true;
  }
  return false;
}

void TConnectData::Tick(TConnectRec& rec) {
  if (rec.FListed) rec.FLastTick = GetTickCount32();
}

void TConnectData::SetID(TConnectRec& rec, const std::string& id) {
  TLock guard(rec.FIDLock);
  rec.FID = id;
}

int TConnectData::KillIdleHTTP() {
  return KillIdle(true);
}

int TConnectData::KillIdleTCP() {
  return KillIdle(false);
}

int TConnectData::KillIdle(bool http) {
  int32_t minutes = FSettings.Int("ConnectionSweep");
  if (minutes <= 0) return 0;
  // Minutes become ticks at 60000 per minute: 5 gives 300000.
  const uint32_t limit = static_cast<uint32_t>(minutes) * 60000u;
  std::vector<TConnectRecPtr> killed;
  {
    TLock guard(FLock);
    TList& list = ListOf(http);
    const uint32_t now = GetTickCount32();
    // From the end; erasing the element before `it` leaves `it` valid.
    auto it = list.Records.end();
    while (it != list.Records.begin()) {
      TConnectRecPtr rec = *std::prev(it);
      // Unsigned subtraction keeps the idle time right across a wrap of the 32-bit counter.
      if (now - rec->LastTick() < limit) {
        --it;
        continue;
      }
      rec->FKilled = true;
      Unlist(list, *rec);
      // The records are kept alive in `killed` so that Kill runs after the lock is released.
      killed.push_back(std::move(rec));
    }
  }
  // Killing posts to each connection's own strand; outside the lock anyway.
  for (const auto& rec : killed) {
    if (auto connection = rec->FConnection.lock()) connection->Kill();
  }
  return static_cast<int>(killed.size());
}

void TConnectData::Unlist(TList& list, TConnectRec& rec) {
  if (!rec.FListed) return;
  rec.FListed = false;
  list.Records.erase(rec.FPlace);
  auto count = list.PerIP.find(rec.IP());
  // An address leaves the map when its count reaches zero.
  if (count != list.PerIP.end() && --count->second <= 0) list.PerIP.erase(count);
}

uint32_t TConnectData::ClearHTTPRejects() {
  TLock guard(FLock);
  return std::exchange(FHTTP.Rejects, 0u);
}

uint32_t TConnectData::ClearTCPRejects() {
  TLock guard(FLock);
  return std::exchange(FTCP.Rejects, 0u);
}

void TConnectData::RemoveConn(TConnectRec& rec) {
  // Admin records are never listed, so there is nothing to take out and no lock is taken.
  if (rec.IsAdmin()) return;
  TLock guard(FLock);
  Unlist(ListOf(rec.IsHTTP()), rec);
}

size_t TConnectData::HTTPCount() const {
  TLock guard(FLock);
  return FHTTP.Records.size();
}

size_t TConnectData::TCPCount() const {
  TLock guard(FLock);
  return FTCP.Records.size();
}

}  // namespace q7
