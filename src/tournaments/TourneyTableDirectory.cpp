/*
 * Answers the table packet builders and the player sessions about ring and tournament tables
 * alike. Every lookup of a tournament table goes through FindTourneyTable, which turns a table
 * name into its live tournament and table. Ring addresses and all ring-only questions pass
 * straight to the wrapped ring directory. Commands and history lines for a tournament table are
 * not applied here; they are queued on the table, which reads them on its own thread.
 */
#include "tournaments/TourneyTableDirectory.h"

#include <charconv>

#include "core/Strings.h"
#include "table/TablePacketBuilders.h"
#include "tournaments/LiveTournaments.h"
#include "tournaments/Tournament.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

// The name is split at the last " - Table ", so a tournament name that itself contains that text
// still parses: "Cup - Table 1 - Table 3" gives tournament "Cup - Table 1" and table 3.
TTourneyTableRef FindTourneyTable(const TLiveTournaments& tournaments, std::string_view table) {
  constexpr std::string_view kTable = " - Table ";
  const size_t at = table.rfind(kTable);
  if (at == std::string_view::npos) return {};
  const std::string_view digits = table.substr(at + kTable.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The digits must fill the whole tail and make at least 1, so "", "3a", "0" and "-2" all give an
  // empty reference.
  if (error != std::errc() || end != digits.data() + digits.size() || number < 1) return {};
  TTournament* tourney = tournaments.Find(table.substr(0, at));
  if (!tourney) return {};
  // Callers test the Table member, not Tourney, to decide whether the name was found.
  return {tourney, tourney->Table(number)};
}

// --- The builders' view.

bool TTourneyTableDirectory::GameExists(const TTableAddress& t) {
  // Any address that is not a ring is taken as a tournament table.
  if (t.IsRing()) return FRings.GameExists(t);
  return FindTourneyTable(FTournaments, t.Table).Table != nullptr;
}

bool TTourneyTableDirectory::OpenTableState(const TTableAddress& t, std::string_view player,
                                            int language, TOpenTableState& state) {
  if (t.IsRing()) return FRings.OpenTableState(t, player, language, state);
  const TTourneyTableRef ref = FindTourneyTable(FTournaments, t.Table);
  if (!ref.Table) return false;
  state.Values = ref.Table->OpenValues();
  state.Lines = ref.Table->GetTablePacket();
  const TTourneyBanners banners = ref.Table->Banners(language);
  state.Left = banners.Left;
  state.Middle = banners.Middle;
  state.Right = banners.Right;
  state.Hand = ref.Table->GetHandNumber();
  return true;
}

bool TTourneyTableDirectory::IsPlayerSeated(std::string_view player) {
  // Being seated at a ring table or playing in any live tournament counts.
  if (FRings.IsPlayerSeated(player)) return true;
  for (const TTournament* tourney : FTournaments.All())
    if (tourney->AlreadyPlaying(player)) return true;
  return false;
}

std::string TTourneyTableDirectory::PlayerPacket(std::string_view game, std::string_view type) {
  return FRings.PlayerPacket(game, type);
}

std::string TTourneyTableDirectory::WaitPacket(std::string_view game, std::string_view type) {
  return FRings.WaitPacket(game, type);
}

int TTourneyTableDirectory::TournamentTableCount(std::string_view tournament) {
  const TTournament* tourney = FTournaments.Find(tournament);
  // A live tournament of that name is answered from here, and any other name is left to the ring
  // directory.
  return tourney ? tourney->TableCount() : FRings.TournamentTableCount(tournament);
}

std::string TTourneyTableDirectory::TournamentInfo(std::string_view tournament, int language) {
  return FRings.TournamentInfo(tournament, language);
}

void TTourneyTableDirectory::AddHistoryLine(const TTableAddress& t, std::string_view line) {
  if (t.IsRing()) return FRings.AddHistoryLine(t, line);
  const TTourneyTableRef ref = FindTourneyTable(FTournaments, t.Table);
  // A name that finds no table drops the line.
  if (ref.Table) ref.Table->QueueHistoryLine(line);
}

void TTourneyTableDirectory::AddTournamentHistoryLine(std::string_view tournament,
                                                      std::string_view line) {
  const TTournament* tourney = FTournaments.Find(tournament);
  if (!tourney) return;
  // Only tables with at least one seated player get the line.
  for (const auto& table : tourney->Tables())
    if (!table->Seated().empty()) table->QueueHistoryLine(line);
}

// --- The sessions' view.

std::optional<TTourneyTableFacts> TJoinedGameDirectory::TourneyTable(std::string_view table) const {
  const TTourneyTableRef ref = FindTourneyTable(FTournaments, table);
  if (!ref.Table) return std::nullopt;
  const TTournamentConfig config = ref.Tourney->Config();
  const TTourneyFigures figures = ref.Tourney->Figures();
  TTourneyTableFacts facts;
  facts.Tournament = ref.Tourney->ID();
  facts.TableNum = ref.Table->TableNum();
  facts.CanResign = config.CanResign;
  facts.HasRebuys = config.RebuyLevels > 0;
  facts.RebuyPeriod = figures.RebuyPeriod;
  facts.AddOnPeriod = figures.AddOnPeriod;
  return facts;
}

bool TJoinedGameDirectory::QueueTourneyTable(std::string_view table, const TPacket& command) {
  const TTourneyTableRef ref = FindTourneyTable(FTournaments, table);
  return ref.Table && ref.Table->QueueAdd(CommandText(command));
}

bool TJoinedGameDirectory::OpenTourneyTable(TPlayerSession& session, std::string_view table) {
  const TTourneyTableRef ref = FindTourneyTable(FTournaments, table);
  // The builders load the table by its own ID, not by the name the session gave.
  return ref.Table && FBuilders.LoadTable(session, TTableAddress::Tourney(ref.Table->ID()));
}

int TJoinedGameDirectory::TourneyTableSeat(std::string_view table,
                                           std::string_view player) const {
  const TTourneyTableRef ref = FindTourneyTable(FTournaments, table);
  // Returns 0 when the name finds no table.
  return ref.Table ? ref.Table->SeatOf(player) : 0;
}

}  // namespace q7
