#pragma once
// The tournament tables as the layers below them see them, joined with the
// ring tables' answers so that the sessions and the table packet builders
// each ask one directory about both kinds of table:
//  - TTourneyTableDirectory (table/TableDirectory.h) for the builders;
//  - TTourneyGameDirectory (player/GameDirectory.h) for the sessions.
// A ring address ("R") is passed on to the ring directory; a tournament
// table ("T") is looked up by its name (tournament name + " - Table " +
// number) among the live tournaments.
//
// Lifetimes: the start routine makes them after the live tournaments and
// the ring directories, and clears them from the sessions and the builders
// before those go. Any thread; each answer reads one tournament and one
// table under their own locks and copies.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/GameDirectory.h"
#include "table/TableDirectory.h"

namespace q7 {

class TLiveTournaments;
class TTablePacketBuilders;
class TTournament;
class TTourneyTable;

// The tournament and table a "T" address names; empty when there is none.
struct TTourneyTableRef {
  TTournament* Tourney = nullptr;
  std::shared_ptr<TTourneyTable> Table;
};
TTourneyTableRef FindTourneyTable(const TLiveTournaments& tournaments, std::string_view table);

class TTourneyTableDirectory final : public TTableDirectory {
 public:
  TTourneyTableDirectory(const TLiveTournaments& tournaments, TTableDirectory& rings)
      : FTournaments(tournaments), FRings(rings) {}

  bool GameExists(const TTableAddress& t) override;
  bool OpenTableState(const TTableAddress& t, std::string_view player, int language,
                      TOpenTableState& state) override;
  bool IsPlayerSeated(std::string_view player) override;
  std::string PlayerPacket(std::string_view game, std::string_view type) override;
  std::string WaitPacket(std::string_view game, std::string_view type) override;
  int TournamentTableCount(std::string_view tournament) override;
  std::string TournamentInfo(std::string_view tournament, int language) override;
  // Queued on the table: its thread owns the history.
  void AddHistoryLine(const TTableAddress& t, std::string_view line) override;
  void AddTournamentHistoryLine(std::string_view tournament, std::string_view line) override;

 private:
  const TLiveTournaments& FTournaments;
  TTableDirectory& FRings;
};

// The ring game directory with the tournament tables' answers added.
class TJoinedGameDirectory final : public TGameDirectory {
 public:
  TJoinedGameDirectory(TGameDirectory& rings, TLiveTournaments& tournaments,
                       TTablePacketBuilders& builders)
      : FRings(rings), FTournaments(tournaments), FBuilders(builders) {}

  std::vector<std::string> RingGameNames() const override { return FRings.RingGameNames(); }
  std::optional<TRingGameFacts> RingGame(std::string_view name) const override {
    return FRings.RingGame(name);
  }
  TRingPlayer RingPlayer(std::string_view name, std::string_view player) const override {
    return FRings.RingPlayer(name, player);
  }
  std::array<Amount, kCurrencyCount> RingChipsInPlay(
      std::string_view player, const std::function<void()>& readAccount) const override {
    return FRings.RingChipsInPlay(player, readAccount);
  }
  bool RingIsDupeIP(std::string_view name, std::string_view ip) const override {
    return FRings.RingIsDupeIP(name, ip);
  }
  bool QueueRing(std::string_view name, const TPacket& command) override {
    return FRings.QueueRing(name, command);
  }
  TPacket RingLobbyLine(std::string_view name, int lang) const override {
    return FRings.RingLobbyLine(name, lang);
  }
  TPacket RingPlayerPacket(std::string_view name) const override {
    return FRings.RingPlayerPacket(name);
  }
  TPacket RingWaitPacket(std::string_view name) const override {
    return FRings.RingWaitPacket(name);
  }
  TPacket RingInfoPacket(std::string_view name, int lang) const override {
    return FRings.RingInfoPacket(name, lang);
  }
  bool OpenRingTable(TPlayerSession& session, std::string_view name) override {
    return FRings.OpenRingTable(session, name);
  }
  void StartRingGame(std::string_view name) override { FRings.StartRingGame(name); }
  void SendTableChat(std::string_view table, std::string_view type, std::string_view color,
                     std::string_view title, const TLangTexts& player,
                     const TLangTexts& text) override {
    FRings.SendTableChat(table, type, color, title, player, text);
  }

  std::optional<TTourneyTableFacts> TourneyTable(std::string_view table) const override;
  bool QueueTourneyTable(std::string_view table, const TPacket& command) override;
  bool OpenTourneyTable(TPlayerSession& session, std::string_view table) override;
  int TourneyTableSeat(std::string_view table, std::string_view player) const override;

 private:
  TGameDirectory& FRings;
  TLiveTournaments& FTournaments;
  TTablePacketBuilders& FBuilders;
};

}  // namespace q7
