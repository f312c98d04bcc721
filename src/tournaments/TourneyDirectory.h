#pragma once
// The live tournaments as the player layer sees them (TTourneyDirectory,
// player/GameDirectory.h): their lobby lines, information panes, player
// and waiting lists, the facts a registration request checks, and their
// command queues. The start routine builds it over TLiveTournaments after
// the tournaments and clears it from the sessions before they go.
//
// Any thread. Each answer takes one read of one tournament
// (TTournament::LobbyInput) and builds the texts from it without a lock.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/GameDirectory.h"

namespace q7 {

struct TServiceContext;
class TLiveTournaments;
class TTournament;

class TTourneyGameDirectory final : public TTourneyDirectory {
 public:
  TTourneyGameDirectory(const TServiceContext& context, TLiveTournaments& tournaments)
      : FContext(context), FTournaments(tournaments) {}

  std::vector<std::string> TourneyNames() const override;
  std::optional<TTourneyFacts> Tourney(std::string_view name) const override;
  TTourneyPlace TourneyPlayer(std::string_view name, std::string_view player) const override;
  bool QueueTourney(std::string_view name, const TPacket& command) override;
  TPacket TourneyLobbyLine(std::string_view name, int lang) const override;
  TPacket TourneyPlayerPacket(std::string_view name) const override;
  TPacket TourneyWaitPacket(std::string_view name) const override;
  TPacket TourneyInfoPacket(std::string_view name, int lang) const override;
  void StartTourney(std::string_view name) override;

 private:
  const TServiceContext& FContext;
  TLiveTournaments& FTournaments;
};

}  // namespace q7
