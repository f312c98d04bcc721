// Chips bought at a tournament table: a rebuy while the rebuy period lasts
// (at most MaxRebuys, only at or below the threshold stack), an add-on
// during the add-on break (one each). A request waits until its player
// holds no cards; the money moves in one batch on the tournament's side
// (TTournament::AddRebuy / AddAddOn), and every refusal reaches the player
// as a message. After a hand that busted somebody, each busted player who
// is present is offered a rebuy for a turn's time before he goes out.
#include <algorithm>

#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "settings/SystemSettings.h"
#include "tournaments/TourneyTable.h"

namespace q7 {

void TTourneyTable::ServeChips(bool addOns) {
  for (int n = 1; n <= FSeats; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    if (SeatAt(n).IsEmpty() || SeatAt(n).HoldsCards()) continue;
    if (FRebuyAsk[i]) ServeRebuy(n);
    if (addOns && FAddOnAsk[i]) ServeAddOn(n);
  }
}

void TTourneyTable::ServeRebuy(int number) {
  FRebuyAsk[static_cast<size_t>(number - 1)] = false;
  const TTournamentConfig config = FTourney.Config();
  const TTableSeat& seat = SeatAt(number);
  if (seat.Chips > Amount::FromUnits(config.Threshold)) {
    ChipsRefused(number, "ChipsRebuyStack");
    return;
  }
  const std::string refusal = FTourney.AddRebuy(seat.Player);
  if (!refusal.empty()) return ChipsRefused(number, refusal);
  ChipsBought(number, config.StartingChips, paRebuy, "DealerRebuys");
}

void TTourneyTable::ServeAddOn(int number) {
  FAddOnAsk[static_cast<size_t>(number - 1)] = false;
  const TTournamentConfig config = FTourney.Config();
  if (config.AddOnChips == 0) return;
  const std::string refusal = FTourney.AddAddOn(SeatAt(number).Player);
  if (!refusal.empty()) return ChipsRefused(number, refusal);
  ChipsBought(number, config.AddOnChips, paAddOn, "DealerAddOn");
}

void TTourneyTable::ChipsBought(int number, int64_t chips, int caption,
                                std::string_view dealerKey) {
  TTableSeat& seat = SeatAt(number);
  seat.Chips += Amount::FromUnits(chips);
  seat.Added += Amount::FromUnits(chips);
  const bool absent = seat.SitoutStart != TTableTime{};
  UpdatePackets();
  FPackets.SendActionChips(TTableAddress::Tourney(FID), "", 2000, seat.Chips, number,
                           absent ? paSit : paNone, caption);
  DealerChat(dealerKey, {seat.Player});
  SendTable();
}

// The refusal's message in the player's language, its value filled in.
void TTourneyTable::ChipsRefused(int number, const std::string& key) {
  const TTableSeat& seat = SeatAt(number);
  const TTournamentConfig config = FTourney.Config();
  int lang = FPackets.PlayerLanguage(seat.Player);
  if (lang < 0) lang = std::clamp(seat.Lang, 0, kTableLanguages - 1);
  std::string value;
  if (key == "ChipsRebuyMax") value = std::to_string(config.MaxRebuys);
  if (key == "ChipsRebuyStack") value = std::to_string(config.Threshold);
  if (key == "ChipsRebuyBalance") {
    const TCurrency currency = config.PrimaryCurrency ? curPrimary : curSecondary;
    TObjRef<TAccountData> account =
        FContext.Accounts ? FContext.Accounts->GetAccount(seat.Player) : TObjRef<TAccountData>();
    const std::string format =
        FContext.Settings->sValue(config.PrimaryCurrency ? vtFormatPrimary : vtFormatSecondary);
    value = AmountToCurrency(account ? account->GetBalanceOf(currency) : Amount(), format);
  }
  FPackets.SendMessage(seat.Player, FContext.Format(key, lang, {value}),
                       TTableAddress::Tourney(FID));
}

// After the showdown, while rebuys are on sale: the busted players who are
// present and did not resign are asked in seat order.
void TTourneyTable::OfferRebuys() {
  const TTournamentConfig config = FTourney.Config();
  if (!FTourney.Figures().RebuyPeriod || config.MaxRebuys == 0) return;
  ServeChips(false);
  const bool twice = config.Threshold >= config.StartingChips && config.MaxRebuys != 1;
  for (int n = 1; n <= FSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    if (seat.IsEmpty() || seat.Chips > Amount() || seat.SitoutStart != TTableTime{} ||
        FResigned[static_cast<size_t>(n - 1)])
      continue;
    OfferRebuy(n, twice);
    if (ClosingNow()) return;
  }
}

void TTourneyTable::OfferRebuy(int number, bool twice) {
  const TTableAddress address = TTableAddress::Tourney(FID);
  const TTournamentConfig config = FTourney.Config();
  TTableSeat& seat = SeatAt(number);
  const std::string player = seat.Player;
  seat.Button.clear();
  FOfferTurn = number;
  UpdatePackets();
  SendTable();
  FPackets.SendPlayerTableMessage(player, address, "");
  FPackets.SendClear(player, address);
  FPackets.SendHotSeat(address, number);
  TButtonsOffer offer;
  offer.Buttons = {"Leave", "Rebuy", twice ? "Double Rebuy" : "", ""};
  offer.TimeBank = 0;
  FPackets.SendButtons(player, address, offer);
  DealerChat("DealerSecondsRebuy", {player, std::to_string(config.TurnClock)}, false);
  const uint32_t deadline = Tick() + static_cast<uint32_t>(std::max(config.TurnClock, 1)) * 1000;
  while (SeatAt(number).Player == player && SeatAt(number).Button.empty() &&
         TicksLeft(Tick(), deadline) > 0)
    if (!WaitUntilTick(deadline)) break;
  const std::string button = SeatAt(number).Player == player ? SeatAt(number).Button : "";
  FPackets.SendClear(player, address);
  FOfferTurn = 0;
  UpdatePackets();
  SendTable();
  FPackets.SendHotSeat(address, 0);
  if (button.find("Rebuy") == std::string::npos) return;
  SeatAt(number).Button.clear();
  ServeRebuy(number);
  if (button == "Double Rebuy" && SeatAt(number).Chips > Amount()) ServeRebuy(number);
}

}  // namespace q7
