// Seating at a ring table: seat requests and reservations, the waiting
// list, the rathole rule and the buy-in. Table thread only.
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
namespace {

// Matches by case-sensitive substring, so any game name containing "Stud" or "Razz" anywhere
// counts.
bool StudOrRazz(const std::string& game) {
  return game.find("Stud") != std::string::npos || game.find("Razz") != std::string::npos;
}

// Any game name containing "6+" counts; SeatPlayer treats these games like stud, with no big blind
// owed on joining.
bool SixPlus(const std::string& game) {
  return game.find("6+") != std::string::npos;
}

}  // namespace

// Holds the seat for a player before the buy-in: the seat is reset with the bank settings, marked
// reserved and stamped with the current time as its sit-out start, then the table is told and the
// player gets an Invite carrying the buy-in range from RatholeCheck.
void TRingGame::Reserve(int seat, const std::string& player, const std::string& ip, int lang,
                        bool openTable) {
  const TRingGameConfig config = Config();
  TTableSeat& s = SeatAt(seat);
  s.Reset(config.BankClock, config.DisconBank);
  s.Status = ssReserved;
  s.Action = paReserved;
  s.Player = player;
  s.IP = ip;
  s.Lang = lang;
  s.SitoutStart = Now();
  UpdatePackets();
  // A seat from the waiting list: the player's browser may not show the table.
  if (openTable && FPackets) FPackets->OpenTableForPlayer(player, Address(), OpenValues());
  SendPlayerMessage(player, "");
  SendTableMessage();
  if (FPackets) FPackets->SendReserve(Address(), player, seat);
  SendInvite(player, RatholeCheck(player));
  Wake();
}

void TRingGame::CmdRegister(const TPacket& cmd) {
  const std::string player = cmd.Value("Player");
  if (player.empty()) return;
  // An out-of-range language falls back to the nearest valid one; for example, Lang=-3 becomes 0.
  const int lang = static_cast<int>(std::clamp<int64_t>(cmd.Integer("Lang", 0), 0, kLanguages - 1));
  // A player is either seated or waiting and is listed at most once, so both cases are refused
  // before the list changes.
  if (FindSeat(player, kMaxSeats) != 0) {
    Message(player, lang, "MessageAlreadySeated");
    return;
  }
  if (WaitPosition(player) != 0) {
    Message(player, lang, "MessageAlreadyWaiting");
    return;
  }
  {
    // The waiting list is changed only under the write lock because the kept Waiting packet is
    // rebuilt from it.
    TWriteLock lock(FLock);
    FWaiting.push_back({player, cmd.Value("IP"), lang});
  }
  SendWaiting(player, TListChange::lcAdd);
  UpdatePackets();
  SendTableMessage();
  Callback("RingGameWait", FContext.Settings->bValue(vtCallbackRingGameWait),
           {{"Player", player}, {"Action", "Join"}});
}

void TRingGame::CmdUnregister(const TPacket& cmd) {
  const std::string player = cmd.Value("Player");
  if (player.empty()) return;
  const int lang = static_cast<int>(std::clamp<int64_t>(cmd.Integer("Lang", 0), 0, kLanguages - 1));
  // A seated player is never on the waiting list, so the request is answered with the seated
  // message rather than "not waiting".
  if (FindSeat(player, kMaxSeats) != 0) {
    Message(player, lang, "MessageAlreadySeated");
    return;
  }
  bool removed = false;
  {
    TWriteLock lock(FLock);
    // Names match without regard to case, as in the other lookups here.
    auto it = std::find_if(FWaiting.begin(), FWaiting.end(),
                           [&](const TWaitingEntry& e) { return SameText(e.Player, player); });
    if (it != FWaiting.end()) {
      FWaiting.erase(it);
      removed = true;
    }
  }
  if (!removed) {
    Message(player, lang, "MessageNotWaiting");
    return;
  }
  SendWaiting(player, TListChange::lcRemove);
  UpdatePackets();
  SendTableMessage();
  Callback("RingGameWait", FContext.Settings->bValue(vtCallbackRingGameWait),
           {{"Player", player}, {"Action", "Leave"}});
}

