/*
 * Collects logins and logouts from any thread into two queues; when the logins thread calls
 * BroadcastLogins, it rebuilds the whole "Logins" packet from the session list and sends each
 * session either that packet or a change packet. A session's LogStage drives the choice. NewLogin
 * sets it to 1, the next broadcast sends the whole list and moves it to 2, and later broadcasts
 * send stage-2 sessions only the changes. FInOutTotal is a running count moved by each queued
 * login and logout, and Reset zeroes it along with the queues.
 */
#include "player/LoginsManager.h"

#include <array>
#include <utility>

#include "core/DateTime.h"
#include "core/Json.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr auto kRefreshInterval = std::chrono::seconds(60);

// The four arrays Player, RealName, Location and Login, filled row by row.
struct TLoginArrays {
  std::array<std::string, 4> Items;
  void Add(const std::array<std::string, 4>& row) {
    for (size_t i = 0; i < Items.size(); ++i) {
      // JSONQuoteTo always writes at least a pair of quotes, so a non-empty item means a row is
      // already there and needs a comma first.
      if (!Items[i].empty()) Items[i] += ',';
      JSONQuoteTo(Items[i], row[i]);
    }
  }
  void AddTo(TPacket& packet) const {
    static constexpr const char* kNames[] = {"Player", "RealName", "Location", "Login"};
    for (size_t i = 0; i < Items.size(); ++i) packet.Add(kNames[i], "[" + Items[i] + "]");
  }
};

}  // namespace

TLoginsManager::TLoginsManager(const TServiceContext& context) : FContext(context) {
  Reset();
}

void TLoginsManager::Reset() {
  TPacket empty;
  empty.AddQuoted("Command", "Logins").AddQuoted("Clear", "Yes").Add("Total", 0);
  TWriteLock lock(FLock);
  FLogAllPacket = JSONObject(empty);
  FLoginQueue.clear();
  FLogoutQueue.clear();
  FInOutTotal = 0;
}

void TLoginsManager::SetWake(std::function<void()> wake) {
  TWriteLock lock(FLock);
  FWake = std::move(wake);
}

void TLoginsManager::Wake() {
  std::function<void()> wake;
  {
    TReadLock lock(FLock);
    // The hook is copied and then called after the read lock is released, so it runs with no lock
    // of the manager held.
    wake = FWake;
  }
  if (wake) wake();
}

TLoginsManager::TLoginRow TLoginsManager::LoginRow(const TPlayerSession& s) const {
  const bool realNames = FContext.Settings->bValue(vtClientRealNames);
  return {s.Player(), realNames ? s.RealName() : std::string(), s.Location(),
          DateTimeToText(19, ToUTC(s.LoggedIn()))};
}

void TLoginsManager::NewLogin(TPlayerSession& session) {
  // The row is read from the session before FLock is taken. The stage is set under FLock, so a
  // broadcast sees the stage change and the queued row together.
  TLoginRow row = LoginRow(session);
  {
    TWriteLock lock(FLock);
    session.SetLogStage(1);
    FLoginQueue.push_back(std::move(row));
  }
  Wake();
}

void TLoginsManager::NewLogout(const std::string& player) {
  if (player.empty()) return;
  {
    TWriteLock lock(FLock);
    FLogoutQueue.push_back(player);
  }
  Wake();
}

bool TLoginsManager::QueueReady() const {
  TReadLock lock(FLock);
  return !FLoginQueue.empty() || !FLogoutQueue.empty();
}

std::string TLoginsManager::GetLoginList() const {
  TReadLock lock(FLock);
  return FLogAllPacket;
}

void TLoginsManager::BroadcastLogins(const TSessionList& sessions) {
  TWriteLock lock(FLock);
  auto view = sessions.LockList();
  TLoginArrays all;
  int total = 0;
  for (int i = 0; i < view.Count(); ++i) {
    const TPlayerSession& s = *view.Object(i);
    // Sessions still at stage 0, or with no player, are left out of the whole list.
    if (s.LogStage() <= 0 || !s.IsLoggedIn()) continue;
    all.Add(LoginRow(s));
    ++total;
  }
  TPacket full;
  full.AddQuoted("Command", "Logins").AddQuoted("Clear", "Yes").Add("Total", total);
  all.AddTo(full);
  FLogAllPacket = JSONObject(full);

  std::string removed;
  for (const std::string& name : FLogoutQueue) {
    if (!removed.empty()) removed += ',';
    JSONQuoteTo(removed, name);
    // Total moves by one per queued logout and login; for example, 5 with one logout and two
    // logins becomes 6.
    --FInOutTotal;
  }
  TLoginArrays added;
  for (const TLoginRow& row : FLoginQueue) {
    added.Add(row);
    ++FInOutTotal;
  }
  TPacket change;
  change.AddQuoted("Command", "Logins").Add("Remove", "[" + removed + "]");
  change.Add("Total", FInOutTotal);
  added.AddTo(change);
  const std::string changeText = JSONObject(change);

  const auto now = FContext.Now();
  for (int i = 0; i < view.Count(); ++i) {
    TPlayerSession& s = *view.Object(i);
    const int32_t stage = s.LogStage();
    // A stage-1 session gets the whole list, which already holds its own row. Its refresh time is
    // set, so a "Logins" request within the next 60 s is not granted. Sessions at any other stage
    // get nothing.
    if (stage == 1) {
      s.SetLoginsRefresh(now);
      s.SendString(FLogAllPacket);
      s.SetLogStage(2);
    } else if (stage == 2) {
      s.SendString(changeText);
    }
  }
  FLoginQueue.clear();
  FLogoutQueue.clear();
}

bool TLoginsManager::RefreshLogins(TPlayerSession& session) {
  const auto now = FContext.Now();
  const auto last = session.LoginsRefresh();
  // A default time point means the session never had the list. For example, with the last refresh
  // at 100 s and now at 130 s, 30 s is under 60 s, so nothing is sent.
  if (last != TTimePoint{} && now - last < kRefreshInterval) return false;
  session.SetLoginsRefresh(now);
  session.SendString(GetLoginList());
  return true;
}

}  // namespace q7
