/*
 * Answers the sessions' and the builders' questions about ring tables. Each call finds a table by
 * name in TRingTables and copies what the table reports into the interface's types. A missing
 * table gives false, nullopt, an empty text or packet, or a default answer. Requests that act on a
 * table go into its command queue (QueueRing, AddHistoryLine) or call the table directly
 * (StartRingGame).
 */
#include "ring/RingDirectory.h"

#include "core/Strings.h"
#include "ring/RingTables.h"
#include "table/TablePacketBuilders.h"

namespace q7 {
namespace {

TGameState GameState(TRingStatus status) {
  // Both closing statuses read as closing. The return after the switch covers a value outside the
  // listed cases.
  switch (status) {
    case rsClosed: return gsClosed;
    case rsCloseNow:
    case rsCloseHand: return gsClosing;
    case rsPaused: return gsPaused;
    case rsRunning: return gsRunning;
    case rsWaiting: return gsWaiting;
  }
  return gsClosed;
}

}  // namespace

// --- The builders' view.

TRingGame* TRingTableDirectory::Find(std::string_view name, std::string_view type) const {
  // Only type "R" names a ring table; any other type finds nothing.
  return type == "R" ? FTables.Find(name) : nullptr;
}

bool TRingTableDirectory::GameExists(const TTableAddress& t) {
  return Find(t.Table, t.Type) != nullptr;
}

bool TRingTableDirectory::OpenTableState(const TTableAddress& t, std::string_view player,
                                         int language, TOpenTableState& state) {
  const TRingGame* table = Find(t.Table, t.Type);
  // A closed table is not opened here, although it still counts for GameExists.
  if (!table || table->Status() == rsClosed) return false;
  state.Values = table->OpenValues();
  state.Lines = table->GetTablePacket();
  state.Info = table->GetInfoPacket(language).Join("\r\n");
  TRingBanners banners = table->Banners(language);
  state.Left = std::move(banners.Left);
  state.Middle = std::move(banners.Middle);
  state.Right = std::move(banners.Right);
  state.Message = table->TableMessageFor(player, language);
  state.Hand = table->GetHandNumber();
  // An empty player, such as an observer, is never reported as straddled.
  state.Straddled = !player.empty() && table->IsPlayerStraddled(player);
  return true;
}

bool TRingTableDirectory::IsPlayerSeated(std::string_view player) {
  // Walks every table, and the first table that gives a seat number ends the walk.
  for (const TRingGame* table : FTables.Tables())
    if (table->PlayerToSeat(player) > 0) return true;
  return false;
}

std::string TRingTableDirectory::PlayerPacket(std::string_view game, std::string_view type) {
  const TRingGame* table = Find(game, type);
  return table ? table->GetPlayerPacket().Join("\r\n") : std::string();
}

std::string TRingTableDirectory::WaitPacket(std::string_view game, std::string_view type) {
  const TRingGame* table = Find(game, type);
  return table ? table->GetWaitPacket().Join("\r\n") : std::string();
}

void TRingTableDirectory::AddHistoryLine(const TTableAddress& t, std::string_view line) {
  TRingGame* table = Find(t.Table, t.Type);
  if (!table) return;
  TPacket command;
  // The line travels as a command, so CmdHistoryLine adds it on the table's own thread.
  command.Add("Command", "HistoryLine").Add("Text", std::string(line));
  table->QueueAdd(CommandText(command));
}

// --- The sessions' view.

std::vector<std::string> TRingGameDirectory::RingGameNames() const {
  std::vector<std::string> names;
  for (const TRingGame* table : FTables.Tables()) names.push_back(table->ID());
  return names;
}

std::optional<TRingGameFacts> TRingGameDirectory::RingGame(std::string_view name) const {
  const TRingGame* table = FTables.Find(name);
  if (!table) return std::nullopt;
  // The configuration is copied once, so every field below comes from the same copy.
  const TRingGameConfig c = table->Config();
  TRingGameFacts f;
  f.Name = table->ID();
  f.State = GameState(table->Status());
  f.Primary = c.PrimaryCurrency;
  f.PermPlay = Trim(c.PermPlay);
  f.PermObserve = Trim(c.PermObserve);
  f.Password = c.Password;
  // A game counts as private only when a password is also set.
  f.Private = c.PrivateGame && !c.Password.empty();
  f.AllowDupeIPs = c.AllowDupeIPs;
  f.StraddleOk = table->StraddleOk();
  f.StartCode = c.StartCode;
  f.PermPlayerChat = Trim(c.PermPlayerChat);
  f.PermObserverChat = Trim(c.PermObserverChat);
  return f;
}

TRingPlayer TRingGameDirectory::RingPlayer(std::string_view name, std::string_view player) const {
  TRingPlayer at;
  const TRingGame* table = FTables.Find(name);
  // With no table or an empty player, the default TRingPlayer is returned.
  if (!table || player.empty()) return at;
  const std::vector<TSeatView> seats = table->SeatView();
  for (size_t i = 0; i < seats.size(); ++i) {
    // Seat numbers are one-based, so index 0 is seat 1. Here the player's name is compared
    // ignoring case.
    if (seats[i].Status == ssEmpty || !SameText(seats[i].Player, player)) continue;
    at.Seat = static_cast<int>(i) + 1;
    at.Chips = seats[i].Chips;
    break;
  }
  at.Waiting = table->WaitPosition(player) > 0;
  // WaitLang is read only for a player on the waiting list.
  if (at.Waiting) at.WaitLang = table->WaitLanguage(player);
  return at;
}

std::array<Amount, kCurrencyCount> TRingGameDirectory::RingChipsInPlay(
    std::string_view player, const std::function<void()>& readAccount) const {
  // readAccount is passed unchanged to the count over all tables.
  return TRingGame::ChipsInPlay(FTables.Tables(), player, readAccount);
}

bool TRingGameDirectory::RingIsDupeIP(std::string_view name, std::string_view ip) const {
  const TRingGame* table = FTables.Find(name);
  return table && table->IsDupeIP(ip);
}

bool TRingGameDirectory::QueueRing(std::string_view name, const TPacket& command) {
  TRingGame* table = FTables.Find(name);
  // Returns false both when there is no table and when QueueAdd returns false.
  return table && table->QueueAdd(CommandText(command));
}

TPacket TRingGameDirectory::RingLobbyLine(std::string_view name, int lang) const {
  const TRingGame* table = FTables.Find(name);
  // A closed table drops out of the lobby with an empty packet.
  if (!table || table->Status() == rsClosed) return {};
  return table->GetLobbyPacket(lang);
}

TPacket TRingGameDirectory::RingPlayerPacket(std::string_view name) const {
  const TRingGame* table = FTables.Find(name);
  return table ? table->GetPlayerPacket() : TPacket();
}

TPacket TRingGameDirectory::RingWaitPacket(std::string_view name) const {
  const TRingGame* table = FTables.Find(name);
  return table ? table->GetWaitPacket() : TPacket();
}

TPacket TRingGameDirectory::RingInfoPacket(std::string_view name, int lang) const {
  const TRingGame* table = FTables.Find(name);
  return table ? table->GetInfoPacket(lang) : TPacket();
}

bool TRingGameDirectory::OpenRingTable(TPlayerSession& session, std::string_view name) {
  const TRingGame* table = FTables.Find(name);
  // The address is built from the table's own ID rather than the name passed in.
  return table && FBuilders.LoadTable(session, TTableAddress::Ring(table->ID()));
}

void TRingGameDirectory::StartRingGame(std::string_view name) {
  TRingGame* table = FTables.Find(name);
  if (!table) return;
  table->Resume(true);  // tells the table and sends its banners
}

void TRingGameDirectory::SendTableChat(std::string_view table, std::string_view type,
                                       std::string_view color, std::string_view title,
                                       const TLangTexts& player, const TLangTexts& text) {
  // The address is passed to the builders as given; no table is looked up for it.
  FBuilders.SendChat(TTableAddress{std::string(table), std::string(type)}, color, title, false,
                     player, text);
}

}  // namespace q7
