// Dealing: the hole cards of each family, the board streets of the flop
// games (Courchevel's first board card before the first round) and the
// up and down cards of the stud streets with the shared seventh card.
#include <stdexcept>

#include "cards/HandRules.h"
#include "context/ServiceContext.h"
#include "table/Hand.h"
#include "table/TableHost.h"

namespace q7 {
namespace {

// The cards of one seat for the evaluators.
TSeatCards SeatCards(const TTableSeat& seat, std::span<const TCardCode> board, TCardCode com7) {
  TSeatCards cards;
  for (size_t k = 0; k < 5 && k < board.size(); ++k) cards.Board[k] = board[k];
  for (size_t k = 0; k < 7; ++k) cards.Cards[k] = static_cast<TCardCode>(seat.Cards[k]);
  if (com7 != 0) cards.Board[4] = com7;
  return cards;
}

}  // namespace

bool THand::DealHoleCards() {
  const int n = Count();
  // The seats that were playing when the blinds were set are dealt in: one
  // who left or sat out since then gets his cards and folds at his turn,
  // so the deal never fails on a button that has just left.
  const std::span<const bool> play(FDealtIn.data(), static_cast<size_t>(n));
  std::vector<int> order;
  if (FRules.IsStud()) {
    order = StudDealOrder(play);
  } else {
    const auto flopOrder = FlopDealOrder(play, FPlay.FDealer - 1);
    if (!flopOrder) throw std::runtime_error(std::string(kButtonStatusError));
    order = *flopOrder;
  }
  const int downFirst = FRules.IsStud() ? 2 : FRules.HoleCards;
  const auto hole = FDeal->DealRounds(order, downFirst);
  for (size_t k = 0; k < order.size(); ++k) {
    TTableSeat& seat = SeatAt(order[k]);
    for (size_t c = 0; c < hole[k].size(); ++c) seat.Cards[c] = hole[k][c];
    seat.DealtIn = true;
    FVacated[static_cast<size_t>(order[k])] = {true, seat.Player, seat.LastChips, seat.Avatar,
                                              seat.AvatarCrc, {}};
    ++seat.Hands;
    if (!FRules.IsStud()) ++seat.FlopHands;
  }
  FDealt = static_cast<int>(order.size());
  std::vector<int> dealt;
  for (int s = 0; s < n; ++s)
    if (SeatAt(s).DealtIn) dealt.push_back(s + 1);
  FPackets.SendDeal(FAddress, dealt);
  History("HHHoleCards", {std::to_string(FDealt)});
  FStage = "HHEndPreFlop";  // stud: third street, named as it is dealt
  if (FRules.IsStud()) {
    DealStudStreet(0);
  } else {
    for (int s = 0; s < n; ++s)
      if (SeatAt(s).DealtIn) SendOwnCards(s);
    if (FRules.Family == gfCourchevel) DealBoard(1, 0);
  }
  const int perSeat = FRules.Family == gfHoldem || FRules.Family == gfSixPlus ? 50
                      : FRules.IsStud()                                       ? 75
                                                                              : 100;
  FPlay.FNewGame = false;
  return Wait(n * perSeat + 1000);
}

void THand::SendOwnCards(int s) {
  TTableSeat& seat = SeatAt(s);
  std::array<TCardCode, 7> codes{};
  for (size_t k = 0; k < 7; ++k) codes[k] = static_cast<TCardCode>(seat.Cards[k]);
  seat.Summary.Cards = CardListText(codes);
  std::array<int, 6> own{};
  for (size_t k = 0; k < 6; ++k) own[k] = seat.Cards[k];
  FPackets.SendECards(seat.Player, FAddress, FPlay.FHandNumber, own, false);
  const TSeatCards cards = SeatCards(seat, std::span(FBoard).first(5), FCom7);
  FPackets.SendHandHelper(seat.Player, FAddress, HighValue(FRules.Flags, cards),
                          LowValue(FRules.Flags, cards), FRules.Family == gfSixPlus);
}

bool THand::DealStreet(int street) {
  const TStreetRule& rule = FRules.Streets[static_cast<size_t>(street)];
  if (FRules.IsStud()) {
    DealStudStreet(street);
    return true;
  }
  DealBoard(rule.BoardCards, FAgreedCards >= 0 ? 1 : 0);
  for (int s = 0; s < Count(); ++s) {
    TTableSeat& seat = SeatAt(s);
    if (!seat.HoldsCards()) continue;
    if (street == 1) ++seat.Flops;
    SendOwnCards(s);
  }
  return true;
}

// Deals `cards` more to the first board (stage 0, or 1 when the board runs
// twice) or shows them on the second board (stage 2) and announces them.
void THand::DealBoard(int cards, int stage) {
  const size_t base = stage == 2 ? 5 : 0;
  int& count = stage == 2 ? FBoard2Cards : FBoardCards;
  // The second board was drawn when the players agreed; it is shown street
  // by street like the first.
  for (int k = 0; k < cards && count < 5; ++k, ++count)
    if (stage != 2) FBoard[base + static_cast<size_t>(count)] = FDeal->DealCard();
  // The history's street lines put the brackets around the cards.
  const auto text = [&](int from, int to) {
    const std::string list = CardListText(std::span(FBoard).subspan(
        base + static_cast<size_t>(from), static_cast<size_t>(to - from)));
    return list.substr(1, list.size() - 2);
  };
  const bool courchevel = FRules.Family == gfCourchevel;
  if (count == 1 && courchevel) {
    FPackets.SendPreFlop(FAddress, FBoard[base]);
    History("HHPreFlop", {text(0, 1)});
  } else if (count == 3) {
    FPackets.SendFlop(FAddress, stage, courchevel, FBoard[base], FBoard[base + 1],
                      FBoard[base + 2]);
    History("HHFlop", {text(0, 3)});
    FStage = "HHEndFlop";
  } else if (count == 4) {
    FPackets.SendTurn(FAddress, stage, FBoard[base + 3]);
    History("HHTurn", {text(0, 4)});
    FStage = "HHEndTurn";
  } else if (count == 5) {
    FPackets.SendRiver(FAddress, stage, FBoard[base + 4]);
    History("HHRiver", {text(0, 5)});
    FStage = "HHEndRiver";
  }
}

// Stud street `street` (0 is third street, whose two down cards are already
// out): an up card to every seat holding cards, a down card on seventh
// street, or one shared up card when the deck cannot give everyone one.
void THand::DealStudStreet(int street) {
  const TStreetRule& rule = FRules.Streets[static_cast<size_t>(street)];
  const size_t slot = static_cast<size_t>(rule.StudStreet - 1);  // 3rd street -> card 3
  std::vector<int> holding = InHandSeats();
  static constexpr std::string_view kStudKeys[] = {"HH3rdStreet", "HH4thStreet", "HH5thStreet",
                                                   "HH6thStreet"};
  if (rule.StudStreet == 7 && SharedSeventhCard(FDeal->Left(), static_cast<int>(holding.size()))) {
    FCom7 = FDeal->DealCard();
    History("HHRiver", {"[" + CardText(FCom7) + "]"});
    std::array<int, 8> up{};
    FPackets.SendStreet(FAddress, 7, up);
    FBoard[4] = FCom7;
  } else {
    std::array<int, 8> up{};
    for (int s : holding) {
      TTableSeat& seat = SeatAt(s);
      seat.Cards[slot] = FDeal->DealCard();
      if (rule.UpCards > 0 && s < 8) up[static_cast<size_t>(s)] = seat.Cards[slot];
    }
    if (rule.StudStreet <= 6) {
      History(kStudKeys[rule.StudStreet - 3], {});
      for (int s : holding)
        History("HHDealt", {Name(s), "[" + CardText(SeatAt(s).Cards[slot]) + "]"});
    } else {
      History("HHRiver", {""});
    }
    FPackets.SendStreet(FAddress, rule.StudStreet, up);
  }
  for (int s : holding) SendOwnCards(s);
  FStage = rule.StudStreet <= 6 ? "HHEndStreet" + std::to_string(rule.StudStreet) : "HHEndRiver";
}

}  // namespace q7
