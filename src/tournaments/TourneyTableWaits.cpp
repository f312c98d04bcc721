// What a tournament table does between hands while the tournament holds
// play: a pause (the level clock stands), a synchronisation (every table
// finishes its hand before the rebuy period ends) and a break (add-ons on
// sale, a vote to end it early once everybody fits one table). The table
// does not deal while one lasts; each pass of its loop serves the queued
// commands, the chips bought and the players the tournament seats here,
// and the table goes on with the next hand as soon as the tournament plays
// again. Entering and leaving each wait is told to the browsers once: the
// banner over the table and the level clock of the tournament strip.
#include "context/ServiceContext.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

bool TTourneyTable::WaitsDone() {
  // A pause asked for after the hand: this table has finished its hand and
  // holds; the tournament pauses once every table in play does.
  if (FTourney.Status() == tsPlaying && FTourney.PauseAfterHand()) {
    SetPause(true);
    FTourney.TableHolds(FTableNum);
    return false;
  }
  const TTrnyStatus status = FTourney.Status();
  SetPause(status == tsPaused);
  SetSync(status == tsSync);
  SetBreak(status == tsBreak);
  if (status == tsBreak && !FAddOnOffered && FTourney.Figures().AddOnPeriod) OfferAddOns();
  if (status == tsSync || status == tsBreak) ServeChips(status == tsBreak);
  return status == tsPlaying;
}

// The add-on goes on sale during the break: every seated player is told.
void TTourneyTable::OfferAddOns() {
  FAddOnOffered = true;
  const int64_t chips = FTourney.Config().AddOnChips;
  for (int n = 1; n <= FSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    if (seat.IsEmpty()) continue;
    int lang = FPackets.PlayerLanguage(seat.Player);
    if (lang < 0) continue;
    FPackets.SendMessageAddon(seat.Player, FContext.Text("DialogMessage", lang),
                              FContext.Format("MessageAddOn", lang, {std::to_string(chips)}),
                              TTableAddress::Tourney(FID));
  }
}

void TTourneyTable::SetPause(bool on) {
  if (FOnPause == on) return;
  FOnPause = on;
  SendLevelTimer(on);
  SendBanners();
}

void TTourneyTable::SetSync(bool on) {
  if (FOnSync == on) return;
  FSyncBanner = on && FTourney.TablesInPlay() > 1;
  FOnSync = on;
  SendBanners();
}

void TTourneyTable::SetBreak(bool on) {
  if (FOnBreak == on) return;
  FOnBreak = on;
  FAddOnOffered = false;
  FEndBreakVote = {};
  SendBanners();
  SendLevelTimer(on);
  CountEndBreak();
}

void TTourneyTable::SendBanners() {
  TLangTexts left, middle, right;
  for (int lang = 0; lang < kTableLanguages; ++lang) {
    TTourneyBanners b = Banners(lang);
    left[static_cast<size_t>(lang)] = std::move(b.Left);
    middle[static_cast<size_t>(lang)] = std::move(b.Middle);
    right[static_cast<size_t>(lang)] = std::move(b.Right);
  }
  FPackets.SendTableBanners(TTableAddress::Tourney(FID), left, middle, right);
}

// The clock of the level the table plays: the tournament's while the table
// is at the tournament's level, else 0.
void TTourneyTable::SendLevelTimer(bool paused) {
  const int level = FLevel != 0 ? FLevel : FTourney.GetCurrentBlinds().Level;
  const int seconds = FTourney.GetCurrentBlinds().Level == level ? FTourney.LevelSecondsLeft() : 0;
  FPackets.SendLevelTimer(TTableAddress::Tourney(FID), level, seconds, paused);
}

// The vote counts only on a break when every player left fits this table;
// once all of them voted the tournament ends the break. Otherwise the votes
// are cleared and the box shows no caption.
void TTourneyTable::CountEndBreak() {
  const int remaining = FTourney.PlayersRemaining();
  const bool counts = FOnBreak && FSeats >= remaining && remaining > 0;
  int votes = 0;
  for (int n = 1; n <= FSeats; ++n) {
    bool& vote = FEndBreakVote[static_cast<size_t>(n - 1)];
    if (!counts || SeatAt(n).IsEmpty()) vote = false;
    votes += vote;
  }
  TLangTexts caption{};
  if (counts)
    for (int lang = 0; lang < kTableLanguages; ++lang)
      caption[static_cast<size_t>(lang)] = FContext.Format(
          "TableCaptionEndBreak", lang, {std::to_string(votes), std::to_string(remaining)});
  FPackets.SendEndBreak(TTableAddress::Tourney(FID), caption);
  if (counts && votes == remaining) {
    SystemChat("DealerEndBreak", {}, false, true);
    FTourney.EndBreakNow();
  }
}

}  // namespace q7
