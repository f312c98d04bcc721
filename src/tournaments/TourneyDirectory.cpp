/*
 * Answers the player layer's questions about live tournaments. Each answer looks one tournament up
 * by name and, for most answers, takes a single lobby snapshot from it, then builds facts or
 * packets from that copy. An unknown name gives an empty result: nullopt, an empty place, a
 * default packet or false. Queuing and starting go straight to the tournament object.
 */
#include "tournaments/TourneyDirectory.h"

#include "context/ServiceContext.h"
#include "core/Strings.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/TourneyPackets.h"

namespace q7 {

std::vector<std::string> TTourneyGameDirectory::TourneyNames() const {
  std::vector<std::string> names;
  for (const TTournament* t : FTournaments.All()) names.push_back(t->ID());
  return names;
}

std::optional<TTourneyFacts> TTourneyGameDirectory::Tourney(std::string_view name) const {
  const TTournament* t = FTournaments.Find(name);
  if (!t) return std::nullopt;
  const TTourneyLobbyInput in = t->LobbyInput(false);
  const TTournamentConfig& c = in.Config;
  TTourneyFacts f;
  f.Name = t->ID();
  // Every status other than closing or closed counts as online.
  f.Online = in.Status != tsClosed && in.Status != tsClosing;
  f.Registering = in.Status == tsRegistering;
  f.PreRegistration = in.PreRegPeriod;
  f.Waiting = static_cast<int>(in.Waiting.size());
  f.SitNGo = TourneyIsSitNGo(c, FContext.Readers());
  f.Primary = c.PrimaryCurrency;
  f.BuyIn = c.BuyIn;
  f.EntryFee = c.EntryFee;
  // Ticket and permission texts are trimmed here, so callers compare them without surrounding
  // spaces.
  f.Ticket = Trim(c.Ticket);
  f.TicketRequired = c.TicketRequired;
  f.TicketFunded = c.TicketFunded;
  f.Password = c.Password;
  f.Private = c.Private;
  f.PermRegister = Trim(c.PermRegister);
  f.PermUnregister = Trim(c.PermUnregister);
  f.PermObserve = Trim(c.PermObserve);
  f.StartCode = c.StartCode;
  f.UnregLogout = c.UnregLogout;
  f.Tables = static_cast<int>(in.TableCounts.size());
  f.PlayerCounts = TourneyPlayerCounts(in);
  return f;
}

TTourneyPlace TTourneyGameDirectory::TourneyPlayer(std::string_view name,
                                                   std::string_view player) const {
  const TTournament* t = FTournaments.Find(name);
  if (!t || player.empty()) return {};
  TTourneyPlace place;
  place.WaitPosition = t->WaitPosition(player);
  // The language is asked for only when the player is waiting, that is, at a position above zero.
  if (place.WaitPosition > 0) place.WaitLang = t->WaitLanguage(player);
  for (const TTourneyPlayer& p : t->PlayerList())
    if (SameText(p.Player, player)) place.Table = p.TableNum;
  return place;
}

bool TTourneyGameDirectory::QueueTourney(std::string_view name, const TPacket& command) {
  TTournament* t = FTournaments.Find(name);
  return t && t->QueueAdd(CommandText(command));
}

TPacket TTourneyGameDirectory::TourneyLobbyLine(std::string_view name, int lang) const {
  const TTournament* t = FTournaments.Find(name);
  if (!t) return {};
  const TTourneyLobbyInput in = t->LobbyInput(false);
  // A closed tournament has no lobby line.
  if (in.Status == tsClosed) return {};
  return TourneyLobbyPacket(in, lang, FContext.Readers());
}

TPacket TTourneyGameDirectory::TourneyPlayerPacket(std::string_view name) const {
  const TTournament* t = FTournaments.Find(name);
  // Only the player packet asks for the player and finished lists in the snapshot.
  return t ? q7::TourneyPlayerPacket(t->LobbyInput(true), FContext.Readers()) : TPacket();
}

TPacket TTourneyGameDirectory::TourneyWaitPacket(std::string_view name) const {
  const TTournament* t = FTournaments.Find(name);
  return t ? q7::TourneyWaitPacket(t->LobbyInput(false), FContext.Readers()) : TPacket();
}

TPacket TTourneyGameDirectory::TourneyInfoPacket(std::string_view name, int lang) const {
  const TTournament* t = FTournaments.Find(name);
  return t ? q7::TourneyInfoPacket(t->LobbyInput(false), lang, FContext.Readers()) : TPacket();
}

void TTourneyGameDirectory::StartTourney(std::string_view name) {
  // This only records srCode as the tournament's start reason.
  if (TTournament* t = FTournaments.Find(name)) t->SetStartReason(srCode);
}

}  // namespace q7
