// The tournament's money beyond registration: who paid, the crash lists'
// lines, and payments from the house to a player. Every payment moves the
// balance, the house accounts and the crash lists' rows in one batch
// (TAccountData::MoveWithHouse); the files follow the rows.
#include <algorithm>

#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "settings/SystemSettings.h"
#include "tournaments/Tournament.h"

namespace q7 {

TCurrency TTournament::Currency() const {
  return FConfig.PrimaryCurrency ? curPrimary : curSecondary;
}

bool TTournament::CrashOn() const {
  return FContext.Settings->bValue(vtCrashRecovery);
}

// A ticket entry pays nothing unless the ticket is required and does not
// fund the pool: then the player paid the buy-in as well.
bool TTournament::PlayerPaid(std::string_view player) const {
  const bool ticket =
      std::find(FTicketPlayers.begin(), FTicketPlayers.end(), player) != FTicketPlayers.end();
  return !ticket || (FConfig.TicketRequired && !FConfig.TicketFunded);
}

int TTournament::RunTicketEntries() const {
  int count = static_cast<int>(FTicketPlayers.size());
  for (const TTourneyWaiting& w : FWaiting)
    count -= std::find(FTicketPlayers.begin(), FTicketPlayers.end(), w.Player) !=
             FTicketPlayers.end();
  return std::max(count, 0);
}

Amount TTournament::RegisteredPaid(std::string_view name) const {
  TReadLock lock(FLock);
  for (const TTourneyWaiting& w : FWaiting)
    if (SameText(w.Player, name)) return PlayerPaid(w.Player) ? FConfig.BuyIn + FConfig.EntryFee : Amount();
  return Amount();
}

std::string TTournament::RegLine(bool paid, const std::string& ticket) const {
  std::string line =
      paid ? AmountToStr(FConfig.BuyIn) + "+" + AmountToStr(FConfig.EntryFee) : "0+0";
  if (!ticket.empty()) line += "|" + ticket;
  return line;
}

void TTournament::RebuildRunList() {
  FCrashRun.Clear();
  const int64_t remaining = static_cast<int64_t>(FPlayerList.size());
  if (remaining == 0) return;
  // The prizes of the places still to be decided and the bounties still in
  // play, shared equally and rounded down to the prize unit.
  Amount total;
  for (int place = 1; place <= remaining; ++place) total += FPrizes.Prize(place);
  for (const TTourneyPlayer& p : FPlayerList) total += p.OwnBounty;
  const int64_t unit = std::max<int64_t>(1, FMinPrize.Raw());
  const Amount share = Amount::FromRaw(total.Raw() / remaining / unit * unit);
  for (const TTourneyPlayer& p : FPlayerList) {
    Amount fees = Amount::FromRaw(FConfig.RebuyFee.Raw() * (p.RebuyCount + p.AddOnCount));
    if (p.PaidChips > Amount()) fees += FConfig.EntryFee;
    std::string line = AmountToStr(share) + "+" + AmountToStr(fees);
    if (p.PaidTicket) line += "|" + FConfig.Ticket;
    if (line != "0+0") FCrashRun.SetText(p.Player, line);
  }
}

void TTournament::SaveCrashFiles() {
  if (!CrashOn()) return;
  if (FContext.Accounts && FContext.Accounts->Ready())
    FContext.Accounts->QueueAddBatch({FCrashReg.HeldEntry(), FCrashRun.HeldEntry()});
  FCrashReg.SaveFile();
  FCrashRun.SaveFile();
}

bool TTournament::PayPlayer(const std::string& player, Amount amount, Amount fee,
                            const std::string& ticket, const std::string& source,
                            const std::string& houseSource) {
  TObjRef<TAccountData> account =
      FContext.Accounts ? FContext.Accounts->GetAccount(player) : TObjRef<TAccountData>();
  if (!account) {
    AddError("Tournament " + FID + ": no account for " + player + " to pay " +
             AmountToStr(amount + fee));
    return false;
  }
  TAccountMove move;
  move.Currency = Currency();
  move.Source = source;
  if (!amount.IsZero()) move.Shares.push_back({haTourney, -amount, houseSource, {}, {}});
  if (!fee.IsZero()) {
    move.Shares.push_back({haFee, -fee, houseSource, {}, {}});
    move.FeesDelta = -fee;
  }
  move.TicketGiven = ticket;
  if (CrashOn()) {
    move.Extra.push_back(FCrashReg.HeldEntry());
    move.Extra.push_back(FCrashRun.HeldEntry());
  }
  if (!account->MoveWithHouse(move)) {
    AddError("Tournament " + FID + ": payment of " + AmountToStr(amount + fee) + " to " + player +
             " refused");
    return false;
  }
  if (CrashOn()) {
    FCrashReg.SaveFile();
    FCrashRun.SaveFile();
  }
  return true;
}

}  // namespace q7
