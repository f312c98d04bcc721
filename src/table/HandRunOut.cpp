// All-in run-outs of the Pot Limit and No Limit flop games: once fewer than
// two players holding cards can bet, the rest of the board comes without
// betting, a pause before each street; the players may first agree to run
// it twice.
#include "context/ServiceContext.h"
#include "table/Hand.h"
#include "table/TableHost.h"

namespace q7 {

bool THand::RunOut(int street) {
  ShowAllInHands();
  if (FSettings.RunItTwice && !AgreeToRunTwice()) return false;
  const int pause = FSettings.System.AllInPauseSeconds * 1000;
  for (int st = street; st < FRules.StreetCount; ++st) {
    if (!Wait(pause)) return false;
    DealStreet(st);
  }
  return FAgreedCards < 0 || RunSecondBoard();
}

// Asks the players holding cards when every one of them ticked "run it
// twice"; only a unanimous "Twice" runs it twice (FAgreedCards is then the
// number of board cards out). False when the table is closing now.
bool THand::AgreeToRunTwice() {
  const std::vector<int> holding = InHandSeats();
  for (int s : holding)
    if (!SeatAt(s).RunTwice) return true;
  if (FDeal->Left() < RunTwiceCardsNeeded(FBoardCards)) {
    DealerChat("DealerRunTwiceCards", {});
    return true;
  }
  for (int s : holding) {
    TTableSeat& seat = SeatAt(s);
    seat.Button.clear();
    TButtonsOffer offer;
    offer.Buttons[0] = "Once";
    offer.Buttons[1] = "Twice";
    FPackets.SendButtons(seat.Player, FAddress, offer);
  }
  DealerChat("DealerRunTwiceWait", {});
  if (!Wait(1000)) return false;
  const uint32_t deadline = Tick() + static_cast<uint32_t>(FSettings.System.RunTwiceSeconds) * 1000;
  bool agreed = false;
  for (;;) {
    int twice = 0;
    bool once = false;
    for (int s : holding) {
      const TTableSeat& seat = SeatAt(s);
      once = once || seat.Button == "Once" || seat.Status != ssPlaying;
      twice += seat.Button == "Twice";
    }
    agreed = !once && twice == static_cast<int>(holding.size());
    if (once || agreed || static_cast<int32_t>(deadline - Tick()) <= 0) break;
    if (!FHost.WaitUntil(deadline)) return false;
  }
  DealerChat(agreed ? "DealerRunTwiceYes" : "DealerRunTwiceNo", {});
  for (int s : holding) {
    SeatAt(s).Button.clear();
    FPackets.SendClear(SeatAt(s).Player, FAddress);
  }
  if (agreed) FAgreedCards = FBoardCards;
  return true;
}

bool THand::RunSecondBoard() {
  std::array<TCardCode, 5> first{};
  std::copy_n(FBoard.begin(), 5, first.begin());
  const std::array<TCardCode, 5> second = FDeal->SecondBoard(first, FAgreedCards);
  std::copy(second.begin(), second.end(), FBoard.begin() + 5);
  FBoard2Cards = FAgreedCards;
  History("HHRunTwice", {});
  const int pause = FSettings.System.AllInPauseSeconds * 1000;
  for (int st = 1; st < FRules.StreetCount; ++st) {
    const int cards = FRules.Streets[static_cast<size_t>(st)].BoardCards;
    if (FBoard2Cards >= 5) break;
    int before = 0;
    for (int k = 0; k <= st; ++k) before += FRules.Streets[static_cast<size_t>(k)].BoardCards;
    if (before <= FBoard2Cards) continue;  // this street was out before the agreement
    if (!Wait(pause)) return false;
    DealBoard(cards, 2);
  }
  FPots->RunTwice();
  return true;
}

}  // namespace q7