// Fills at most one seat per call: it takes the lowest-numbered empty seat within Config.Seats and
// the front entry of the list. For example, with seats 2 and 5 empty, seat 2 is offered to the
// first waiter.
void TRingGame::WaitingListPass() {
  const TRingGameConfig config = Config();
  int empty = 0;
  for (int n = 1; n <= config.Seats && n <= kMaxSeats; ++n) {
    if (SeatAt(n).Status == ssEmpty) {
      empty = n;
      break;
    }
  }
  if (empty == 0) return;
  TWaitingEntry entry;
  {
    TWriteLock lock(FLock);
    // Emptiness is checked under the same lock as the pop, so no other change can slip in between.
    if (FWaiting.empty()) return;
    entry = FWaiting.front();
    FWaiting.erase(FWaiting.begin());
  }
  SendWaiting(entry.Player, TListChange::lcRemove);
  Callback("RingGameWait", FContext.Settings->bValue(vtCallbackRingGameWait),
           {{"Player", entry.Player}, {"Action", "Leave+"}});
  // The front entry is consumed even when it cannot be seated; the seat stays empty for the next
  // pass and the next waiter.
  if (FindSeat(entry.Player, kMaxSeats) != 0) {
    UpdatePackets();
    return;
  }
  if (!config.AllowDupeIPs && IsDupeIP(entry.IP)) {
    UpdatePackets();
    Message(entry.Player, entry.Lang, "MessageDupeIP");
    return;
  }
  Reserve(empty, entry.Player, entry.IP, entry.Lang, true);
}

// Drops expired rathole records first, or all of them when RatholeMinutes is zero or less. A
// recent leaver's chips then raise both ends of the range. For example, with Min 100 and Max 500,
// leaving with 800 gives 800..800, and leaving with 50 gives 100..500. Def becomes the minimum,
// not the configured default.
TBuyInRange TRingGame::RatholeCheck(const std::string& player) {
  const TRingGameConfig config = Config();
  const TTableTime now = Now();
  for (auto it = FRathole.begin(); it != FRathole.end();) {
    if (config.RatholeMinutes <= 0 || it->second.Expires <= now)
      it = FRathole.erase(it);
    else
      ++it;
  }
  TBuyInRange range{config.BuyInMin, config.BuyInMax, config.BuyInDef, false};
  if (auto it = FRathole.find(player); it != FRathole.end()) {
    range.Min = std::max(range.Min, it->second.Chips);
    range.Max = std::max(range.Max, it->second.Chips);
    range.Def = range.Min;
    range.Rathole = true;
  }
  return range;
}

