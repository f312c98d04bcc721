// Rebuys at a ring table: a player's request ("Min", "Max", "Last" or an
// amount) and the automatic top-up, served by the rebuy pass whenever the
// table waits, for seats that hold no cards. Table thread only.
#include <algorithm>

#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Strings.h"
#include "ring/RingGame.h"
#include "settings/SystemSettings.h"
#include "table/GameRules.h"

namespace q7 {

void TRingGame::CmdAddChips(const TPacket& cmd) {
  const int seat = FindSeat(cmd.Value("Player"), kMaxSeats);
  if (seat == 0 || SeatAt(seat).Status == ssReserved) return;
  TTableSeat& s = SeatAt(seat);
  s.Rebuy = std::string(Trim(cmd.Value("Amount")));
  s.AutoRebuy = SameText(cmd.Value("AutoRebuy"), "Yes") ? Amount::FromUnits(-1) : Amount();
}

void TRingGame::RebuyPass() {
  const TRingGameConfig config = Config();
  for (int n = 1; n <= config.Seats && n <= kMaxSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    if (seat.Status == ssEmpty || seat.Status == ssReserved || seat.HoldsCards()) continue;
    if (seat.Chips >= config.BuyInMax) continue;
    if (seat.Rebuy.empty() && seat.AutoRebuy <= Amount()) continue;
    Rebuy(n);
  }
}

void TRingGame::Rebuy(int number) {
  TTableSeat& seat = SeatAt(number);
  const TRingGameConfig config = Config();
  Amount target = seat.AutoRebuy;
  if (!seat.Rebuy.empty()) {
    const std::string request = seat.Rebuy;
    seat.Rebuy.clear();
    if (SameText(request, "Min")) {
      target = config.BuyInMin;
    } else if (SameText(request, "Max")) {
      target = config.BuyInMax;
    } else if (SameText(request, "Last")) {
      target = seat.BustAdd;
    } else {
      const Amount bad = Amount::FromUnits(-1);
      const Amount add = StrToAmount(request, bad);
      if (add <= Amount()) return;  // not a number, or nothing to add
      target = seat.Chips.CheckedAdd(WholeChips(add, FMinChip)).value_or(config.BuyInMax);
    }
    target = std::min(target, config.BuyInMax);
    if (target < config.BuyInMin) {
      Message(seat.Player, seat.Lang, "ChipsRebuyMin");
      return;
    }
    if (seat.AutoRebuy == Amount::FromUnits(-1)) seat.AutoRebuy = target;
    seat.BustAdd = target;
  }
  if (target <= seat.Chips) return;
  TObjRef<TAccountData> account;
  if (FContext.Accounts) account = FContext.Accounts->GetAccount(seat.Player);
  if (!account) return;
  const TCurrency currency = Currency();
  const bool negative =
      FContext.Settings->bValue(currency == curPrimary ? vtBalanceNegative : vtBalanceNegative2);
  Amount topUp = target - seat.Chips;
  if (!negative) {
    // At most the balance, in whole chips: the exact amount is known before
    // anything moves, so nothing has to go back afterwards.
    const Amount balance = account->GetBalanceOf(currency);
    if (balance + seat.Chips < config.BuyInMin) return;
    topUp = WholeChips(std::clamp(topUp, Amount(), std::max(balance, Amount())), FMinChip);
  } else {
    topUp = WholeChips(topUp, FMinChip);
  }
  Amount taken;
  if (topUp > Amount())
    taken = TakeChips(*account, topUp, negative ? negAllow : negSkip, seat.Player,
                      seat.Player + " rebuy " + FID, [&] { seat.Chips += topUp; });
  if (taken <= Amount()) {
    seat.AutoRebuy = Amount();
    Message(seat.Player, seat.Lang, "ChipsRebuyBalance",
            {AmountToStr(account->GetBalanceOf(currency))});
    return;
  }
  seat.Added += taken;
  ++seat.RebuyCount;
  UpdatePackets();
}

}  // namespace q7
