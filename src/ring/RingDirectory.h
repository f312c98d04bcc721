#pragma once
// The live ring tables as the layers below them see them. The player
// sessions (client requests, lobby lists) and the table packet builders sit
// below the ring tables, so each asks through an interface of its own layer;
// the start routine builds these two over TRingTables and hands them down:
//  - TRingGameDirectory (player/GameDirectory.h) for the sessions;
//  - TRingTableDirectory (table/TableDirectory.h) for the builders.
// Tournaments answer "no such game" until their objects exist.
//
// Lifetimes: both read the tables (and the game directory calls the
// builders), so the start routine makes them after the tables and clears
// them from the sessions and the builders before the tables go.
//
// Any thread. Each answer reads one table under that table's own lock and
// copies; nothing here holds a lock while it calls the builders.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/GameDirectory.h"
#include "table/TableDirectory.h"

namespace q7 {

class TRingGame;
class TRingTables;
class TTablePacketBuilders;

class TRingTableDirectory final : public TTableDirectory {
 public:
  explicit TRingTableDirectory(const TRingTables& tables) : FTables(tables) {}

  bool GameExists(const TTableAddress& t) override;
  bool OpenTableState(const TTableAddress& t, std::string_view player, int language,
                      TOpenTableState& state) override;
  bool IsPlayerSeated(std::string_view player) override;
  std::string PlayerPacket(std::string_view game, std::string_view type) override;
  std::string WaitPacket(std::string_view game, std::string_view type) override;
  // Queued on the table: its thread owns the history.
  void AddHistoryLine(const TTableAddress& t, std::string_view line) override;

 private:
  TRingGame* Find(std::string_view name, std::string_view type) const;

  const TRingTables& FTables;
};

class TRingGameDirectory final : public TGameDirectory {
 public:
  TRingGameDirectory(TRingTables& tables, TTablePacketBuilders& builders)
      : FTables(tables), FBuilders(builders) {}

  std::vector<std::string> RingGameNames() const override;
  std::optional<TRingGameFacts> RingGame(std::string_view name) const override;
  TRingPlayer RingPlayer(std::string_view name, std::string_view player) const override;
  std::array<Amount, kCurrencyCount> RingChipsInPlay(
      std::string_view player, const std::function<void()>& readAccount) const override;
  bool RingIsDupeIP(std::string_view name, std::string_view ip) const override;
  bool QueueRing(std::string_view name, const TPacket& command) override;
  TPacket RingLobbyLine(std::string_view name, int lang) const override;
  TPacket RingPlayerPacket(std::string_view name) const override;
  TPacket RingWaitPacket(std::string_view name) const override;
  TPacket RingInfoPacket(std::string_view name, int lang) const override;
  bool OpenRingTable(TPlayerSession& session, std::string_view name) override;
  void StartRingGame(std::string_view name) override;
  void SendTableChat(std::string_view table, std::string_view type, std::string_view color,
                     std::string_view title, const TLangTexts& player,
                     const TLangTexts& text) override;

 private:
  TRingTables& FTables;
  TTablePacketBuilders& FBuilders;
};

}  // namespace q7
