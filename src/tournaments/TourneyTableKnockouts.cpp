// Who put a player out, and what it earned: the knocker is the winner of
// the highest pot the busted player could win, and among several winners
// of it the one who sits first after the button. The bounties follow the
// tournament's settlement (TTournament::SettleKnockouts); the table tells
// everybody in its chat and history and queues the knockout events.
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Strings.h"
#include "settings/SystemSettings.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

std::string TTourneyTable::Knocker(int number, const std::vector<TTourneyStack>& start) const {
  const THandPotResult& pots = FHands->PotResult();
  int pot = pots.Eligible[static_cast<size_t>(number - 1)];
  if (pot < 1 || pot > kMaxPots) pot = 1;
  int best = 0, bestPosition = 0;
  for (int seat : pots.Winners[static_cast<size_t>(pot - 1)]) {
    if (seat == number || SeatAt(seat).IsEmpty()) continue;
    int position = 0;
    for (const TTourneyStack& s : start)
      if (s.Player == SeatAt(seat).Player) position = s.Position;
    if (best == 0 || position > bestPosition) {
      best = seat;
      bestPosition = position;
    }
  }
  return best == 0 ? std::string() : SeatAt(best).Player;
}

void TTourneyTable::PayBounties(const std::vector<TTourneyKnockout>& knockouts) {
  const TTournamentConfig config = FTourney.Config();
  if (config.Bounty <= Amount()) return;
  const std::string format =
      FContext.Settings->sValue(config.PrimaryCurrency ? vtFormatPrimary : vtFormatSecondary);
  const char* key = Trim(format) == "%1%" ? "DealerWinsBountyChips" : "DealerWinsBountyCurrency";
  for (const TTourneyKnockout& ko : knockouts) {
    if (ko.Paid <= Amount()) continue;
    const std::string money = AmountToCurrency(ko.Paid, format);
    if (ko.KO == ko.Player) {
      TLangTexts text;
      for (int lang = 0; lang < kTableLanguages; ++lang)
        text[static_cast<size_t>(lang)] =
            FContext.Format(key, lang, {ko.Player, money, FContext.Text("DealerOwn", lang)});
      ChatTexts(false, text, true, true);
    } else {
      SystemChat(key, {ko.KO, money, ko.Player}, true, true);
    }
  }
  // The bounties on the heads of those still seated may have grown.
  for (const TTourneyPlayer& p : FTourney.PlayerList()) {
    const int number = FindSeat(p.Player, FSeats);
    if (number != 0) FOwnBounty[static_cast<size_t>(number - 1)] = p.OwnBounty;
  }
}

void TTourneyTable::KnockoutEvents(const std::vector<TTourneyKnockout>& knockouts) {
  const TSystemSettings& settings = *FContext.Settings;
  if (!FContext.QueueCallback || !settings.bValue(vtCallbackEnable) ||
      !settings.bValue(vtCallbackTourneyKnockout))
    return;
  for (const TTourneyKnockout& ko : knockouts) {
    TPacket record;
    record.Add("Event", "TourneyKnockout").Add("Name", FTourney.ID());
    record.Add("Table", std::to_string(FTableNum)).Add("Player", ko.Player);
    record.Add("Place", std::to_string(ko.Place)).Add("Bounty", ko.KO);
    record.Add("Hand", FHands->HandNumber());
    FContext.QueueCallback(record);
  }
}

// While the tournament removes its no-shows, those seated here leave.
void TTourneyTable::RemoveNoShows() {
  if (!FTourney.Figures().EjectNoShows) return;
  const std::vector<std::string> removed = FTourney.ProcessNoShows(Seated());
  for (const std::string& name : removed) {
    const int number = FindSeat(name, FSeats);
    if (number == 0) continue;
    SystemChat("DealerRemoved", {name}, false, true);
    FPackets.SendFoldCards(name, TTableAddress::Tourney(FID), false);
    ClearSeat(number);
  }
}

}  // namespace q7
