/*
 * Builds the packets that a table sends to the browsers and hands them to the player sessions.
 * Head starts every table packet with Command, Table and Type. ToTable turns a packet into JSON
 * once and sends it to everybody at the table. ToTableByLanguage builds a separate text for each
 * language. ToPlayer sends to one player's session. FDirectory supplies the table state for the
 * opening packets: LoadTable and OpenTableForPlayer fetch a TOpenTableState, and SendLoadTable
 * then sends OpenTable, Table, the optional info packet, TableBanners, TableMessage, and the
 * optional TableHeader and Straddle packets, in that order.
 */
#include "table/TablePacketBuilders.h"

#include "context/ServiceContext.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "player/PlayerSessions.h"
#include "settings/SystemSettings.h"
#include "table/TablePacketBuildersCommon.h"

namespace q7 {

TTablePacketBuilders::TTablePacketBuilders(const TServiceContext& context,
                                           TPlayerSessions& sessions)
    : FContext(context), FSessions(sessions) {}

void TTablePacketBuilders::SetDirectory(TTableDirectory* directory) {
  // A null directory is replaced by the member FNoGames, so the FDirectory-> calls below need no
  // null check once this has run.
  FDirectory = directory ? directory : &FNoGames;
}

// The send functions append their own fields after these three, so every table packet begins with
// Command, Table and Type in that order.
TPacket TTablePacketBuilders::Head(std::string_view command, const TTableAddress& t) {
  TPacket packet;
  packet.AddQuoted("Command", command).AddQuoted("Table", t.Table).AddQuoted("Type", t.Type);
  return packet;
}

void TTablePacketBuilders::ToTable(const TTableAddress& t, const TPacket& packet) {
  // The JSON text is built once, and the same text goes to every session at t.Entry().
  FSessions.SendToTable(t.Entry(), JSONObject(packet));
}

void TTablePacketBuilders::ToTableByLanguage(const TTableAddress& t, const TPacket& packet,
                                             const std::function<void(TPacket&, int)>& fill) {
  // The sessions call this once per language they need. Each call fills a fresh copy, so the
  // fields set for one language never stay in the shared packet or reach the next language.
  FSessions.SendToTableByLanguage(t.Entry(), [&](int language) {
    TPacket copy = packet;
    fill(copy, language);
    return JSONObject(copy);
  });
}

bool TTablePacketBuilders::ToPlayer(std::string_view player, const TPacket& packet) {
  auto session = FSessions.FindPlayerSession(player);
  // False when the player has no session or when SendPacket reports failure.
  return session && session->SendPacket(packet);
}

bool TTablePacketBuilders::IsPlayerSeated(std::string_view player) {
  return FDirectory->IsPlayerSeated(player);
}

int TTablePacketBuilders::PlayerLanguage(std::string_view player) {
  return FSessions.PlayerLanguage(player);
}

std::chrono::system_clock::time_point TTablePacketBuilders::PlayerActivity(std::string_view player,
                                                                           bool ping) {
  return FSessions.PlayerActivity(player, ping);
}

void TTablePacketBuilders::SendPlayerText(std::string_view player, std::string_view lines) {
  FSessions.SendPlayerText(player, lines);
}

void TTablePacketBuilders::SendTablesSitting(std::string_view player, const TTableAddress& game,
                                             TListChange change) {
  // With no session, the sitting list is left unchanged and nothing is sent.
  auto session = FSessions.FindPlayerSession(player);
  if (!session) return;
  // Any change other than lcAdd removes the table. The packet then carries the session's whole
  // sitting list, not just the change.
  if (change == TListChange::lcAdd)
    session->AddSitting(game.Table, game.Type);
  else
    session->RemoveSitting(game.Table, game.Type);
  TPacket packet;
  packet.AddQuoted("Command", "TablesSitting").Add("Tables", session->GetSitting());
  session->SendPacket(packet);
}

void TTablePacketBuilders::SendTablesWaiting(std::string_view player, const TTableAddress& game,
                                             TListChange change) {
  auto session = FSessions.FindPlayerSession(player);
  if (!session) return;
  // Same pattern as the sitting list: any change other than lcAdd removes the table, and the full
  // waiting list is sent.
  if (change == TListChange::lcAdd)
    session->AddWaiting(game.Table, game.Type);
  else
    session->RemoveWaiting(game.Table, game.Type);
  TPacket packet;
  packet.AddQuoted("Command", "TablesWaiting").Add("Tables", session->GetWaiting());
  session->SendPacket(packet);
}

// False when the directory gives no state for the table. Otherwise the values stored in the state
// itself fill the OpenTable packet.
bool TTablePacketBuilders::LoadTable(TPlayerSession& session, const TTableAddress& t) {
  TOpenTableState state;
  if (!FDirectory->OpenTableState(t, session.Player(), session.Language(), state)) return false;
  SendLoadTable(session, t, state.Values, state);
  return true;
}

// Unlike LoadTable, this uses the caller's values and not state.Values. It does nothing, silently,
// when the player has no session or the directory gives no state.
void TTablePacketBuilders::OpenTableForPlayer(std::string_view player, const TTableAddress& t,
                                              const TOpenTableValues& values) {
  auto session = FSessions.FindPlayerSession(player);
  if (!session) return;
  TOpenTableState state;
  if (!FDirectory->OpenTableState(t, session->Player(), session->Language(), state)) return;
  SendLoadTable(*session, t, values, state);
}

void TTablePacketBuilders::SendLoadTable(TPlayerSession& session, const TTableAddress& t,
                                         const TOpenTableValues& v, const TOpenTableState& state) {
  // The session marks the table as open before any of the table's packets reach it.
  session.AddOpen(t.Table, t.Type);
  // A color that is empty or only whitespace falls back to the system setting. Anything else is
  // sent exactly as given, untrimmed.
  const std::string onColor =
      Trim(v.OnColor).empty() ? FContext.Settings->sValue(vtTableTextColorOn) : v.OnColor;
  const std::string offColor =
      Trim(v.OffColor).empty() ? FContext.Settings->sValue(vtTableTextColorOff) : v.OffColor;
  TPacket open = Head("OpenTable", t);
  open.AddQuoted("Game", v.Game).AddQuoted("Limit", v.Limit).AddQuoted("Mix", v.Mix);
  open.AddQuoted("Graphic", v.Graphic)
      .AddQuoted("OnColor", onColor)
      .AddQuoted("OffColor", offColor);
  AddFlag(open, "Beep", v.Beep);
  AddFlag(open, "SnG", v.SnG);
  AddFlag(open, "Straddle", v.Straddle);
  AddFlag(open, "Primary", v.Primary);
  AddFlag(open, "CanResign", v.CanResign);
  AddFlag(open, "OnBreak", v.OnBreak);
  open.Add("RebuyFee", v.RebuyFee).Add("MinChip", v.MinChip);
  session.SendPacket(open);

  TPacket table = Head("Table", t);
  AddLines(table, state.Lines);
  session.SendPacket(table);

  // The info lines become their own packet, sent only when they parse to at least one line, and
  // tagged with Target=Table.
  TPacket info = ParseLines(state.Info);
  if (!info.Empty()) {
    info.AddQuoted("Target", "Table");
    session.SendPacket(info);
  }

  TPacket banners = Head("TableBanners", t);
  banners.AddQuoted("Left", state.Left).AddQuoted("Middle", state.Middle);
  banners.AddQuoted("Right", state.Right);
  session.SendPacket(banners);

  TPacket message = Head("TableMessage", t);
  message.AddQuoted("Text", state.Message);
  session.SendPacket(message);

  // An empty hand text sends no TableHeader at all.
  if (!state.Hand.empty()) {
    TPacket header = Head("TableHeader", t);
    header.AddQuoted("Hand", state.Hand);
    session.SendPacket(header);
  }
  if (v.Straddle) {
    TPacket straddle = Head("Straddle", t);
    // Check is Yes only on a ring table whose state says straddled; every other table type always
    // gets No.
    AddFlag(straddle, "Check", t.IsRing() && state.Straddled);
    session.SendPacket(straddle);
  }
}

}  // namespace q7
