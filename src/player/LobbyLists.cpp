/*
 * Runs two worker threads that share one loop. Each runs its pass with the current tick, then
 * sleeps on its condition until a manager's hook wakes it, Stop is called, or the wait returned by
 * the pass ends. Each kind of list has a TMark that throttles it. Due sends only when something is
 * pending and the mark's interval has passed; otherwise it returns the milliseconds left, and
 * Sooner keeps the shortest of these across lists. Lobby packets are built once per language
 * before they are sent to the sessions.
 */
#include "player/LobbyLists.h"

#include <algorithm>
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

// The shorter of two waits, -1 meaning none.
int64_t Sooner(int64_t a, int64_t b) {
  // -1 means no wait, so it yields to the other value; two real waits give the smaller.
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace

// Example: Interval 1000 and Tick 5000 give 601 ms at 5400, 1 ms at 6000 and 0 at 6001. The
// unsigned subtraction keeps this right across the 32-bit wrap: Tick 0xFFFFFF00 and tick 0x100
// give since = 512.
int64_t TLobbyLists::TMark::Remaining(uint32_t tick) const {
  // A list never sent before may go at once.
  if (!Sent) return 0;
  const uint32_t since = tick - Tick;
  return since > Interval ? 0 : int64_t{Interval} + 1 - since;
}

int64_t TLobbyLists::Due(TMark& mark, uint32_t tick, bool pending,
                         const std::function<bool()>& send) {
  // With nothing pending it returns -1, and the thread sleeps until a manager wakes it.
  if (!pending) return -1;
  if (const int64_t wait = mark.Remaining(tick); wait > 0) return wait;
  // When send took nothing, the mark is left as it was, so the next change is not throttled by a
  // packet that never went.
  if (!send()) return -1;
  mark.Sent = true;
  mark.Tick = tick;
  // The queue was emptied by the send, so no wait is owed; the next change wakes the thread.
  return -1;
}

void TLobbyLists::TWorker::Notify() {
  TLock lock(Lock);
  // Woken is set under the lock, so a change that arrives while a pass runs is not lost: Run
  // checks Woken before it waits.
  Woken = true;
  Wake.NotifyOne();
}

TLobbyLists::TLobbyLists(TPlayerSessions& sessions) : FSessions(sessions) {}

TLobbyLists::~TLobbyLists() {
  Stop();
}

void TLobbyLists::Start() {
  // Stop comes first, so a second Start joins the old threads before it assigns new ones;
  // assigning to a joinable std::thread would terminate.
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
    // The thread captures this and the worker, both members, and Stop, also called from the
    // destructor, joins it before either goes away.
    worker->Thread = std::thread([this, worker] { Run(*worker); });
  }
}

