// Chips in and out of a ring table. The order that keeps money exact under
// a kill -9: the player's crash line changes in memory first, then one
// Accounts.db batch carries the account row, the house ring row and the
// crash list's House row together; only after that is the crash file
// written. A kill before the batch commits leaves all three as they were; a
// kill after it leaves them in step, and recovery trusts the row over a
// file that may be one change behind (table/CrashList.h).
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Strings.h"
#include "ring/RingGame.h"
#include "settings/SystemSettings.h"

namespace q7 {

TSharedMutex& TRingGame::MoneyLock() {
  static TSharedMutex lock;
  return lock;
}

std::array<Amount, kCurrencyCount> TRingGame::ChipsInPlay(
    const std::vector<TRingGame*>& tables, std::string_view player,
    const std::function<void()>& readAccount) {
  std::array<Amount, kCurrencyCount> inPlay{};
  TReadLock money(MoneyLock());
  readAccount();
  for (const TRingGame* table : tables) {
    if (table->Status() == rsClosed) continue;
    Amount& sum = inPlay[table->Currency()];
    for (const TSeatView& seat : table->SeatView())
      if (seat.Status != ssEmpty && SameText(seat.Player, player))
        sum = sum.CheckedAdd(seat.Chips).value_or(sum);
  }
  return inPlay;
}

Amount TRingGame::TakeChips(TAccountData& account, Amount chips, TAllowNegative mode,
                            const std::string& player, const std::string& houseSource,
                            const std::function<void()>& moved) {
  TWriteLock money(MoneyLock());
  const Amount oldLine = FCrash.Get(player);
  const bool crash = CrashOn();
  FCrash.Set(player, oldLine + chips);
  std::vector<std::vector<std::string>> extra;
  if (crash) extra.push_back(FCrash.HeldEntry());
  const Amount taken =
      account.PayToHouse(Currency(), chips, mode, FID, haRing, houseSource, std::move(extra));
  if (taken != chips) {
    // PayToHouse moves all or nothing in the modes used here.
    FCrash.Set(player, oldLine);
    return taken;
  }
  moved();
  PublishSeatView();
  money.Unlock();
  if (crash) FCrash.SaveFile();
  return taken;
}

bool TRingGame::GiveChips(TAccountData& account, Amount chips, const std::string& player,
                          const std::string& houseSource, const std::function<void()>& moved) {
  TWriteLock money(MoneyLock());
  const Amount oldLine = FCrash.Get(player);
  const bool crash = CrashOn();
  FCrash.Set(player, oldLine - chips);
  std::vector<std::vector<std::string>> extra;
  if (crash) extra.push_back(FCrash.HeldEntry());
  if (!account.PayFromHouse(Currency(), chips, FID, haRing, houseSource, std::move(extra))) {
    FCrash.Set(player, oldLine);
    return false;
  }
  moved();
  PublishSeatView();
  money.Unlock();
  if (crash) FCrash.SaveFile();
  return true;
}

void TRingGame::SettleCrashList() {
  TCrashList settled = FCrash;
  settled.Clear();
  const int seats = Config().Seats;
  for (int n = 1; n <= seats && n <= kMaxSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    if (seat.Status != ssEmpty && seat.Status != ssReserved) settled.Set(seat.Player, seat.Chips);
  }
  const bool changed = settled.Text() != FCrash.Text() || !FPendingRake.IsZero();
  FCrash = std::move(settled);
  if (!changed) return;
  const Amount rake = FPendingRake;
  FPendingRake = Amount();
  THouseAccounts* house = FContext.House;
  if (!house && FContext.Accounts) house = &FContext.Accounts->House();
  if (!house) return;
  std::vector<THouseShare> shares;
  shares.push_back({haRing, -rake, "Rake " + FID, {}, {}});
  shares.push_back({haRake, rake, "Rake " + FID, {}, {}});
  if (CrashOn()) shares.back().Extra.push_back(FCrash.HeldEntry());
  if (!house->ApplyShares(Currency(), shares))
    FContext.Error("Ring game " + FID + ": rake of " + AmountToStr(rake) + " refused");
  if (CrashOn()) FCrash.SaveFile();
}

void TRingGame::RakeToHouse(Amount rake) {
  FPendingRake += rake;
}

void TRingGame::SaveCrashList() {
  SettleCrashList();
}

}  // namespace q7
