#include "player/LobbyLists.h"

#include <array>
#include <chrono>

#include "core/ThreadGuard.h"
#include "platform/Clock.h"
#include "platform/ThreadName.h"
#include "player/LobbyPackets.h"
#include "player/PlayerSessions.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// A list reaches the browsers at most this often.
constexpr uint32_t kListInterval = 1000;

// Milliseconds until `mark` + the interval has passed at `tick`; 0 when it has.
int64_t Remaining(bool sent, uint32_t mark, uint32_t tick) {
  if (!sent) return 0;
  const uint32_t since = tick - mark;
  return since > kListInterval ? 0 : int64_t{kListInterval} + 1 - since;
}

}  // namespace

void TLobbyLists::TWorker::Notify() {
  TLock lock(Lock);
  Woken = true;
  Wake.NotifyOne();
}

TLobbyLists::TLobbyLists(TPlayerSessions& sessions) : FSessions(sessions) {}

TLobbyLists::~TLobbyLists() {
  Stop();
}

void TLobbyLists::Start() {
  Stop();
  // The hooks first: a change queued while a thread starts still wakes it.
  FSessions.GameList().SetWake([this] { FGameList.Notify(); });
  FSessions.Logins().SetWake([this] { FLogins.Notify(); });
  for (TWorker* worker : {&FGameList, &FLogins}) {
    {
      TLock lock(worker->Lock);
      worker->Stop = false;
      worker->Woken = true;  // a first pass sends what waited for the thread
    }
    worker->Thread = std::thread([this, worker] { Run(*worker); });
  }
}

void TLobbyLists::Stop() {
  FSessions.GameList().SetWake(nullptr);
  FSessions.Logins().SetWake(nullptr);
  for (TWorker* worker : {&FGameList, &FLogins}) {
    if (!worker->Thread.joinable()) continue;
    {
      TLock lock(worker->Lock);
      worker->Stop = true;
      worker->Wake.NotifyOne();
    }
    worker->Thread.join();
  }
}

void TLobbyLists::Run(TWorker& worker) {
  SetThreadName(worker.Name);
  for (;;) {
    int64_t wait = -1;
    GuardedPass(worker.Name, [&] { wait = (this->*worker.Pass)(GetTickCount32()); });
    TLock lock(worker.Lock);
    if (worker.Stop) return;
    if (!worker.Woken) {
      if (wait < 0)
        worker.Wake.Wait(lock);
      else
        worker.Wake.WaitUntil(lock,
                              std::chrono::steady_clock::now() + std::chrono::milliseconds(wait));
    }
    worker.Woken = false;
    if (worker.Stop) return;
  }
}

int64_t TLobbyLists::GameListPass(uint32_t tick) {
  TGameListManager& list = FSessions.GameList();
  if (!list.GetRefreshRingGameList() && !list.RingGamesQueued()) return -1;
  if (const int64_t wait = Remaining(FRingSent, FRingMark, tick); wait > 0) return wait;
  bool refresh = false;
  std::vector<std::string> games;
  if (!list.TakeRingWork(refresh, games)) return -1;
  BroadcastRingGameLobby(games);
  FRingSent = true;
  FRingMark = tick;
  return -1;
}

int64_t TLobbyLists::LoginsPass(uint32_t tick) {
  TLoginsManager& logins = FSessions.Logins();
  if (!logins.QueueReady()) return -1;
  if (const int64_t wait = Remaining(FLoginsSent, FLoginsMark, tick); wait > 0) return wait;
  logins.BroadcastLogins(FSessions.List());
  FLoginsSent = true;
  FLoginsMark = tick;
  return -1;
}

void TLobbyLists::BroadcastRingGameLobby(const std::vector<std::string>& games) {
  const TGameDirectory* directory = FSessions.Games();
  std::array<std::string, kLobbyLanguages> packets;
  for (int lang = 0; lang < kLobbyLanguages; ++lang)
    packets[lang] = BuildRingGameLobby(directory, lang, games);
  const bool lurkers = FSessions.Context().Settings->bValue(vtAllowLurkers);
  auto view = FSessions.List().LockList();
  for (int i = 0; i < view.Count(); ++i) {
    TPlayerSession& s = *view.Object(i);
    if (!lurkers && !s.IsLoggedIn()) continue;
    const int lang = s.Language();
    s.SendString(packets[lang >= 0 && lang < kLobbyLanguages ? lang : 0]);
  }
}

}  // namespace q7
