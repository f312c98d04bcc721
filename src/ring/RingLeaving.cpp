// Leaving a ring table: a player's own leave, removal when a reservation or
// a sit-out expires, and closing the table. Table thread only.
#include <algorithm>

#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "ring/RingGame.h"
#include "settings/SystemSettings.h"
#include "table/HandPlay.h"

namespace q7 {

void TRingGame::CmdUnseatPlayer(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat != 0) Unseat(seat, false);
}

void TRingGame::UnseatPlayer(int number) {
  // The hand is over for this seat: settle the list first, so the chips he
  // takes away and the lines of the others tell the same story.
  SettleCrashList();
  Unseat(number, false);
}

void TRingGame::Unseat(int number, bool expired) {
  TTableSeat& seat = SeatAt(number);
  if (seat.Status == ssEmpty) return;
  if (seat.HoldsCards() || seat.Bet > Amount()) {
    seat.Status = ssRemove;
    UpdatePackets();
    return;
  }
  const std::string player = seat.Player;
  const TRingGameConfig config = Config();
  bool left = false;
  if (seat.Status != ssReserved) {
    TObjRef<TAccountData> account;
    if (FContext.Accounts) account = FContext.Accounts->GetAccount(player);
    if (!account) return;  // the seat stays
    if (seat.Hands > 0) Vacate(number);
    const Amount chips = seat.Chips;
    if (!GiveChips(*account, chips, player, player + " leaves " + FID,
                   [&] { seat.Chips = Amount(); }))
      return;
    if (FPackets && !expired) FPackets->SendSitOut(player, Address(), false);
    left = true;
    FContext.Event("Table", expired ? player + " removed from " + FID + " via sitout timer"
                                    : player + " leaves " + FID);
    Callback("RingGameLeave", FContext.Settings->bValue(vtCallbackRingGameLeave),
             {{"Player", player},
              {"Amount", AmountToStr(chips)},
              {"Net", AmountToStr(seat.Net)},
              {"Expired", expired ? "Yes" : "No"}});
  } else if (expired) {
    FContext.Event("Table", player + " removed from " + FID + " via expired reservation");
  }
  if (expired && FPackets) FPackets->SendClear(player, Address());
  seat.Reset(config.BankClock, config.DisconBank);
  UpdatePackets();
  // Once the balance list no longer counts his chips at the table.
  if (left) SendSitting(player, TListChange::lcRemove);
  SendTableMessage();
  SendTable();
  Wake();
}

void TRingGame::Vacate(int number) {
  TTableSeat& seat = SeatAt(number);
  const TRingGameConfig config = Config();
  FRathole.erase(seat.Player);
  if (seat.LastChips > Amount() && FInHand) seat.Net += seat.Chips - seat.LastChips - seat.Added;
  if (config.RatholeMinutes > 0 && seat.Chips > config.BuyInMin) {
    FRathole[seat.Player] = {seat.Chips,     seat.Flops,
                             seat.FlopHands, seat.Hands,
                             seat.Net,       seat.RebuyCount,
                             seat.StartTime, seat.TimeBank,
                             seat.Wins,      Now() + std::chrono::minutes(config.RatholeMinutes)};
  }
}

void TRingGame::RemoveExpired() {
  const TRingGameConfig config = Config();
  const int inviteSeconds = FContext.Settings->iValue(vtInviteSeconds);
  const bool waitingEmpty = Waiting().empty();
  const TTableTime now = Now();
  for (int n = 1; n <= config.Seats && n <= kMaxSeats; ++n) {
    TTableSeat& seat = SeatAt(n);
    if (seat.Status == ssEmpty || seat.SitoutStart == TTableTime{}) continue;
    const bool reserved = seat.Status == ssReserved;
    const auto limit = reserved
                           ? std::chrono::milliseconds(inviteSeconds * 1000LL)
                           : std::chrono::milliseconds(std::max(config.SitoutMinutes, 1) * 60000LL);
    if (now < seat.SitoutStart + limit) continue;
    if (!reserved && config.SitoutRelaxed && waitingEmpty) continue;
    if (seat.HoldsCards()) continue;
    Unseat(n, true);
  }
}

void TRingGame::CloseTable() {
  std::vector<TWaitingEntry> waiting;
  {
    TWriteLock lock(FLock);
    waiting.swap(FWaiting);
  }
  for (const TWaitingEntry& e : waiting) {
    SendWaiting(e.Player, TListChange::lcRemove);
    Callback("RingGameWait", FContext.Settings->bValue(vtCallbackRingGameWait),
             {{"Player", e.Player}, {"Action", "Leave"}});
  }
  const TRingGameConfig config = Config();
  if (!FInHand) SettleCrashList();
  // What the crash list holds is what each player gets back: his stack, or
  // after an interrupted hand his stack when it began plus any chips added
  // since (and a player who left during that hand, the chips he put in).
  const auto lines = FCrash.Lines();
  std::vector<std::string> paid;
  for (const auto& [player, chips] : lines) {
    TObjRef<TAccountData> account;
    if (FContext.Accounts) account = FContext.Accounts->GetAccount(player);
    const int n = FindSeat(player, kMaxSeats);
    if (!account || !GiveChips(*account, chips, player, player + " leaves " + FID, [&] {
          if (n) SeatAt(n).Chips = Amount();
        }))
      continue;
    paid.push_back(player);
    Callback("RingGameLeave", FContext.Settings->bValue(vtCallbackRingGameLeave),
             {{"Player", player},
              {"Amount", AmountToStr(chips)},
              {"Net", AmountToStr(n ? SeatAt(n).Net : Amount())},
              {"Expired", "No"}});
  }
  FRathole.clear();
  FInHand = false;
  FPendingRake = Amount();
  for (int n = 1; n <= kMaxSeats; ++n) SeatAt(n).Reset(config.BankClock, config.DisconBank);
  if (!FCrash.Empty() && CrashOn() && FContext.Accounts) {
    // Lines of accounts that are gone stay with the house.
    FCrash.Clear();
    FContext.Accounts->QueueAdd(FCrash.HeldEntry());
  }
  FCrash.Clear();
  if (CrashOn()) FCrash.DeleteFile();
  const bool closingNow = Status() == rsCloseNow;
  FHands->CloseHistory();
  // A table opened again starts afresh: a new game, the button from seat 1.
  FHands = std::make_unique<THandPlay>();
  {
    TWriteLock lock(FLock);
    FStatus = rsClosed;
  }
  NoteStatus();
  UpdatePackets();
  if (closingNow) SystemChat("DealerHandCancelled");
  SystemChat("DealerThisTableClose");
  for (const std::string& player : paid) SendSitting(player, TListChange::lcRemove);
  SendTable(true);
  if (FHooks.LobbyRefresh) FHooks.LobbyRefresh();
}

}  // namespace q7
