// The history of a hand in language 0: the header (hand, game, site, table
// and seat lines), the summary at the end, and where the lines go: the
// table's history pane, the day's hand-history file and the hand cache.
#include <filesystem>

#include "cards/Cards.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/DateTime.h"
#include "core/GameNames.h"
#include "settings/SystemSettings.h"
#include "table/Hand.h"
#include "table/HandHistoryFile.h"
#include "table/TableHost.h"

namespace q7 {

// Fixed-limit games show the small and big bet, other games the blinds. The ante part is added
// only when the forced ante is above zero.
std::string THand::StakesText() {
  const TStakes& stakes = FSettings.Stakes;
  std::string text = FRules.FixedLimit()
                         ? FContext.Text("HHStakes", 0) + " " + Chips(FForced.SmallBet) + "/" +
                               Chips(FForced.BigBet)
                         : FContext.Text("HHBlinds", 0) + " " + Chips(FForced.SmallBlind) + "/" +
                               Chips(FForced.BigBlind);
  if (FForced.Ante > Amount())
    text += " " + FContext.Text("HHAnte", 0) + " " + Chips(stakes.Ante);
  return text;
}

// Starts FHistory from empty. Kept chat lines follow the header lines. Pointing FLiveHistory at
// FHistory lets chat that arrives during the hand go straight into this hand's lines until
// SaveHistory clears the pointer.
void THand::HistoryHeader() {
  FHistory.clear();
  History("HHHand", {FPlay.FHandNumber, DateTimeToText(19, ToLocal(FContext.Now()))});
  // The buy-in range uses the primary or the secondary currency format, as the table setting
  // picks.
  const std::string format = FContext.Settings->sValue(
      FSettings.PrimaryCurrency ? vtFormatPrimary : vtFormatSecondary);
  const std::string buyIn = AmountToCurrency(FSettings.BuyInMin, format) + " - " +
                            AmountToCurrency(FSettings.BuyInMax, format);
  const std::string caption = GameCaption(FRules.Name, 0, FContext.Readers().LangText);
  // Cap-limit games carry the cap as an extra argument between the buy-in and the stakes.
  if (FRules.Limit == lfCapLimit)
    History("HHGameCL", {caption, buyIn, Chips(FSettings.Stakes.CapLimit), StakesText()});
  else
    History("HHGame", {caption, buyIn, StakesText()});
  History("HHSite", {FSettings.System.SiteName});
  History("HHTable", {FSettings.TableName});
  // Chat since the last hand, then chat during this one.
  for (std::string& line : FPlay.FKeptLines) FHistory.push_back(std::move(line));
  // Moving leaves empty strings behind, so the list is cleared to be ready for the next hand's
  // chat.
  FPlay.FKeptLines.clear();
  FPlay.FLiveHistory = &FHistory;
}

void THand::HistorySeats() {
  for (int s = 0; s < Count(); ++s) {
    const TTableSeat& seat = SeatAt(s);
    if (seat.Status == ssEmpty || seat.Status == ssReserved) continue;
    // Seats sitting out get HHSeatOut, and seats waiting for the big blind or skipping get
    // HHSeatWait. Seat numbers are written one-based.
    const std::string_view key = seat.Status == ssSitOut ? "HHSeatOut"
                                 : seat.WaitForBigBlind || seat.Status == ssSkip
                                     ? "HHSeatWait"
                                     : "HHSeat";
    History(key, {std::to_string(s + 1), seat.Player, Chips(seat.Chips)});
  }
}

std::string THand::BoardText(int board) const {
  // The second board's cards start at index 5 of FBoard, and a negative FBoard2Cards counts as no
  // cards. For example, board 2 with 3 cards lists FBoard[5..7].
  const size_t base = board == 2 ? 5 : 0;
  const int count = board == 2 ? std::max(FBoard2Cards, 0) : FBoardCards;
  return CardListText(std::span(FBoard).subspan(base, static_cast<size_t>(count)));
}

std::string THand::BoardCards(int board) const {
  const std::string text = BoardText(board);
  // Drops the first and last character of BoardText. Text shorter than two characters is returned
  // unchanged.
  return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
}

void THand::HistorySummary(Amount total, Amount rake) {
  History("HHSummary", {});
  // Stud has no board and shows "[]". The second board is appended only when FAgreedCards is zero
  // or more.
  std::string board = FRules.IsStud() ? "[]" : BoardText(1);
  if (FAgreedCards >= 0) board += BoardText(2);
  std::string rabbit = "[]";
  if (!FRules.IsStud()) {
    const std::vector<TCardCode> cards = FDeal->Rabbit(FBoardCards);
    rabbit = CardListText(cards);
  }
  History("HHSummaryStats", {board, rabbit, std::to_string(FDealt), std::to_string(FPots->Count()),
                             Chips(total), Chips(rake), FContext.Text(FStage, 0)});
  // Net is Chips minus LastChips (taken in ResetSeats) minus Added. For example, 100 at the start,
  // 20 added and 150 now gives 30, written with a "+". A zero net also gets "+". Only the first
  // Action entry is written.
  const auto line = [&](int s, const std::string& player, Amount net, const TSummaryRec& summary) {
    const std::string result = (net.IsNegative() ? "" : "+") + Chips(net);
    std::string text = FContext.Format("HHSeat", 0, {std::to_string(s + 1), player, result});
    text += " " + summary.Cards + " ";
    if (summary.Showdown) text += "Showdown with ";
    FHistory.push_back(text + summary.Action[0]);
  };
  for (int s = 0; s < Count(); ++s) {
    const TTableSeat& seat = SeatAt(s);
    if (seat.DealtIn && !Left(s))
      line(s, seat.Player, seat.Chips - seat.LastChips - seat.Added, seat.Summary);
  }
  // Players who folded and left during the hand: they lost what they put in.
  for (int s = 0; s < Count(); ++s) {
    // Seats left during the hand no longer hold the player, so the name and summary come from
    // FVacated. The loss is the sum of what the seat put into every pot of every board.
    if (!Left(s)) continue;
    Amount putIn;
    for (int b = 1; b <= FPots->Boards(); ++b)
      for (int pot = 1; pot <= FPots->Count(); ++pot) putIn += FPots->PutIn(b, pot, s);
    const TVacated& dealt = FVacated[static_cast<size_t>(s)];
    line(s, dealt.Player, -putIn, dealt.Summary);
  }
}

void THand::SaveHistory() {
  FPlay.FLiveHistory = nullptr;  // later lines belong to the next hand
  std::string text;
  // Lines are joined with CR LF. The same text goes into every entry of the pane sent to the
  // table.
  for (const std::string& line : FHistory) text += line + "\r\n";
  TLangTexts pane;
  pane.fill(text);
  FPackets.SendHistory(FAddress, FPlay.FHandNumber, pane);
  // The day's file is written only when saving is on and a data folder is set. The file object is
  // created at the first hand written.
  if (FSettings.System.HistorySave && !FSettings.System.DataFolder.empty()) {
    if (!FPlay.FHistoryFile)
      FPlay.FHistoryFile = std::make_unique<THandHistoryFile>(
          (std::filesystem::path(FSettings.System.DataFolder) / "HandHistory").string(),
          FSettings.TableName);
    const std::string error = FPlay.FHistoryFile->Append(FHistoryDate, FHistory);
    // A write error is reported, but the hand is still sent and stored.
    if (!error.empty())
      FContext.Error("Error writing to hand history file for " + FSettings.TableName + " (" +
                     error + ")");
  }
  // The text is moved here last, after the pane has taken its copy.
  FHost.StoreHand(FPlay.FHandNumber, std::move(text));
}

}  // namespace q7
