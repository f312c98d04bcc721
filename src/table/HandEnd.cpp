// The end of a hand: every pot awarded (the showdown when a pot is
// contested), the results booked into the seats, the rake handed to the
// house, the seats cleared for the next hand and the hand callback queued.
#include "cards/HandRules.h"
#include "cards/HandText.h"
#include "context/ServiceContext.h"
#include "core/Packet.h"
#include "table/Hand.h"
#include "table/PotAward.h"
#include "table/TableHost.h"

namespace q7 {
namespace {

// "Main Pot", "Side Pot 2", "Pot" (one pot); with "Hi" / "Lo" for the
// halves of a Hi-Lo pot.
std::string PotNameKey(int pot, int pots, TPotHalf half) {
  std::string key = pots == 1 ? "DealerPot" : pot == 1 ? "DealerMainPot" : "DealerSidePot";
  if (half == phHigh) key += "Hi";
  if (half == phLow) key += "Lo";
  return key;
}

}  // namespace

bool THand::Showdown() {
  if (FSettings.SuspendChatAllIn) FPackets.SendSuspendChat(FAddress, false);
  const int n = Count();
  const int boards = FPots->Boards();
  std::vector<std::vector<TSeatValues>> values(static_cast<size_t>(boards),
                                               std::vector<TSeatValues>(static_cast<size_t>(n)));
  std::array<bool, kMaxSeats> inHand{};
  for (int s = 0; s < n; ++s) {
    const TTableSeat& seat = SeatAt(s);
    inHand[static_cast<size_t>(s)] = seat.HoldsCards();
    if (!seat.HoldsCards()) continue;
    for (int b = 0; b < boards; ++b) {
      TSeatCards cards;
      for (size_t k = 0; k < 5; ++k) cards.Board[k] = FBoard[static_cast<size_t>(b) * 5 + k];
      for (size_t k = 0; k < 7; ++k) cards.Cards[k] = static_cast<TCardCode>(seat.Cards[k]);
      if (FCom7 != 0) cards.Board[4] = FCom7;
      values[static_cast<size_t>(b)][static_cast<size_t>(s)] = {HighValue(FRules.Flags, cards),
                                                                LowValue(FRules.Flags, cards)};
    }
  }
  TAwardRules rules;
  rules.HiLo = FRules.HiLo;
  rules.Razz = FRules.Family == gfRazz;
  rules.OddChipStart = FRules.IsStud() ? std::max(FBringInPos, 0) : NextSeat(FPlay.FDealer - 1);
  const std::vector<TPotAward> awards =
      AwardPots(*FPots, std::span(inHand).first(static_cast<size_t>(n)), values, rules);
  bool shown = false;
  for (const TPotAward& award : awards) {
    if (!award.Uncontested && !shown) {
      shown = true;
      FStage = "HHEndShowdown";
      for (int s : InHandSeats()) {
        SeatAt(s).Summary.Showdown = true;
        FPackets.SendCards(FAddress, SeatAt(s).Cards, s + 1);
      }
    }
    if (award.NoLow) DealerChat("DealerNoLow", {});
    std::vector<TSeatAmount> winners;
    for (const auto& [s, chips] : award.Shares) {
      TTableSeat& seat = SeatAt(s);
      seat.Chips += chips;
      ++seat.Wins;
      winners.push_back({s + 1, chips});
    }
    FPackets.SendPotAward(FAddress, award.Pot, award.Board, winners);
    const std::string potKey = PotNameKey(award.Pot, FPots->Count(), award.Half);
    for (const auto& [s, chips] : award.Shares) {
      const std::string& player = SeatAt(s).Player;
      TLangTexts text;
      for (int lang = 0; lang < kTableLanguages; ++lang) {
        std::string pot = FContext.Text(potKey, lang);
        if (award.Pot > 1 && FPots->Count() > 1) pot += " " + std::to_string(award.Pot - 1);
        std::string hand;
        if (!award.Uncontested)
          hand = award.Half == phLow || rules.Razz
                     ? LowDescription(award.Value, lang)
                     : HandDescription(award.Value, true, FRules.Family == gfSixPlus, lang);
        const std::string amount = Chips(chips);
        text[static_cast<size_t>(lang)] =
            award.Uncontested ? FContext.Format("DealerWins", lang, {player, pot, amount})
            : award.Shares.size() > 1
                ? FContext.Format("DealerSplits", lang, {player, pot, amount, hand})
                : FContext.Format("DealerWinsHand", lang, {player, pot, amount, hand});
      }
      FPackets.SendChat(FAddress, FChatDealerColor, "", true, Texts("ReservedDealer", {}), text);
    }
    FHost.UpdatePackets();
    const int pause = award.Uncontested ? 500 : FSettings.System.ShowdownSeconds * 1000;
    if (!Wait(pause)) return false;
  }
  for (int s = 0; s < n; ++s) SeatAt(s).Summary.Cards = "";
  FCom7 = 0;
  return Wait(1000);
}

bool THand::EndHand() {
  const int n = Count();
  for (int s = 0; s < n; ++s) {
    TTableSeat& seat = SeatAt(s);
    if (!seat.DealtIn) continue;
    const Amount result = seat.Chips - seat.LastChips - seat.Added;
    seat.Summary.Net = result;
    seat.Net += result;
    seat.Added = Amount();
  }
  const Amount rake = FPots->RakeTotal();
  if (rake > Amount()) FHost.RakeToHouse(rake);
  for (int s = 0; s < n; ++s) {
    TTableSeat& seat = SeatAt(s);
    if (seat.Status == ssPlaying) seat.Action = paNone;
    seat.LastChips = seat.Bet = seat.Amount = Amount();
    seat.PotChips = {};
    seat.Pots = 0;
    seat.Cards = {};
    seat.Button.clear();
    seat.ShowMask.clear();
    seat.BustWait = seat.Show = seat.Muck = seat.DealtIn = false;
    if (seat.IsEmpty()) continue;
    FPackets.SendFoldCards(seat.Player, FAddress, false);
    if (FSettings.BankReset > 0 && seat.Hands > 0 && seat.Hands % FSettings.BankReset == 0)
      seat.TimeBank = FSettings.BankClock;
    if (seat.Status == ssRemove) FHost.UnseatPlayer(s + 1);
    seat.Summary = TSummaryRec();
  }
  FHost.SaveCrashList();
  if (FStraddleLive) FPackets.SendStraddleLive(FAddress, false);
  FStraddleLive = false;
  FHost.UpdatePackets();
  const THandSystemSettings& system = FSettings.System;
  if (system.CallbackEnable && system.CallbackHand && FContext.QueueCallback) {
    TPacket record;
    record.Add("Event", "Hand").Add("Hand", FPlay.FHandNumber).Add("Type", "Ring");
    record.Add("Name", FSettings.TableName).Add("Table", "1");
    FContext.QueueCallback(record);
  }
  if (FMixed) ++FPlay.FMixedHandCount;
  return Wait(1000);
}

}  // namespace q7
