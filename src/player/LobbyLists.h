#pragma once
// The two threads that send the lobby's changing lists while the game
// server runs:
//  - "QL_GameList" sends the ring game list: the whole list when it was
//    asked for, else the games queued since the last packet, at most once a
//    second, built once per language and sent to every session with a
//    logged-in player (or to every session when AllowLurkers is on);
//  - "QL_Logins" sends the logins list changes at most once a second.
// Both sleep until a change is queued (the managers wake them), so an idle
// lobby costs nothing, and a change after a quiet second goes out at once.
//
// Tests drive the passes directly with their own tick.
//
// Lock order: FLock only; the passes run without it.
#include <cstdint>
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

  // The ring game packet in each language, sent to each session that sees
  // the lobby. Empty `games`: the whole list.
  void BroadcastRingGameLobby(const std::vector<std::string>& games);

 private:
  struct TWorker;
  void Run(TWorker& worker);

  TPlayerSessions& FSessions;
  // Ring list and logins marks: the tick of the last packet, none before.
  bool FRingSent = false;
  uint32_t FRingMark = 0;
  bool FLoginsSent = false;
  uint32_t FLoginsMark = 0;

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