void TLobbyLists::Stop() {
  // The hooks are cleared first, so the managers stop notifying workers that are being stopped.
  FSessions.GameList().SetWake(nullptr);
  FSessions.Logins().SetWake(nullptr);
  for (TWorker* worker : {&FGameList, &FLogins}) {
    // A thread that was never started or was already joined is skipped, so Stop may be called
    // again.
    if (!worker->Thread.joinable()) continue;
    {
      TLock lock(worker->Lock);
      // Stop is set and signalled under the worker lock, so a thread in Wait sees it; a thread in
      // its pass sees it at the next check.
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
    // Pass is a member pointer, so both workers share this loop and differ only in their pass and
    // name.
    GuardedPass(worker.Name, [&] { wait = (this->*worker.Pass)(GetTickCount32()); });
    TLock lock(worker.Lock);
    if (worker.Stop) return;
    // A wake during the pass skips the sleep, so the change gets a pass at once; Due may then just
    // return the throttle wait.
    if (!worker.Woken) {
      // With nothing pending it waits for a notification; otherwise it waits a timed interval
      // until the throttle allows the list.
      if (wait < 0)
        worker.Wake.Wait(lock);
      else
        worker.Wake.WaitUntil(lock,
                              std::chrono::steady_clock::now() + std::chrono::milliseconds(wait));
    }
    // Cleared before the next pass, so notifications that arrive during that pass still count.
    worker.Woken = false;
    if (worker.Stop) return;
  }
}

int64_t TLobbyLists::GameListPass(uint32_t tick) {
  TGameListManager& list = FSessions.GameList();
  // The pending test reads the flag and queue, and the send then takes them. If the take finds
  // nothing, send returns false and the mark stays unchanged.
  int64_t wait = Due(FRingMark, tick, list.GetRefreshRingGameList() || list.RingGamesQueued(),
                     [&] {
                       bool refresh = false;
                       std::vector<std::string> games;
                       if (!list.TakeRingWork(refresh, games)) return false;
                       BroadcastRingGameLobby(games);
                       return true;
                     });
  wait = Sooner(wait, Due(FTourneyMark, tick,
                          list.GetRefreshTournamentList() || list.TournamentsQueued(), [&] {
                            bool refresh = false;
                            std::vector<std::string> games;
                            if (!list.TakeTournamentWork(refresh, games)) return false;
                            BroadcastTournamentLobby(games);
                            return true;
                          }));
  wait = Sooner(wait, Due(FPlayersMark, tick, list.PlayersQueued(), [&] {
                  const std::vector<std::string> games = list.TakePlayers();
                  BroadcastTournamentPlayers(games);
                  // Only a non-empty take sets the mark, so the five-second player-list throttle
                  // starts only after a packet went out.
                  return !games.empty();
                }));
  wait = Sooner(wait, Due(FWaitersMark, tick, list.WaitersQueued(), [&] {
                  const std::vector<std::string> games = list.TakeWaiters();
                  BroadcastTournamentWaiters(games);
                  return !games.empty();
                }));
  return wait;
}

int64_t TLobbyLists::LoginsPass(uint32_t tick) {
  TLoginsManager& logins = FSessions.Logins();
  // This send always reports success, so each logins broadcast sets the mark.
  return Due(FLoginsMark, tick, logins.QueueReady(), [&] {
    logins.BroadcastLogins(FSessions.List());
    return true;
  });
}

void TLobbyLists::ForEachLobbySession(const std::function<void(TPlayerSession&)>& visit) {
  // AllowLurkers is read once per broadcast: when on, every session gets the packet; when off,
  // only logged-in ones do.
  const bool lurkers = FSessions.Context().Settings->bValue(vtAllowLurkers);
  auto view = FSessions.List().LockList();
  for (int i = 0; i < view.Count(); ++i) {
    TPlayerSession& s = *view.Object(i);
    if (lurkers || s.IsLoggedIn()) visit(s);
  }
}

namespace {

// A language outside 0..kLobbyLanguages-1, such as -1, gets the packet of language 0.
const std::string& OfLanguage(const std::array<std::string, kLobbyLanguages>& packets, int lang) {
  return packets[lang >= 0 && lang < kLobbyLanguages ? lang : 0];
}

}  // namespace

void TLobbyLists::BroadcastRingGameLobby(const std::vector<std::string>& games) {
  const TGameDirectory* directory = FSessions.Games();
  // Every language's packet is built before any session is visited, so the build cost does not
  // grow with the number of sessions.
  std::array<std::string, kLobbyLanguages> packets;
  for (int lang = 0; lang < kLobbyLanguages; ++lang)
    packets[lang] = BuildRingGameLobby(directory, lang, games);
  ForEachLobbySession([&](TPlayerSession& s) { s.SendString(OfLanguage(packets, s.Language())); });
}

void TLobbyLists::BroadcastTournamentLobby(const std::vector<std::string>& games) {
  const TTourneyDirectory* directory = FSessions.Tourneys();
  std::array<std::string, kLobbyLanguages> packets;
  for (int lang = 0; lang < kLobbyLanguages; ++lang)
    packets[lang] = BuildTournamentLobby(directory, lang, games);
  ForEachLobbySession([&](TPlayerSession& s) { s.SendString(OfLanguage(packets, s.Language())); });
}

// Each packet is read from the tournament just before it goes, so it shows
// the list as it stands then.
void TLobbyLists::BroadcastTournamentPlayers(const std::vector<std::string>& games) {
  for (const std::string& game : games) FSessions.SendTourneyPlayers(game);
}

void TLobbyLists::BroadcastTournamentWaiters(const std::vector<std::string>& games) {
  // Same as the player lists: each tournament's waiting list is read and sent by the sessions
  // object, one tournament at a time.
  for (const std::string& game : games) FSessions.SendTourneyWaiting(game);
}

}  // namespace q7
