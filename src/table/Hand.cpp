/*
 * Runs one hand through its stages in a fixed order and holds the helpers the stage files share:
 * seat access, waits, chat and history texts, and publishing the view. THandPlay outlives each
 * hand. PlayHand builds a THand over it and the host, and clears the live history pointer however
 * the hand ends. A stage that returns false stops the hand at once, and Play reports that as
 * hoClosing.
 */
#include "table/Hand.h"

#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/GameNames.h"
#include "settings/SystemSettings.h"
#include "table/HandHistoryFile.h"
#include "table/TableHost.h"

namespace q7 {

THand::THand(THandPlay& play, TTableHost& host)
    : FPlay(play),
      FHost(host),
      FContext(host.Context()),
      FPackets(host.Packets()),
      FSettings(host.HandSettings()) {
  // Clamping to 2..kMaxSeats keeps every per-seat array (FCommitted, FVacated, FDealtIn) in range
  // for indexes below Count().
  FSettings.Seats = std::clamp(FSettings.Seats, 2, kMaxSeats);
  FAddress = {FSettings.TableName, FSettings.TableType};
  FChatDealerColor = FContext.Settings->sValue(vtChatColorDealer);
  FChatSystemColor = FContext.Settings->sValue(vtChatColorSystem);
}

THandOutcome THand::Play() {
  THandOutcome outcome = hoNoHand;
  // Prepare sets the outcome. Only hoCancelled tells the table; any other outcome is returned as
  // it is.
  if (!Prepare(outcome)) {
    if (outcome == hoCancelled) Cancel();
    return outcome;
  }
  if (!AssignButton()) {
    // A button that cannot be assigned while the host is stopping means the table is closing, not
    // that the hand was cancelled.
    if (FHost.Stopping()) return hoClosing;
    Cancel();
    return hoCancelled;
  }
  // The first stage that fails skips all the stages after it.
  if (!PostAntes() || !PostBlinds() || !DealHoleCards() || !PlayStreets() || !Showdown() ||
      !EndHand())
    return hoClosing;
  return hoPlayed;
}

// Too few players are left to go on before the cards are dealt: the table
// says so, a hand whose header is written ends its history with the notice,
// and the next hand starts a new game.
void THand::Cancel() {
  SystemChat("DealerHandCancelled", {});
  // The notice and a closing blank line are saved only when this hand's history is the live one,
  // that is, once its header has been written.
  if (FPlay.FLiveHistory == &FHistory) {
    History("DealerHandCancelled", {});
    FHistory.emplace_back();
    SaveHistory();
  }
  // Read before ResetGame runs, so the host learns whether the table had played any hands.
  const bool hadHands = FPlay.FTableHandCount > 0;
  FPlay.ResetGame();
  FPlay.FHadHands = false;
  FHost.HandCancelled(hadHands);
}

void THand::UpdatePackets() {
  THandView& view = FPlay.FView;
  view = THandView();
  view.CurrentGame = FGameName;
  view.Dealer = FPlay.FDealer;
  // Special carries the mixed chooser only for the game index one past the mixable games;
  // otherwise it is 0.
  view.Special = GameIndex(FSettings.GameType) == kMixableGameCount + 1 ? FPlay.FMixedChooser : 0;
  if (!FEnded) {
    // Sent as a seat number, so FTurn -1 (nobody to act) becomes 0.
    view.Turn = FTurn + 1;
    view.StraddleLive = FStraddleLive;
    for (int k = 0; k < 5; ++k) {
      view.Board[static_cast<size_t>(k)] = FBoard[static_cast<size_t>(k)];
      view.Board2[static_cast<size_t>(k)] = FBoard[static_cast<size_t>(k + 5)];
    }
    if (FPots)
      for (int pot = 1; pot <= std::min(FPots->Count(), kMaxPots); ++pot)
        view.Pots[static_cast<size_t>(pot - 1)] = FPots->Chips(1, pot);
  }
  FHost.UpdatePackets();
}

TTableSeat& THand::SeatAt(int index) {
  return FHost.Seat(index + 1);
}

bool THand::Left(int index) {
  const TVacated& dealt = FVacated[static_cast<size_t>(index)];
  const TTableSeat& seat = SeatAt(index);
  // Example: A is dealt in, folds and leaves, and B sits down. Left is true, and DealtPlayer still
  // gives A.
  return dealt.DealtIn && (!seat.DealtIn || seat.Player != dealt.Player);
}

std::string THand::DealtPlayer(int index) {
  return Left(index) ? FVacated[static_cast<size_t>(index)].Player : SeatAt(index).Player;
}

uint32_t THand::Tick() const {
  return FContext.TickCount();
}

bool THand::Wait(int ms) {
  // A negative ms counts as 0, so the wait returns at once with the stop state.
  const uint32_t deadline = Tick() + static_cast<uint32_t>(std::max(ms, 0));
  // The host returns early when a command changed the table; a pause here is
  // a pause of the animation, so it lasts its full length.
  while (static_cast<int32_t>(deadline - Tick()) > 0)
    if (!FHost.WaitUntil(deadline)) return false;
  return !FHost.Stopping();
}

bool THand::Playing(int index) {
  return SeatAt(index).Status == ssPlaying;
}

bool THand::Absent(int index) {
  // Absent only when the host lets absent players post and the seat has a sit-out start time set.
  return FHost.AbsentPlayersPost() && SeatAt(index).SitoutStart != TTableTime{};
}

int THand::HoldingCount() {
  int n = 0;
  for (int s = 0; s < Count(); ++s) n += SeatAt(s).HoldsCards();
  return n;
}

int THand::CanBetCount() {
  int n = 0;
  for (int s = 0; s < Count(); ++s) {
    const TTableSeat& seat = SeatAt(s);
    // Under Cap Limit with a positive cap, a seat whose chips in the pots plus its current bet
    // reach the cap can bet no more. With a cap of 100, 60 committed and a bet of 40, the seat is
    // capped.
    const bool capped = FRules.Limit == lfCapLimit && FSettings.Stakes.CapLimit > Amount() &&
                        FCommitted[s] + seat.Bet >= FSettings.Stakes.CapLimit;
    n += seat.HoldsCards() && seat.Chips > Amount() && !capped;
  }
  return n;
}

std::vector<int> THand::InHandSeats() {
  std::vector<int> seats;
  for (int s = 0; s < Count(); ++s)
    if (SeatAt(s).HoldsCards()) seats.push_back(s);
  return seats;
}

TLangTexts THand::Texts(std::string_view key, std::initializer_list<std::string_view> values) {
  TLangTexts texts;
  // One text per table language; History formats language 0 only.
  for (int lang = 0; lang < kTableLanguages; ++lang)
    texts[static_cast<size_t>(lang)] = FContext.Format(key, lang, values);
  return texts;
}

void THand::DealerChat(std::string_view key, std::initializer_list<std::string_view> values,
                       bool chips) {
  FPackets.SendChat(FAddress, FChatDealerColor, "", chips, Texts("ReservedDealer", {}),
                    Texts(key, values));
}

void THand::SystemChat(std::string_view key, std::initializer_list<std::string_view> values) {
  FPackets.SendChat(FAddress, FChatSystemColor, "", false, Texts("ReservedSystem", {}),
                    Texts(key, values));
}

void THand::History(std::string_view key, std::initializer_list<std::string_view> values) {
  FHistory.push_back(FContext.Format(key, 0, values));
}

std::string THand::Chips(Amount value) const {
  return AmountToStr(value);
}

std::string THand::Name(int index) {
  return SeatAt(index).Player;
}

void THand::OfferReady(int index) {
  TTableSeat& seat = SeatAt(index);
  TButtonsOffer offer;
  offer.Buttons[0] = "Ready";
  // The second button, Wait, is offered only to a seat that owes a blind.
  if (seat.OweBB || seat.OweSB || seat.OweB6) offer.Buttons[1] = "Wait";
  FPackets.SendButtons(seat.Player, FAddress, offer);
}

void THand::SitOut(int index) {
  TTableSeat& seat = SeatAt(index);
  // Both pending sit-out requests are cleared so they do not fire again on a later hand.
  seat.SitoutNextHand = seat.SitoutNextBlind = false;
  seat.Status = ssSitOut;
  seat.Action = paSit;
  seat.SitoutStart = FContext.Now();
  OfferReady(index);
  FPackets.SendSitOut(seat.Player, FAddress, false);
  UpdatePackets();
  FPackets.SendActionChips(FAddress, "", 0, seat.Chips, index + 1, paSit, paSit);
}

void THand::SendTotal() {
  Amount total = FPots ? FPots->Total() : Amount();
  // The total includes this street's bets that are not yet collected into the pots.
  for (int s = 0; s < Count(); ++s) total += SeatAt(s).Bet;
  FPackets.SendTotal(FAddress, total);
}

THandPlay::THandPlay() : FDeck(NewDeck52()), FDeck6(NewDeck36()) {}
THandPlay::~THandPlay() = default;

void THandPlay::CloseHistory() {
  if (FHistoryFile) FHistoryFile->Close();
}

void THandPlay::HistoryLine(std::string line) {
  if (FLiveHistory) {
    FLiveHistory->push_back(std::move(line));
    return;
  }
  // Between hands the lines go into a window of kKeptLines, and the oldest line is dropped first.
  if (FKeptLines.size() >= kKeptLines) FKeptLines.erase(FKeptLines.begin());
  FKeptLines.push_back(std::move(line));
}

THandOutcome THandPlay::PlayHand(TTableHost& host) {
  THand hand(*this, host);
  // The hand's lines go with it, however it ends.
  struct TLiveEnd {
    THandPlay& Play;
    // The destructor runs when Play returns or throws, so FLiveHistory never points at the vector
    // of a THand that is gone.
    ~TLiveEnd() { Play.FLiveHistory = nullptr; }
  } liveEnd{*this};
  return hand.Play();
}

}  // namespace q7
