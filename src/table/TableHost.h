#pragma once
// TTableHost: what a hand needs from the table it is played on. The ring
// table (and later the tournament table) implements it; THandPlay
// (table/HandPlay.h) keeps what lasts from hand to hand and plays one hand
// per PlayHand() call on a host. Tests implement it with a manual clock and
// scripted clicks.
//
// Every member is called on the table thread only, from inside PlayHand().
// The host owns the seats; the hand changes them directly (the table thread
// owns them too) and tells the host through the hooks below when something
// the host keeps (packets, lists, files) must follow.
#include <chrono>
#include <cstdint>
#include <string>

#include "core/Amount.h"
#include "table/HandSettings.h"

namespace q7 {

struct TServiceContext;
struct TTableSeat;
class TTablePackets;

class TTableHost {
 public:
  virtual ~TTableHost() = default;

  // --- The table ---
  // Seat `number`, 1 to 10 (only the first HandSettings().Seats are used).
  virtual TTableSeat& Seat(int number) = 0;
  // A fresh copy of the settings, read once at the start of every hand.
  virtual THandSettings HandSettings() = 0;
  // The clock (Now, TickCount), the generator (shuffles and with them the
  // global hand number), the language texts, the callbacks and the house
  // accounts.
  virtual const TServiceContext& Context() = 0;
  // Every message to the browsers at the table.
  virtual TTablePackets& Packets() = 0;

  // --- Waiting ---
  // The only way a hand waits: serves the table's command queue (seat
  // requests, clicks, chip additions, the waiting list) until the tick
  // `deadline` of the context's clock, and returns early when a command
  // changed the table (Wake). While the table is paused it keeps serving the
  // queue past the deadline until the pause ends. False when the table is
  // closing now: the hand then ends at once and the table cancels it.
  virtual bool WaitUntil(uint32_t deadline) = 0;
  // The table is closing now (no wait needed to find out).
  virtual bool Stopping() = 0;
  // The table is paused: the turn clock freezes.
  virtual bool Paused() = 0;

  // --- Before and between hands (table business) ---
  // Before every hand: the date change of the history, the pause asked for
  // after the last hand, the players that must leave (expired sit-outs,
  // reservations, leave requests). False when the table cannot deal now
  // (paused, closing).
  virtual bool PrepareTable() { return true; }
  // `ready` players can be dealt in: whether the table deals (it may still
  // be waiting for StartMin players; it then refreshes its player list at
  // most once a minute). A table that starts dealing becomes running.
  virtual bool MayDeal(int ready) { return ready >= 2; }
  // No hand could start for lack of players; `hadHands` when the table had
  // dealt since it started (the stop event, back to waiting).
  virtual void TableIdle(bool hadHands) { (void)hadHands; }
  // The hand was cancelled for lack of players before the cards were dealt
  // (the table said so and the next hand starts a new game); `hadHands`
  // when the table had dealt since it started (the stop event).
  virtual void HandCancelled(bool hadHands) { (void)hadHands; }
  // A tournament table keeps absent players in the game: a seat whose
  // SitoutStart is set stays playing, posts its blinds and antes and is
  // dealt in, and is folded (or brings in) at its turn without being asked;
  // a player who runs out of time becomes absent instead of sitting out; a
  // short stack plays all in; nobody waits for the big blind (every seated
  // player posts, so no blind is ever missed). The ring table sits such
  // players out.
  virtual bool AbsentPlayersPost() { return false; }
  // Rebuild the table packet and the lists built from the seats (the table,
  // player-info, waiting, balance and lobby packets).
  virtual void UpdatePackets() {}
  // The kept table packet goes to everybody who has the table open (after
  // the antes, when every stack changed at once).
  virtual void SendTableState() {}
  // The seat was marked for removal and the hand no longer needs it:
  // unseat the player now (chips back to the account, crash list).
  virtual void UnseatPlayer(int number) { (void)number; }
  // A mixed table moved on to another game of its rotation: the banners
  // and the TableGame packet follow.
  virtual void GameChanged() {}
  // The admin console learns that the table changed.
  virtual void NotifyAdmin() {}

  // --- The player's session ---
  // The last activity seen from the player's session (the epoch when he has
  // none); with `ping` the session is first asked for a sign of life, which
  // the browser answers. The turn clock's disconnect protection uses it.
  virtual std::chrono::system_clock::time_point PlayerActivity(const std::string& player,
                                                               bool ping) {
    (void)player, (void)ping;
    return {};
  }

  // --- Money and records at the end of a hand ---
  // The rake of the hand: the table-chips balance of the house falls by it
  // and the rake balance rises by it ("Rake " + table name).
  virtual void RakeToHouse(Amount rake) { (void)rake; }
  // Rakeback figures of one player for one pot: his chips in it, the pot's
  // rake, the pot total and the players dealt in.
  virtual void CreditRakeback(const std::string& player, Amount contributed, Amount potRake,
                              Amount potTotal, int dealt) {
    (void)player, (void)contributed, (void)potRake, (void)potTotal, (void)dealt;
  }
  // The history of a hand (language 0, lines ended by CR LF) for the
  // process's hand cache (table/HandCache.h).
  virtual void StoreHand(const std::string& handNumber, const std::string& text) {
    (void)handNumber, (void)text;
  }
  // The crash-protection list is saved after every hand.
  virtual void SaveCrashList() {}
};

}  // namespace q7
