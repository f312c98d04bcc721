/*
 * Fills the live, computed account fields and the player's game lists for the API. LoadAccountLive
 * writes only the fields that are marked apiInclude: ring chips per currency, chips paid into
 * tournament registrations per currency, and the session ID. WritePlayerGames walks the ring
 * tables and the live tournaments, collects seven lists, and answers them as numbered lines in
 * text mode or as arrays in JSON mode. Both read the tables and tournaments through the call's
 * operations context, and each answers with nothing when that part of the context is missing.
 */
#include "integration/api/ApiPlayers.h"

#include <vector>

#include "accounts/AccountData.h"
#include "accounts/AcctSettings.h"
#include "core/AmountText.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "integration/api/ApiCall.h"
#include "player/PlayerSession.h"
#include "player/PlayerSessions.h"
#include "ring/RingGame.h"
#include "ring/RingTables.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"

namespace q7 {

namespace {

std::vector<TRingGame*> RingTables(const TApiCall& call) {
  return call.Ops().RingTables ? call.Ops().RingTables->Tables() : std::vector<TRingGame*>();
}

std::vector<TTournament*> Tournaments(const TApiCall& call) {
  return call.Ops().LiveTournaments ? call.Ops().LiveTournaments->All()
                                    : std::vector<TTournament*>();
}

// Returns the chips of the first occupied seat with this name, ignoring letter case. A player with
// no seat gets a zero Amount.
Amount SeatChips(const TRingGame& table, const std::string& player) {
  for (const TSeatView& seat : table.SeatView())
    if (seat.Status != ssEmpty && SameText(seat.Player, player)) return seat.Chips;
  return Amount();
}

}  // namespace

void LoadAccountLive(const TApiCall& call, const TAccountData& account, TAcctSettings& s) {
  const std::string player = account.GetPlayer();
  // The account is loaded by the callback inside ChipsInPlay, so the account and the ring chips
  // are read together. The ring chips are indexed by currency.
  const auto ring = TRingGame::ChipsInPlay(RingTables(call), player,
                                           [&] { s.LoadFrom(account, false); });
  Amount reg[kCurrencyCount];
  // The tournaments are walked only when one of the registration fields is requested.
  if (s.RegChips.apiInclude || s.RegChips2.apiInclude) {
    for (const TTournament* t : Tournaments(call)) {
      // Tournaments not marked primary count toward the secondary currency.
      const TCurrency c = t->Config().PrimaryCurrency ? curPrimary : curSecondary;
      // If an addition would overflow, the sum keeps its previous value instead of failing.
      reg[c] = reg[c].CheckedAdd(t->RegisteredPaid(player)).value_or(reg[c]);
    }
  }
  // Only the fields that were requested are overwritten.
  const auto put = [](TAcctProp& prop, std::string value) {
    if (prop.apiInclude) prop.Value = std::move(value);
  };
  put(s.RingChips, AmountToStr(ring[curPrimary]));
  put(s.RingChips2, AmountToStr(ring[curSecondary]));
  put(s.RegChips, AmountToStr(reg[curPrimary]));
  put(s.RegChips2, AmountToStr(reg[curSecondary]));
  if (s.SessionID.apiInclude) {
    TPlayerSessions* sessions = call.Services().Sessions;
    auto session = sessions ? sessions->FindPlayerSession(player) : TObjRef<TPlayerSession>();
    // A player who is not logged in gets an empty SessionID.
    s.SessionID.Value = session ? session->ID() : "";
  }
}

void WritePlayerGames(TApiCall& call, const std::string& player) {
  // Seven lists, filled game by game; each numbered on its own in text mode.
  // In text mode the lines go out game by game, as they are found.
  std::vector<std::string> ringWait, ringPlay, ringChips, trnyReg, trnyRegChips, trnyPlay,
      trnyTable;
  TPacket text;
  // Each find is pushed onto its list and, at the same time, recorded as a numbered text line. For
  // example, the second ring table found gives "RingPlayName2" right before "RingPlayChips2".
  const auto add = [&text](std::vector<std::string>& list, const char* name, std::string value) {
    list.push_back(value);
    text.Add(name + std::to_string(list.size()), value);
  };
  for (const TRingGame* table : RingTables(call)) {
    // A positive position means the player is on the waiting list or in a seat. Zero or less means
    // he is not.
    if (table->WaitPosition(player) > 0) add(ringWait, "RingWaitName", table->ID());
    if (table->PlayerToSeat(player) > 0) {
      add(ringPlay, "RingPlayName", table->ID());
      add(ringChips, "RingPlayChips", AmountToStr(SeatChips(*table, player)));
    }
  }
  for (const TTournament* t : Tournaments(call)) {
    if (t->WaitPosition(player) > 0) {
      add(trnyReg, "TrnyRegName", t->ID());
      add(trnyRegChips, "TrnyRegChips", AmountToStr(t->RegisteredPaid(player)));
    }
    for (const TTourneyPlayer& p : t->PlayerList()) {
      // Entries with no place and a table number greater than zero are counted as still playing.
      // The name comparison ignores letter case.
      if (p.Place == 0 && p.TableNum > 0 && SameText(p.Player, player)) {
        add(trnyPlay, "TrnyPlayName", t->ID());
        add(trnyTable, "TrnyPlayTable", std::to_string(p.TableNum));
      }
    }
  }
  TApiAnswer& a = call.Answer();
  // Four counts are written; the chips and table lists share their count with the matching name
  // list.
  a.Number("RingWaitCount", static_cast<int64_t>(ringWait.size()));
  a.Number("RingPlayCount", static_cast<int64_t>(ringPlay.size()));
  a.Number("TrnyRegCount", static_cast<int64_t>(trnyReg.size()));
  a.Number("TrnyPlayCount", static_cast<int64_t>(trnyPlay.size()));
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"RingWaitName", &ringWait}, {"RingPlayName", &ringPlay},   {"RingPlayChips", &ringChips},
      {"TrnyRegName", &trnyReg},   {"TrnyRegChips", &trnyRegChips}, {"TrnyPlayName", &trnyPlay},
      {"TrnyPlayTable", &trnyTable}};
  if (!a.Json()) {
    // Text mode keeps the order in which games were found, with games interleaved instead of
    // grouped list by list.
    for (size_t i = 0; i < text.Count(); ++i) a.Raw(text.NameAt(i), text.ValueAt(i));
    return;
  }
  for (const auto& [name, items] : lists)
    a.Raw(name, JSONArray(*items, std::string_view(name).ends_with("Name")));
}

}  // namespace q7
