#pragma once
// The two threads that send the lobby's changing lists while the game
// server runs:
//  - "QL_GameList" sends the ring game list and the tournament list: the
//    whole list when it was asked for, else the games queued since the last
//    packet, each at most once a second, built once per language and sent
//    to every session with a logged-in player (or to every session when
//    AllowLurkers is on); and the player lists (at most every five seconds)
//    and waiting lists (every second) of the tournaments that changed, to
//    the sessions that have them selected in their lobby;
//  - "QL_Logins" sends the logins list changes at most once a second.
// Both sleep until a change is queued (the managers wake them), so an idle
// lobby costs nothing, and a change after a quiet second goes out at once.
//
// Tests drive the passes directly with their own tick.
//
// Lock order: FLock only; the passes run without it.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/Mutex.h"

namespace q7 {

class TPlayerSessions;

class TLobbyLists {
 public:
  explicit TLobbyLists(TPlayerSessions& sessions);
  ~TLobbyLists();  // Stop()
  TLobbyLists(const TLobbyLists&) = delete;
  TLobbyLists& operator=(const TLobbyLists&) = delete;

  // Service thread.
  void Start();
  void Stop();

  // One pass at `tick` (milliseconds); returns how long until the next
  // pass is due, or -1 when nothing is pending. Any one thread.
  int64_t GameListPass(uint32_t tick);
  int64_t LoginsPass(uint32_t tick);

  // The ring game (tournament) packet in each language, sent to each
  // session that sees the lobby. Empty `games`: the whole list.
  void BroadcastRingGameLobby(const std::vector<std::string>& games);
  void BroadcastTournamentLobby(const std::vector<std::string>& games);
  // Each tournament's player (waiting) list to the sessions that selected it.
  void BroadcastTournamentPlayers(const std::vector<std::string>& games);
  void BroadcastTournamentWaiters(const std::vector<std::string>& games);

 private:
  struct TWorker;
  void Run(TWorker& worker);
  // One kind of list: when its last packet went out (none before) and how
  // often it may go.
  struct TMark {
    uint32_t Interval = 1000;
    bool Sent = false;
    uint32_t Tick = 0;
    // Milliseconds until the list may go at `tick`; 0 when it may.
    int64_t Remaining(uint32_t tick) const;
  };
  // When `pending`, sends with `send` once `mark` allows, and returns the
  // wait until it does (-1: nothing pending).
  static int64_t Due(TMark& mark, uint32_t tick, bool pending, const std::function<bool()>& send);
  // The sessions that see the lobby lists, in list order.
  void ForEachLobbySession(const std::function<void(class TPlayerSession&)>& visit);

  TPlayerSessions& FSessions;
  TMark FRingMark, FTourneyMark, FWaitersMark, FLoginsMark;
  TMark FPlayersMark{5000};

  struct TWorker {
    TWorker(const char* name, int64_t (TLobbyLists::*pass)(uint32_t)) : Name(name), Pass(pass) {}
    const char* Name;
    int64_t (TLobbyLists::*Pass)(uint32_t);
    TMutex Lock;
    TCondition Wake;
    bool Woken GUARDED_BY(Lock) = false;
    bool Stop GUARDED_BY(Lock) = false;
    std::thread Thread;
    void Notify();
  };
  TWorker FGameList{"QL_GameList", &TLobbyLists::GameListPass};
  TWorker FLogins{"QL_Logins", &TLobbyLists::LoginsPass};
};

}  // namespace q7
