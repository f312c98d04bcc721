// The end of a hand: every pot awarded (the showdown when a pot is
// contested), the results booked into the seats, the rake handed to the
// house, the seats cleared for the next hand and the hand callback queued.
#include <algorithm>

#include "cards/Cards.h"
#include "cards/HandRules.h"
#include "cards/HandText.h"
#include "context/ServiceContext.h"
#include "core/GameNames.h"
#include "core/Packet.h"
#include "table/Hand.h"
#include "table/PotAward.h"
#include "table/Showdown.h"
#include "table/TableHost.h"

namespace q7 {
namespace {

// "Main Pot", "Side Pot 2", "Pot" (one pot); with "Hi" / "Lo" for the
// halves of a Hi-Lo pot.
std::string PotNameKey(int pot, int pots, TPotHalf half) {
  // One pot gives DealerPot; with several pots, pot 1 gives DealerMainPot and later pots give
  // DealerSidePot.
  std::string key = pots == 1 ? "DealerPot" : pot == 1 ? "DealerMainPot" : "DealerSidePot";
  if (half == phHigh) key += "Hi";
  if (half == phLow) key += "Lo";
  return key;
}

}  // namespace

// A hand as the showdown describes it: Hi-Lo the high and the low, Razz the
// low, otherwise the high.
std::string THand::Describe(const TSeatValues& value, int lang) {
  const bool sixPlus = FRules.Family == gfSixPlus;
  // Razz is checked before HiLo, so it always gets the low alone.
  if (FRules.Family == gfRazz) return LowDescription(value.Low, lang);
  if (FRules.HiLo)
    return FContext.Format("HHShowdownHiLo", lang,
                           {HandDescription(value.High, true, sixPlus, lang),
                            LowDescription(value.Low, lang)});
  return HandDescription(value.High, true, sixPlus, lang);
}

// Side pots are numbered from 1: pot 3 of 3 gives the side pot text followed by 2.
std::string THand::PotText(int pot, int half, int lang) {
  std::string text =
      FContext.Text(PotNameKey(pot, FPots->Count(), static_cast<TPotHalf>(half)), lang);
  if (pot > 1 && FPots->Count() > 1) text += " " + std::to_string(pot - 1);
  return text;
}

// Turns over the cards that the seat's show mask keeps up ("d" keeps a card
// down): the Cards packet, the dealer's line and the history line, each with
// the player and the cards shown.
void THand::ShowCards(int s, std::string_view chatKey, std::string_view historyKey) {
  TTableSeat& seat = SeatAt(s);
  // A copy goes out with each down card replaced by a fixed code; the seat's own cards stay as
  // they are.
  std::array<int, kSeatCards> shown = seat.Cards;
  std::vector<TCardCode> up;
  std::string withHidden;
  for (size_t k = 0; k < shown.size(); ++k) {
    // Empty slots hold 0 and are skipped.
    if (seat.Cards[k] == 0) continue;
    const bool down = k < seat.ShowMask.size() && seat.ShowMask[k] == 'd';
    if (down)
      shown[k] = 53;
    else
      up.push_back(static_cast<TCardCode>(seat.Cards[k]));
    withHidden += (withHidden.empty() ? "" : " ") + (down ? std::string("??") : CardText(seat.Cards[k]));
  }
  seat.Summary.ShowCards = "[" + withHidden + "]";
  const std::string cards = CardListText(up);
  FPackets.SendCards(FAddress, shown, s + 1);
  DealerChat(chatKey, {seat.Player, cards});
  History(historyKey, {seat.Player, cards});
}

// Every player holding cards turns his hand over, the last player to bet or
// raise first, and each hand is described once (a board run twice gets both
// descriptions, " | " between them).
bool THand::ShowHands(const std::vector<std::vector<TSeatValues>>& values) {
  FStage = "HHEndShowdown";
  std::vector<TShowdownSeat> seats(static_cast<size_t>(Count()));
  for (int s = 0; s < Count(); ++s)
    seats[static_cast<size_t>(s)] = {SeatAt(s).HoldsCards(), SeatAt(s).Chips > Amount(),
                                     FPots->Eligible(s), false};
  // An empty plan falls back to the seats in hand, in table order.
  std::vector<int> order =
      PlanShowdown(seats, FPots->Count(), FLastAggressor, FFirstToAct).ShowOrder;
  if (order.empty()) order = InHandSeats();
  for (int s : order) {
    TTableSeat& seat = SeatAt(s);
    const size_t k = static_cast<size_t>(s);
    seat.Show = seat.Summary.Showdown = true;
    seat.Summary.ShowCards = seat.Summary.Cards;
    FPackets.SendCards(FAddress, seat.Cards, s + 1);
    TLangTexts chat;
    for (int lang = 0; lang < kTableLanguages; ++lang) {
      std::string text = Describe(values[0][k], lang);
      if (values.size() > 1) text += " | " + Describe(values[1][k], lang);
      seat.Summary.Action[static_cast<size_t>(lang)] = text;
      const TSeatValues& v = values[0][k];
      const bool sixPlus = FRules.Family == gfSixPlus;
      // The plain format serves two boards and high-only games. Otherwise Razz shows the low, and
      // Hi-Lo shows both halves of the first board.
      chat[static_cast<size_t>(lang)] =
          values.size() > 1 || (!FRules.HiLo && FRules.Family != gfRazz)
              ? FContext.Format("DealerShowsHand", lang, {seat.Player, seat.Summary.Cards, text})
          : FRules.Family == gfRazz
              ? FContext.Format("DealerShowsHandRazz", lang,
                                {seat.Player, seat.Summary.Cards, LowDescription(v.Low, lang)})
              : FContext.Format("DealerShowsHandHiLo", lang,
                                {seat.Player, seat.Summary.Cards,
                                 HandDescription(v.High, true, sixPlus, lang),
                                 LowDescription(v.Low, lang)});
    }
    FPackets.SendChat(FAddress, FChatDealerColor, "", false, Texts("ReservedDealer", {}), chat);
  }
  return Wait(500);
}

// The player who takes a pot without a showdown may show his cards (those
// his show mask keeps up) or muck them; he has 4 seconds, and no answer
// keeps them down. Asked once a hand. False when the table is closing now.
bool THand::OfferShowOrMuck(int s) {
  TTableSeat& seat = SeatAt(s);
  // A seat already shown, mucked or gone has nothing to answer, which keeps the offer to one a
  // hand.
  if (seat.Show || seat.Muck || seat.Status == ssEmpty) return true;
  seat.Button.clear();
  seat.ShowMask.clear();
  TButtonsOffer offer;
  offer.Buttons = {"Show", "Muck", "", ""};
  FPackets.SendButtons(seat.Player, FAddress, offer);
  // The signed difference keeps the deadline test right when the tick counter wraps.
  const uint32_t deadline = Tick() + 4000;
  while (seat.Button != "Show" && seat.Button != "Muck" && seat.Status != ssEmpty &&
         static_cast<int32_t>(deadline - Tick()) > 0)
    if (!FHost.WaitUntil(deadline)) return false;
  const bool show = seat.Button == "Show";
  seat.Button.clear();
  FPackets.SendClear(seat.Player, FAddress);
  // No answer, Muck or an emptied seat all count as a muck.
  if (!show || seat.Status == ssEmpty) {
    seat.Muck = true;
    return true;
  }
  seat.Show = true;
  ShowCards(s, "DealerShows", "DealerShows");
  // A shown hand holds the table for 2 s.
  return Wait(2000);
}

// Evaluates each holder on each board and asks PlanShowdown who may be offered show or muck. It
// then walks the awards from AwardPots: the first contested award turns all hands up, and each
// share gets a dealer line. The pot's rake line is written, an uncontested winner may show, and
// the chips go to the winners with a pause.
bool THand::Showdown() {
  FPlay.FPotResult = THandPotResult();
  if (FSettings.SuspendChatAllIn) FPackets.SendSuspendChat(FAddress, false);
  const int n = Count();
  // A board run twice gives two rows of values, each with one entry per seat.
  const int boards = FPots->Boards();
  std::vector<std::vector<TSeatValues>> values(static_cast<size_t>(boards),
                                               std::vector<TSeatValues>(static_cast<size_t>(n)));
  std::array<bool, kMaxSeats> inHand{};
  std::vector<TShowdownSeat> plan(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    TTableSeat& seat = SeatAt(s);
    inHand[static_cast<size_t>(s)] = seat.HoldsCards();
    plan[static_cast<size_t>(s)] = {seat.HoldsCards(), seat.Chips > Amount(), FPots->Eligible(s),
                                    seat.Show || seat.Muck};
    // Eligibility per seat goes into FPotResult, with the winners added below.
    FPlay.FPotResult.Eligible[static_cast<size_t>(s)] = FPots->Eligible(s);
    if (!seat.HoldsCards()) continue;
    // In case nobody shows.
    for (int lang = 0; lang < kTableLanguages; ++lang)
      seat.Summary.Action[static_cast<size_t>(lang)] = FContext.Text("HHWithoutShowdown", lang);
    for (int b = 0; b < boards; ++b) {
      TSeatCards cards;
      for (size_t k = 0; k < 5; ++k) cards.Board[k] = FBoard[static_cast<size_t>(b) * 5 + k];
      for (size_t k = 0; k < 7; ++k) cards.Cards[k] = static_cast<TCardCode>(seat.Cards[k]);
      // A shared seventh card fills board slot 4 for every seat.
      if (FCom7 != 0) cards.Board[4] = FCom7;
      values[static_cast<size_t>(b)][static_cast<size_t>(s)] = {HighValue(FRules.Flags, cards),
                                                                LowValue(FRules.Flags, cards)};
    }
  }
  const std::vector<int> offered =
      PlanShowdown(plan, FPots->Count(), FLastAggressor, FFirstToAct).Offered;
  TAwardRules rules;
  rules.HiLo = FRules.HiLo;
  rules.Razz = FRules.Family == gfRazz;
  // Odd chips start from the bring-in seat in stud, and otherwise from the seat after the button.
  rules.OddChipStart = FRules.IsStud() ? std::max(FBringInPos, 0) : NextSeat(FPlay.FDealer - 1);
  const std::vector<TPotAward> awards =
      AwardPots(*FPots, std::span(inHand).first(static_cast<size_t>(n)), values, rules);
  bool shown = false;
  for (const TPotAward& award : awards) {
    // ShowHands runs once, at the first contested award; uncontested pots before it need no cards
    // shown.
    if (!award.Uncontested && !shown) {
      shown = true;
      if (!ShowHands(values)) return false;
    }
    // A low half gets no showdown line of its own, so each pot's line is logged once.
    if (!award.Uncontested && (award.Half != phLow))
      History(FRules.IsStud() ? "HHShowDown7" : "HHShowDown",
              {PotText(award.Pot, award.Half, 0), BoardCards(award.Board)});
    if (award.NoLow) DealerChat("DealerNoLow", {});
    for (const auto& [s, chips] : award.Shares) {
      const std::string& player = SeatAt(s).Player;
      TLangTexts text;
      for (int lang = 0; lang < kTableLanguages; ++lang) {
        const std::string pot = PotText(award.Pot, award.Half, lang);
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
      // Only the language 0 text goes into the history.
      FHistory.push_back(text[0]);
    }
    // One rake line a pot, after both halves of a Hi-Lo pot.
    if (award.Half != phHigh) RakeLine(award.Board, award.Pot);
    // Only a winner that PlanShowdown offered is asked, and a failed offer ends the hand.
    if (award.Uncontested && std::find(offered.begin(), offered.end(), award.Shares.front().first) !=
                                 offered.end() &&
        !OfferShowOrMuck(award.Shares.front().first))
      return false;
    std::vector<TSeatAmount> winners;
    for (const auto& [s, chips] : award.Shares) {
      TTableSeat& seat = SeatAt(s);
      seat.Chips += chips;
      ++seat.Wins;
      winners.push_back({s + 1, chips});
      // Winners are kept only for board 1 and pot numbers 1 to kMaxPots.
      if (award.Board == 1 && award.Pot >= 1 && award.Pot <= kMaxPots)
        FPlay.FPotResult.Winners[static_cast<size_t>(award.Pot - 1)].push_back(s + 1);
    }
    FPackets.SendPotAward(FAddress, award.Pot, award.Board, winners);
    UpdatePackets();
    // Contested pots hold for ShowdownSeconds, and uncontested ones for 500 ms.
    const int pause = award.Uncontested ? 500 : FSettings.System.ShowdownSeconds * 1000;
    if (!Wait(pause)) return false;
  }
  // Cleared so that the next hand's evaluation starts without a shared card.
  FCom7 = 0;
  return Wait(1000);
}

// "Rake (r) Pot (p) Players (name: chips, ...)" for one pot, and the
// rakeback figures of everybody who put chips in it.
void THand::RakeLine(int board, int pot) {
  std::string players;
  const Amount raked = FPots->Raked(board, pot);
  // Gross is what the pot held before rake: 95 left after 5 raked gives 100.
  const Amount gross = FPots->Chips(board, pot) + raked;
  for (int s = 0; s < Count(); ++s) {
    const Amount putIn = FPots->PutIn(board, pot, s);
    if (putIn.IsZero()) continue;
    if (!players.empty()) players += ", ";
    const std::string player = DealtPlayer(s);
    players += player + ": " + Chips(putIn);
    // Rakeback is credited only to seats that put chips in, and only when the pot was raked.
    if (raked > Amount()) FHost.CreditRakeback(player, putIn, raked, gross, FDealt);
  }
  History("HHRakePlayers", {Chips(raked), Chips(gross), players});
}

// The replay viewer's record of the hand, each recipient in his language.
void THand::SendReplay() {
  TReplayRec replay;
  replay.Hand = FPlay.FHandNumber;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    replay.Game[static_cast<size_t>(lang)] =
        GameCaption(FRules.Name, lang, FContext.Readers().LangText);
  replay.Board = FRules.IsStud() ? "" : BoardCards(1);
  // The second board appears only when the players agreed to run it.
  replay.Board2 = FAgreedCards >= 0 ? BoardCards(2) : "";
  // Board slots never dealt are marked as rabbit cards: FBoardCards of 3 marks slots 3 and 4.
  for (int k = FBoardCards; k < 5 && !FRules.IsStud(); ++k) replay.Rabbit[static_cast<size_t>(k)] = true;
  replay.Dealer = FPlay.FDealer;
  // An FBringInPos of -1 gives 0.
  replay.BringIn = FBringInPos + 1;
  replay.Pots = FPots->Count();
  // The total includes the rake, so it is the gross pot.
  replay.Total = FPots->Total() + FPots->RakeTotal();
  replay.Rake = FPots->RakeTotal();
  for (int s = 0; s < Count(); ++s) {
    const TTableSeat& seat = SeatAt(s);
    const size_t k = static_cast<size_t>(s);
    replay.Seat[k] = s + 1;
    // A player who left during the hand is replayed from what the hand kept.
    const bool left = Left(s);
    // A seat neither dealt in nor left has nothing to replay.
    if (!seat.DealtIn && !left) continue;
    const TVacated& dealt = FVacated[k];
    const TSummaryRec& summary = left ? dealt.Summary : seat.Summary;
    replay.Name[k] = left ? dealt.Player : seat.Player;
    replay.Stack[k] = left ? dealt.Stack : seat.LastChips;
    replay.Avatar[k] = left ? dealt.Avatar : seat.Avatar;
    replay.AvatarCrc[k] = left ? dealt.AvatarCrc : seat.AvatarCrc;
    replay.Cards[k] = summary.ShowCards;
    for (int lang = 0; lang < kTableLanguages; ++lang)
      replay.Action[static_cast<size_t>(lang)][k] = summary.Action[static_cast<size_t>(lang)];
  }
  FPackets.SendReplay(FAddress, replay);
}

// Busted players get RebuySeconds to add chips, sit out or leave before the
// next hand; a click on any of those buttons ends a seat's wait.
bool THand::RebuyPause() {
  const int seconds = FSettings.System.RebuySeconds;
  // Zero or negative seconds skip the pause.
  if (seconds <= 0) return true;
  const Amount required = RequiredStack(FRules, FSettings.Stakes, FMixed);
  std::vector<int> busted;
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    // Only playing seats below the required stack and without auto rebuy are asked.
    if (seat.Status != ssPlaying || seat.Chips >= required || seat.AutoRebuy != Amount()) continue;
    seat.BustWait = true;
    seat.Button.clear();
    TButtonsOffer offer;
    offer.Buttons = {"Add Chips", "Sitout", "Leave", ""};
    FPackets.SendButtons(seat.Player, FAddress, offer);
    busted.push_back(s);
  }
  if (busted.empty()) return true;
  DealerChat("DealerBustedRebuy", {});
  const uint32_t deadline = Tick() + static_cast<uint32_t>(seconds) * 1000;
  for (;;) {
    bool waiting = false;
    for (int s : busted) {
      TTableSeat& seat = SeatAt(s);
      // A click, a status change or a top-up ends that seat's wait.
      if (!seat.Button.empty() || seat.Status != ssPlaying || seat.Chips >= required)
        seat.BustWait = false;
      waiting = waiting || seat.BustWait;
    }
    // The deadline passing also returns true; only a failed WaitUntil returns false.
    if (!waiting || static_cast<int32_t>(deadline - Tick()) <= 0) return true;
    if (!FHost.WaitUntil(deadline)) return false;
  }
}

// Closes the hand: writes the summary, replay and history, then gives busted players their rebuy
// pause and books each dealt-in seat's net result. It hands the rake to the house, clears every
// seat, unseats those marked for removal and queues the hand callback. Returns false when the
// rebuy pause or the last wait fails.
bool THand::EndHand() {
  const int n = Count();
  HistorySummary(FPots->Total() + FPots->RakeTotal(), FPots->RakeTotal());
  SendReplay();
  // Summary, replay and history are written before the rebuy pause and before the seats are
  // cleared below.
  SaveHistory();
  if (!RebuyPause()) return false;
  for (int s = 0; s < n; ++s) {
    TTableSeat& seat = SeatAt(s);
    if (!seat.DealtIn) continue;
    // Net is the end stack less the start and the chips added: a start of 100, 50 added and an end
    // of 180 gives +30.
    const Amount result = seat.Chips - seat.LastChips - seat.Added;
    seat.Summary.Net = result;
    seat.Net += result;
    seat.Added = Amount();
  }
  const Amount rake = FPots->RakeTotal();
  // Handed over once a hand, from the pots' rake total.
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
    // Empty seats stop here after the reset, with no packet and no summary reset.
    if (seat.IsEmpty()) continue;
    FPackets.SendFoldCards(seat.Player, FAddress, false);
    // The time bank refills every BankReset hands a seat has played: with 50, at hands 50, 100 and
    // so on.
    if (FSettings.BankReset > 0 && seat.Hands > 0 && seat.Hands % FSettings.BankReset == 0)
      seat.TimeBank = FSettings.BankClock;
    // Seats marked for removal are unseated only after their hand is cleared.
    if (seat.Status == ssRemove) FHost.UnseatPlayer(s + 1);
    // Cleared last, after the replay and history above have used it.
    seat.Summary = TSummaryRec();
  }
  FHost.SaveCrashList();
  if (FStraddleLive) FPackets.SendStraddleLive(FAddress, false);
  // The straddle state lasts one hand.
  FStraddleLive = false;
  FEnded = true;
  UpdatePackets();
  const THandSystemSettings& system = FSettings.System;
  if (system.CallbackEnable && system.CallbackHand && FContext.QueueCallback) {
    TPacket record;
    // A TableType of "T" is reported as a tourney, and anything else as a ring game.
    const bool tourney = FSettings.TableType == "T";
    record.Add("Event", "Hand").Add("Hand", FPlay.FHandNumber);
    record.Add("Type", tourney ? "Tourney" : "Ring");
    // An empty event name or event table falls back to the table name and to 1.
    record.Add("Name", FSettings.EventName.empty() ? FSettings.TableName : FSettings.EventName);
    record.Add("Table", FSettings.EventTable.empty() ? "1" : FSettings.EventTable);
    FContext.QueueCallback(record);
  }
  // Counted only for mixed games, after the hand ends.
  if (FMixed) ++FPlay.FMixedHandCount;
  return Wait(1000);
}

}  // namespace q7