void TRingGame::SeatPlayer(int seatNumber, Amount buyIn, bool autoRebuy, int lang) {
  TTableSeat& seat = SeatAt(seatNumber);
  const TRingGameConfig config = Config();
  const std::string player = seat.Player;
  // A buy-in that rounds to nothing is taken as a refusal, and the seat is freed at once.
  buyIn = WholeChips(buyIn, FMinChip);
  if (buyIn <= Amount()) {
    seat.Reset(config.BankClock, config.DisconBank);
    UpdatePackets();
    SendTableMessage();
    SendTable();
    return;
  }
  TObjRef<TAccountData> account;
  if (FContext.Accounts) account = FContext.Accounts->GetAccount(player);
  if (!account) return;  // the reservation stays and expires later
  const TBuyInRange range = RatholeCheck(player);
  // A crafted request must not slip past the range the Invite offered
  // (least of all a rathole minimum): below it is refused and the
  // reservation stays for a new answer; above it is lowered.
  if (buyIn < range.Min) {
    Message(player, lang, "ChipsRebuyMin");
    return;
  }
  buyIn = std::min(buyIn, range.Max);
  const TCurrency currency = Currency();
  const bool negative =
      FContext.Settings->bValue(currency == curPrimary ? vtBalanceNegative : vtBalanceNegative2);
  // Without negative balances, a balance below the range minimum frees the seat. Otherwise the
  // buy-in is cut to the balance; for example, a request of 400 against a balance of 250 with Min
  // 100 buys 250.
  if (!negative) {
    const Amount balance = account->GetBalanceOf(currency);
    if (balance < range.Min) {
      seat.Reset(config.BankClock, config.DisconBank);
      UpdatePackets();
      SendTableMessage();
      Message(player, lang, "BuyInChips");
      SendTable();
      return;
    }
    if (buyIn > balance) buyIn = WholeChips(balance, FMinChip);
  }
  const Amount taken = TakeChips(*account, buyIn, negative ? negAllow : negSkip, player,
                                 player + " joins " + FID, [&] { seat.Chips = buyIn; });
  // The seat's status below changes only when the whole buy-in was taken.
  if (taken != buyIn) return;

  // Stud, Razz and 6+ games seat the player as playing at once. Other games put the player in
  // skip, waiting for and owing the big blind.
  const bool stud = StudOrRazz(config.GameType);
  const bool sixPlus = SixPlus(config.GameType);
  if (stud || sixPlus) {
    seat.Status = ssPlaying;
    seat.Action = paNone;
  } else {
    seat.Status = ssSkip;
    seat.Action = paWait;
    seat.WaitForBigBlind = true;
  }
  seat.SitoutStart = {};
  seat.StartTime = Now();
  // A rathole buy-in can exceed BuyInMax, so the "Last" amount and the auto top-up that Rebuy uses
  // are capped at it.
  seat.BustAdd = std::min(buyIn, config.BuyInMax);
  seat.AutoRebuy = autoRebuy ? std::min(buyIn, config.BuyInMax) : Amount();
  seat.OweBB = !stud && !sixPlus;
  seat.OweSB = seat.OweB6 = seat.Prev6 = false;
  CopyProfile(seat, *account);
  seat.Lang = lang;
  // A returning player within the rathole window keeps the earlier counters, net, start time and
  // time bank.
  if (auto it = FRathole.find(player); it != FRathole.end()) {
    const TRathole& r = it->second;
    seat.Flops = r.Flops;
    seat.FlopHands = r.FlopHands;
    seat.Hands = r.Hands;
    seat.Net = r.Net;
    seat.RebuyCount = r.Rebuys;
    seat.StartTime = r.StartTime;
    seat.TimeBank = r.TimeBank;
    seat.Wins = r.Wins;
  }
  FContext.Event("Table", player + " joins " + FID);
  Callback("RingGameJoin", FContext.Settings->bValue(vtCallbackRingGameJoin),
           {{"Player", player}, {"Amount", AmountToStr(buyIn)}});
  SendPlayerStats(seatNumber);
  if (FPackets) {
    const TTableAddress t = Address();
    // Stud seats get the sit-out flag true right away; the others get the waiting message, a Start
    // button and the flag false until they choose to start.
    if (stud) {
      FPackets->SendSitOut(player, t, true);
    } else {
      SendPlayerMessage(player, FContext.Text("TableMessageWaiting", lang));
      TButtonsOffer offer;
      offer.Buttons[0] = "Start";
      FPackets->SendButtons(player, t, offer);
      FPackets->SendSitOut(player, t, false);
    }
  }
  UpdatePackets();
  SendSitting(player, TListChange::lcAdd);
  SendTable();
  if (sixPlus && FPackets) FPackets->SendRules6Holdem(player, Address());
  Wake();
}

// Real name, gender and the first custom field are copied only when the matching client setting is
// on; otherwise they are left empty.
void TRingGame::CopyProfile(TTableSeat& seat, const TAccountData& account) {
  const TSystemSettings& settings = *FContext.Settings;
  seat.Avatar = account.GetAvatar();
  seat.Title = account.GetTitle();
  seat.Level = account.GetLevel();
  seat.RealName = settings.bValue(vtClientRealNames) ? account.GetRealName() : "";
  seat.Gender = settings.bValue(vtClientGender) ? account.GetGender() : "";
  seat.Location = account.GetLocation();
  seat.Custom = settings.bValue(vtClientCustom1) ? account.GetCustom(1) : "";
}

// Clears the big-blind wait and the sit-out stamp so the seat takes part in the next deal.
void TRingGame::ComeBack(int seatNumber) {
  TTableSeat& seat = SeatAt(seatNumber);
  seat.WaitForBigBlind = false;
  seat.SitoutStart = {};
  seat.Action = paNone;
  UpdatePackets();
  SendPlayerMessage(seat.Player, "");
  if (FPackets) FPackets->SendSitOut(seat.Player, Address(), true);
  SendTable();
}

void TRingGame::SetReady(int seatNumber) {
  TTableSeat& seat = SeatAt(seatNumber);
  // A seat without chips and no rebuy on the way cannot play; the hand's
  // own check of the forced bets sits the short stacks out before dealing.
  if (seat.Chips <= Amount() && seat.Rebuy.empty()) {
    Message(seat.Player, seat.Lang, "ChipsOption");
    return;
  }
  // All three sit-out requests are cleared together, so no earlier request sits the player out
  // again.
  seat.WaitForBigBlind = seat.SitoutNextHand = seat.SitoutNextBlind = false;
  seat.Action = paNone;
  UpdatePackets();
  if (FPackets) FPackets->SendSitOut(seat.Player, Address(), true);
  SendTable();
}

}  // namespace q7
