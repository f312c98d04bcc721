// The ICM chop vote at the final table. While the tournament has the chop
// on offer every seated player may tick the chop box; when all of them
// have, play pauses before the next hand, each is shown the shares (his
// ICM expectation of the open prizes, cards/TourneyChop.h) and answers
// Accept or Decline within ChopSeconds. Only a unanimous Accept ends the
// tournament with those shares; otherwise the proposal closes for everybody
// and play goes on, the ticks kept (the vote runs again before the next
// hand).
#include <algorithm>

#include "cards/TourneyChop.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "settings/SystemSettings.h"
#include "tournaments/TourneyTable.h"

namespace q7 {
namespace {

std::string JsonList(const std::vector<std::string>& items, bool quoted) {
  std::string text = "[";
  for (const std::string& item : items) {
    if (text.size() > 1) text += ",";
    text += quoted ? JSONQuote(item) : item;
  }
  return text + "]";
}

}  // namespace

void TTourneyTable::RefreshChop() {
  const bool offer = FTourney.ChopOnOffer();
  std::vector<bool> flags;
  int ticks = 0;
  for (int n = 1; n <= FSeats; ++n) {
    bool& tick = FChopTick[static_cast<size_t>(n - 1)];
    if (!offer || SeatAt(n).IsEmpty()) tick = false;
    flags.push_back(tick);
    ticks += tick;
  }
  TLangTexts caption{};
  if (offer)
    for (int lang = 0; lang < kTableLanguages; ++lang)
      caption[static_cast<size_t>(lang)] = FContext.Format(
          "TableCaptionChop", lang, {std::to_string(ticks), std::to_string(SeatedCount())});
  std::vector<bool> sent = flags;
  const std::vector<bool> before = FChopShown;
  FChopShown = flags;
  if (before == flags && FChopOffered == offer) return;
  FChopOffered = offer;
  std::array<bool, kMaxSeats> seats{};
  std::copy(flags.begin(), flags.end(), seats.begin());
  FPackets.SendICMChop(TTableAddress::Tourney(FID),
                       std::span<const bool>(seats.data(), flags.size()), caption);
  UpdatePackets();
  SendTable();
}

bool TTourneyTable::ChopVote() {
  RefreshChop();
  if (!FChopOffered || SeatedCount() < 2) return false;
  std::vector<int> list;
  std::vector<int64_t> stacks;
  for (int n = 1; n <= FSeats; ++n) {
    if (SeatAt(n).IsEmpty()) continue;
    if (!FChopTick[static_cast<size_t>(n - 1)]) return false;
    list.push_back(n);
    stacks.push_back(SeatAt(n).Chips.Raw() / Amount::kScale);
  }
  const TTournament::TChopPrizes prizes = FTourney.ChopPrizes();
  if (prizes.Prizes.empty()) return false;
  const TChopPlan plan = CalcChopShares(stacks, prizes.Prizes, prizes.MinPrize);
  if (!plan.Error.empty()) {
    FContext.Error("ICM Chop error for " + FTourney.ID());
    return false;
  }
  SendChopProposal(list, plan);
  SystemChat("DealerChopPause", {}, true);
  FTourney.PauseForChop(true);
  SendLevelTimer(true);
  const bool accepted = AwaitChopAnswers(list);
  if (accepted) {
    SystemChat("DealerChopAccepted", {}, false);
    FHands->HistoryLine(FContext.Text("DealerChopAccepted", 0));
  } else {
    for (int n : list) {
      TPacket closed;
      closed.AddQuoted("Command", "ICMChopCalc").AddQuoted("Table", FID).AddQuoted("Type", "T");
      closed.AddQuoted("Show", "No");
      FPackets.SendPlayerText(SeatAt(n).Player, closed.Join("\r"));
    }
    SystemChat("DealerChopDeclined", {}, false);
  }
  FTourney.PauseForChop(false);
  SendLevelTimer(false);
  if (!accepted) return false;
  std::vector<std::pair<std::string, Amount>> shares;
  for (const TChopShare& share : plan.Shares)
    shares.emplace_back(SeatAt(list[static_cast<size_t>(share.Index)]).Player, share.Share);
  EndByChop(shares);
  return true;
}

void TTourneyTable::SendChopProposal(const std::vector<int>& list, const TChopPlan& plan) {
  std::vector<std::string> payouts, players, stacks, chops;
  for (const Amount prize : plan.Payouts) payouts.push_back(AmountToStr(prize));
  for (const TChopShare& share : plan.Shares) {
    players.push_back(SeatAt(list[static_cast<size_t>(share.Index)]).Player);
    stacks.push_back(std::to_string(share.Chips));
    chops.push_back(AmountToStr(share.Share));
  }
  TPacket packet;
  packet.AddQuoted("Command", "ICMChopCalc").AddQuoted("Table", FID).AddQuoted("Type", "T");
  packet.AddQuoted("Show", "Yes");
  packet.Add("Payouts", JsonList(payouts, true)).Add("Players", JsonList(players, true));
  packet.Add("Stacks", JsonList(stacks, true)).Add("Chops", JsonList(chops, true));
  for (int n : list) {
    FChopAnswer[static_cast<size_t>(n - 1)].clear();
    FPackets.SendPlayerText(SeatAt(n).Player, packet.Join("\r"));
  }
}

// Serves the queue (the answers arrive as commands) until every player of
// the list has answered or ChopSeconds have passed; true when all accepted.
bool TTourneyTable::AwaitChopAnswers(const std::vector<int>& list) {
  const int64_t seconds =
      std::clamp<int64_t>(StrToIntDef(FContext.Settings->sValue(vtChopSeconds), 30), 1, 600);
  const uint32_t deadline = Tick() + static_cast<uint32_t>(seconds * 1000);
  for (;;) {
    ServiceTable();
    int accepts = 0, answers = 0;
    for (int n : list) {
      const std::string& answer = FChopAnswer[static_cast<size_t>(n - 1)];
      accepts += answer == "Accept";
      answers += answer == "Accept" || answer == "Decline";
    }
    if (accepts == static_cast<int>(list.size())) return true;
    if (answers == static_cast<int>(list.size()) || FStop || TicksLeft(Tick(), deadline) == 0)
      return false;
    SleepOnce(deadline);
  }
}

void TTourneyTable::AutoChop() {
  if (SeatedCount() < 2 || !FTourney.StopByChop()) return;
  SystemChat("DealerChopAuto", {}, false);
  EndByChop({});
}

// Every seated player finishes at once: his stack ranks him, his share (or
// the tournament's chop of the prizes) pays him, and his own bounty is his.
void TTourneyTable::EndByChop(const std::vector<std::pair<std::string, Amount>>& shares) {
  std::vector<TTourneyStack> stacks;
  std::vector<std::string> names;
  for (int n = 1; n <= FSeats; ++n) {
    if (SeatAt(n).IsEmpty()) continue;
    stacks.push_back({SeatAt(n).Player, SeatAt(n).Chips.Raw() / Amount::kScale, n});
    names.push_back(SeatAt(n).Player);
    FPackets.SendFoldCards(SeatAt(n).Player, TTableAddress::Tourney(FID), false);
    ClearSeat(n);
  }
  FTourney.HandStarted(stacks);
  if (shares.empty())
    FTourney.UnseatPlayers(names);
  else
    FTourney.FinishByChop(shares);
  // Each keeps the bounty on his own head.
  std::vector<TTourneyKnockout> own;
  for (const std::string& name : names) own.push_back({name, name, Amount(), 0});
  PayBounties(FTourney.SettleKnockouts(own));
  FinishMessages(names);
  RefreshChop();
  UpdatePackets();
  SendTable();
}

}  // namespace q7
