// The packets for one player at a table: his buttons, his own cards (masked
// with his session's seed), his offers and dialogs.
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "cards/Generator.h"
#include "context/ServiceContext.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "player/PlayerSessions.h"
#include "table/CardMask.h"
#include "table/TablePacketBuilders.h"
#include "table/TablePacketBuildersCommon.h"

namespace q7 {
namespace {

// The hand ranks' "no qualifying low" value, sent as 0.
constexpr int64_t kNoLowRank = 16777215;

}  // namespace

void TTablePacketBuilders::SendButtons(std::string_view player, const TTableAddress& t,
                                       const TButtonsOffer& o) {
  TPacket packet = Head("Buttons", t);
  // The buttons are numbered from 1 in the order of o.Buttons.
  for (size_t i = 0; i < o.Buttons.size(); ++i)
    packet.AddQuoted("Button" + std::to_string(i + 1), o.Buttons[i]);
  AddFlag(packet, "Preflop", o.Preflop);
  packet.Add("BringIn", o.BringIn).Add("Call", o.Call).Add("MinRaise", o.MinRaise);
  packet.Add("MaxRaise", o.MaxRaise).Add("IncRaise", o.IncRaise).Add("Multiple", o.Multiple);
  packet.Add("BB", o.BB).Add("Bet", o.Bet).Add("Pot", o.Pot).Add("TimeBank", o.TimeBank);
  ToPlayer(player, packet);
}

void TTablePacketBuilders::SendNextMove(std::string_view player, const TTableAddress& t,
                                        Amount call) {
  ToPlayer(player, Head("NextMove", t).Add("Call", call));
}

void TTablePacketBuilders::SendClear(std::string_view player, const TTableAddress& t) {
  ToPlayer(player, Head("Clear", t));
}

void TTablePacketBuilders::SendFoldCards(std::string_view player, const TTableAddress& t,
                                         bool ghost) {
  TPacket packet = Head("FoldCards", t);
  AddFlag(packet, "Ghost", ghost);
  ToPlayer(player, packet);
}

void TTablePacketBuilders::SendSitOut(std::string_view player, const TTableAddress& t, bool show) {
  TPacket packet = Head("SitOut", t);
  AddFlag(packet, "Show", show);
  ToPlayer(player, packet);
}

void TTablePacketBuilders::SendTableCapBanner(std::string_view player, const TTableAddress& t,
                                              std::string_view cap) {
  ToPlayer(player, Head("TableCapBanner", t).AddQuoted("Cap", cap));
}

void TTablePacketBuilders::SendMixedChoice(std::string_view player, std::string_view ringTable,
                                           std::string_view games, int select) {
  // The address is always built as a ring table from the given name.
  const auto t = TTableAddress::Ring(std::string(ringTable));
  ToPlayer(player, Head("MixedChoice", t).Add("Games", games).Add("Select", select));
}

void TTablePacketBuilders::SendInvite(std::string_view player, std::string_view ringTable,
                                      int timerSeconds, Amount minBuyIn, Amount maxBuyIn,
                                      Amount defBuyIn, bool primary, bool rathole) {
  // Without an accounts service, or without an account for the player, no invite is sent.
  if (!FContext.Accounts) return;
  auto account = FContext.Accounts->GetAccount(player);
  if (!account) return;
  // Primary picks GetBalance; otherwise GetBalance2 is used.
  const Amount balance = primary ? account->GetBalance() : account->GetBalance2();
  // The account handle is released as soon as the balance is read. The rest of the work needs only
  // the copied value.
  account.Reset();
  TPacket packet = Head("Invite", TTableAddress::Ring(std::string(ringTable)));
  packet.Add("Timer", timerSeconds).Add("MinBuyIn", minBuyIn).Add("MaxBuyIn", maxBuyIn);
  packet.Add("DefBuyIn", defBuyIn).Add("Balance", balance);
  AddFlag(packet, "Primary", primary);
  AddFlag(packet, "Rathole", rathole);
  ToPlayer(player, packet);
}

void TTablePacketBuilders::SendRules6Holdem(std::string_view player, const TTableAddress& t) {
  ToPlayer(player, Head("Rules6Holdem", t));
}

void TTablePacketBuilders::SendPlayerTableMessage(std::string_view player, const TTableAddress& t,
                                                  std::string_view text) {
  auto session = FSessions.FindPlayerSession(player);
  // Only a player whose session has this table open receives the message; others are skipped
  // without error.
  if (!session || !session->IsTableOpen(t.Table, t.Type)) return;
  session->SendPacket(Head("TableMessage", t).AddQuoted("Text", text));
}

void TTablePacketBuilders::SendECards(std::string_view player, const TTableAddress& t,
                                      std::string_view hand, const std::array<int, 6>& cards,
                                      bool show) {
  auto session = FSessions.FindPlayerSession(player);
  if (!session) return;
  // A new 8-hex-digit salt is drawn for every packet. It is sent in the packet next to the cards
  // masked with it and the session's seed.
  const std::string salt = FContext.Generator->RandomHex(8);
  const auto masked = MaskCards(session->Seed(), salt, cards);
  TPacket packet = Head("ECards", t);
  packet.AddQuoted("Salt", salt).AddQuoted("Hand", hand);
  for (size_t i = 0; i < masked.size(); ++i)
    packet.AddQuoted("Card" + std::to_string(i + 1), masked[i]);
  AddFlag(packet, "Show", show);
  session->SendPacket(packet);
}

void TTablePacketBuilders::SendHandHelper(std::string_view player, const TTableAddress& t,
                                          int64_t highRank, int64_t lowRank, bool sixPlus) {
  auto session = FSessions.FindPlayerSession(player);
  if (!session) return;
  const std::string seed = session->Seed();
  // The high and low ranks each get their own fresh salt.
  const std::string highSalt = FContext.Generator->RandomHex(8);
  const std::string lowSalt = FContext.Generator->RandomHex(8);
  // The no-low value is turned into 0 before masking, so the packet never carries it.
  if (lowRank == kNoLowRank) lowRank = 0;
  TPacket packet = Head("HandHelper", t);
  packet.AddQuoted("HSalt", highSalt).AddQuoted("LSalt", lowSalt);
  // Ranks are cast to uint32_t before masking.
  packet.AddQuoted("HRank", MaskRank(seed, highSalt, static_cast<uint32_t>(highRank)));
  packet.AddQuoted("LRank", MaskRank(seed, lowSalt, static_cast<uint32_t>(lowRank)));
  AddFlag(packet, "SixPlus", sixPlus);
  session->SendPacket(packet);
}

void TTablePacketBuilders::SendMessageAddon(std::string_view player, std::string_view title,
                                            std::string_view text, const TTableAddress& t) {
  TPacket packet;
  // Head is not used here: Title and Text come before Table and Type.
  packet.AddQuoted("Command", "MessageAddon").AddQuoted("Title", title).AddQuoted("Text", text);
  packet.AddQuoted("Table", t.Table).AddQuoted("Type", t.Type);
  ToPlayer(player, packet);
}

void TTablePacketBuilders::SendMessage(std::string_view player, std::string_view text,
                                       const TTableAddress& t) {
  auto session = FSessions.FindPlayerSession(player);
  if (!session) return;
  TPacket packet;
  packet.AddQuoted("Command", "Message");
  // The dialog title is taken in the language of the player's session.
  packet.AddQuoted("Title", FContext.Text("DialogMessage", session->Language()));
  packet.AddQuoted("Text", text).AddQuoted("Table", t.Table).AddQuoted("Type", t.Type);
  session->SendPacket(packet);
}

}  // namespace q7
