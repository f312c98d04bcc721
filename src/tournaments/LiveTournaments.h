#pragma once
// The live tournaments: one TTournament per stored tournament, made when
// the start routine has loaded Tournaments.db and kept for the whole run.
// The game server's start puts the automatic ones online; its stop takes
// every one offline (waiting players refunded, a run in progress aborted
// and paid out) and waits for their threads; the server's minute timer
// runs every tournament's minute check.
//
// Lock order: the roster's locks before a tournament's own lock; they are
// never held while a tournament's thread is joined or its minute check
// runs. Tournaments start through Start (or StartAutomatic): once CloseAll
// has begun none starts until the next StartAutomatic, so the stop is never
// overtaken by an operator's start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/GameRoster.h"
#include "tournaments/Tournament.h"

namespace q7 {

struct TServiceContext;
class TTablePackets;
class TTournaments;

class TLiveTournaments {
 public:
  // `packets` may be null (tournaments then send nothing); it outlives the
  // tournaments, so do the hooks' targets. Start-up thread.
  TLiveTournaments(const TServiceContext& context, TTablePackets* packets,
                   TTourneyHooks hooks = {});
  ~TLiveTournaments();  // takes every tournament offline

  // One tournament per stored one that has none yet. Start-up thread.
  void CreateAll(const TTournaments& stored);
  // A closed tournament for a new one; nullptr when one of that name (case
  // ignored) exists. Any thread.
  TTournament* Add(TTournamentConfig config, const std::string& source);
  // Takes a closed tournament out of the list; false when there is none or
  // it is not closed. The object stays until this object ends, so a pointer
  // another thread found before stays valid.
  bool Remove(std::string_view name);
  // A closed tournament under a new name: a new one with `config` takes the
  // old one's place. nullptr when the old one is missing or not closed, or
  // another has the new name. Any thread.
  TTournament* Rename(std::string_view oldName, TTournamentConfig config);
  // Puts a closed tournament online (StartGame); rtStopped once CloseAll has
  // begun, rtGone for one taken out of the list. Any thread.
  TRosterStart Start(TTournament* tournament, const std::string& source);
  // Tournaments may start again, and the automatic ones do; the number
  // started. Any thread.
  int StartAutomatic(const std::string& source);
  // From now on none starts; takes every online tournament offline and
  // waits for them. Any thread.
  void CloseAll(const std::string& source);
  // The minute check of every tournament. The timer thread.
  void MinuteCheck();

  // The tournament of that name (case ignored); nullptr when there is none.
  // Tournaments live as long as this object. Any thread.
  TTournament* Find(std::string_view name) const;
  std::vector<TTournament*> All() const;

 private:
  const TServiceContext& FContext;
  TTablePackets* FPackets;
  const TTourneyHooks FHooks;
  TGameRoster<TTournament> FTournaments;
};

}  // namespace q7
