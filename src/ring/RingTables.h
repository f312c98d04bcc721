#pragma once
// The live ring tables: one TRingGame per stored ring game, made when the
// start routine has loaded RingGames.db and kept for the whole run. The
// game server's start opens the tables that start automatically; its stop
// closes every open table (players paid back) and waits for their threads.
//
// Lock order: the roster's locks before a table's own lock; they are never
// held while a table's thread is joined. Tables start through Start (or
// StartAutomatic): once CloseAll has begun no table starts until the next
// StartAutomatic, so the stop is never overtaken by an operator's start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ring/RingGame.h"
#include "table/GameRoster.h"

namespace q7 {

struct TServiceContext;
class TRingGames;
class TTablePackets;

class TRingTables {
 public:
  // `packets` may be null (tables then send nothing); it outlives the
  // tables, so do the hooks' targets. Start-up thread.
  TRingTables(const TServiceContext& context, TTablePackets* packets, TRingHooks hooks = {});
  ~TRingTables();  // closes every table

  // One table per game of the list that has none yet. Start-up thread.
  void CreateTables(const TRingGames& games);
  // A closed table for a new game; nullptr when a table of that name (case
  // ignored) exists. Any thread.
  TRingGame* Add(TRingGameConfig config, const std::string& source);
  // Takes a closed table out of the list; false when there is none or it is
  // not closed. The object stays until this object ends, so a pointer that
  // another thread found before stays valid (it only sees a closed table).
  bool Remove(std::string_view name);
  // A closed table under a new name: a new closed table with `config`
  // takes the old one's place (which is kept as Remove keeps it). nullptr
  // when the old table is missing or not closed, or another table has the
  // new name. Any thread.
  TRingGame* Rename(std::string_view oldName, TRingGameConfig config);
  // Opens a closed table (StartGame); rtStopped once CloseAll has begun,
  // rtGone for a table taken out of the list. Any thread.
  TRosterStart Start(TRingGame* table, const std::string& source);
  // Tables may start again, and those whose AutoStart is on do; the number
  // opened. Any thread.
  int StartAutomatic(const std::string& source);
  // From now on no table starts; closes every open table now and waits
  // until all are closed. Any thread.
  void CloseAll(const std::string& source);

  // The table of that name (case ignored); nullptr when there is none.
  // Tables live as long as this object. Any thread.
  TRingGame* Find(std::string_view name) const;
  std::vector<TRingGame*> Tables() const;

 private:
  const TServiceContext& FContext;
  TTablePackets* FPackets;
  const TRingHooks FHooks;
  TGameRoster<TRingGame> FTables;
};

}  // namespace q7
