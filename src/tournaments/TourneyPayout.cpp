// Prizes: the pool and the places' prizes, players placed and paid as they
// go out, the abort payout of a stopped run, and rebuys and add-ons bought
// between hands. Each is one operation under the tournament's write lock.
#include <algorithm>

#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "settings/SystemSettings.h"
#include "tournaments/Tournament.h"

namespace q7 {

// Rebuilds FPrizes from the configuration and the current counts. No-shows are not counted as
// paying entrants. Free ticket entries are counted only when tickets are neither required nor
// funded, net of no-shows who paid by ticket. Rebuys and add-ons enter as one combined count.
void TTournament::ComputePrizesLocked() {
  TPrizeInput in;
  in.BuyIn = FConfig.BuyIn;
  in.Bounty = FConfig.Bounty;
  in.RebuyCost = FConfig.RebuyCost;
  in.PrizeBonus = FConfig.PrizeBonus;
  in.MultiplyBonus = FConfig.MultiplyBonus;
  in.AutoChop = FConfig.AutoChop;
  in.MinPrize = FMinPrize;
  in.PayingEntrants = FEntrants - FNoShowCount;
  if (!FConfig.TicketRequired && !FConfig.TicketFunded)
    in.FreeTickets =
        RunTicketEntries() + FPreviousTickets - FNoShowTickets;
  in.RebuysAndAddOns = FRebuyCount + FAddOnCount;
  in.Ranges = ReadPayoutRanges(FConfig.Payout);
  in.PayoutTickets = FTicketPrizes;
  FPrizes = ComputePrizes(in);
}

// Puts the most chips first, breaking ties by lower-cased name, with a stable sort. Code here and
// in the packets relies on front being the chip leader.
void TTournament::SortPlayerList() {
  std::stable_sort(FPlayerList.begin(), FPlayerList.end(),
                   [](const TTourneyPlayer& a, const TTourneyPlayer& b) {
                     if (a.LastChips != b.LastChips) return a.LastChips > b.LastChips;
                     return LowerCase(a.Player) < LowerCase(b.Player);
                   });
}

// Only the first call after late registration opens has an effect, so several paths can end it
// without announcing it twice.
void TTournament::EndLateReg(std::string_view dealerKey) {
  if (!FLateRegPeriod) return;
  FLateRegPeriod = false;
  FPreRegPeriod = PreRegistration();
  Dealer(dealerKey);
}

// True when auto chop is on and the chop count covers every player still in.
bool TTournament::StopByChop() const {
  TReadLock lock(FLock);
  return FConfig.AutoChop != "No" && FPrizes.ChopCount > 0 &&
         FPrizes.ChopCount >= static_cast<int>(FPlayerList.size());
}

// Offered only with at least two and at most PlayerChopMax players, a positive pool, late
// registration over, and every player at the same table as the first.
bool TTournament::ChopOnOffer() const {
  TReadLock lock(FLock);
  if (FConfig.PlayerChopMax < static_cast<int>(FPlayerList.size()) || FLateRegPeriod ||
      FPrizes.Pool <= Amount() || FPlayerList.size() < 2)
    return false;
  for (const TTourneyPlayer& p : FPlayerList)
    if (p.TableNum != FPlayerList.front().TableNum) return false;
  return true;
}

TTournament::TChopPrizes TTournament::ChopPrizes() const {
  TReadLock lock(FLock);
  TChopPrizes out;
  out.MinPrize = FMinPrize;
  const int open = static_cast<int>(FPlayerList.size());
  // Returns prizes for places 1 up to the smaller of the players left and the paid places.
  for (int place = 1; place <= open && place <= FPrizes.PrizePlaces; ++place)
    out.Prizes.push_back(FPrizes.Prize(place));
  return out;
}

// Shares naming nobody still in are skipped. Each chopped player is marked as put out by himself
// and paid his share.
void TTournament::FinishByChop(const std::vector<std::pair<std::string, Amount>>& shares) {
  TWriteLock lock(FLock);
  std::vector<std::pair<TTourneyPlayer, Amount>> out;
  for (const auto& [name, share] : shares) {
    const std::string& wanted = name;  // Clang 14 lambdas cannot capture a binding
    const auto it = std::find_if(FPlayerList.begin(), FPlayerList.end(),
                                 [&](const TTourneyPlayer& p) { return p.Player == wanted; });
    if (it == FPlayerList.end()) continue;
    TTourneyPlayer p = *it;
    p.ICMShare = share;
    p.KO = p.Player;
    out.emplace_back(std::move(p), share);
  }
  // The smaller stack takes the lower place; the leader finishes first.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.first.Chips < b.first.Chips;
  });
  // Taken before the loop because PayFinished removes each player. With 3 left, the smallest stack
  // gets place 3 and the leader place 1.
  const int remaining = static_cast<int>(FPlayerList.size());
  for (size_t i = 0; i < out.size(); ++i) {
    out[i].first.Place = remaining - static_cast<int>(i);
    PayFinished(std::move(out[i].first), out[i].second);
  }
  SortPlayerList();
  // Released first because FlushNotices takes the lock itself.
  lock.Unlock();
  FlushNotices();
  FQueue.Wake();
}

void TTournament::PauseForChop(bool pause) {
  {
    TWriteLock lock(FLock);
    // The vote's pause is a pause like an operator's (the clocks stand), but
    // its end resumes only what the vote paused: an operator's pause that
    // began before or during the vote stays.
    if (pause && FStatus == tsPlaying) {
      EnterPause();
      FChopPause = true;
    } else if (!pause && FStatus == tsPaused && FChopPause) {
      LeavePause();
    }
  }
  FQueue.Wake();
}

// Sets both the current and last chip counts for each named player; names not in the list are
// ignored. The list is then re-sorted, and the lobby is told after the lock is released.
void TTournament::UpdateChips(const std::vector<std::pair<std::string, int64_t>>& chips) {
  {
    TWriteLock lock(FLock);
    for (const auto& [name, count] : chips)
      for (TTourneyPlayer& p : FPlayerList)
        if (p.Player == name) p.Chips = p.LastChips = count;
    SortPlayerList();
  }
  NoteLobbyChanges();
}

// Records the stacks and positions at the start of the hand. UnseatPlayers uses them to order
// players who go out in the same hand.
void TTournament::HandStarted(const std::vector<TTourneyStack>& stacks) {
  TWriteLock lock(FLock);
  for (const TTourneyStack& stack : stacks)
    for (TTourneyPlayer& p : FPlayerList)
      if (p.Player == stack.Player) {
        p.Chips = p.LastChips = stack.Chips;
        p.LastPosition = stack.Position;
      }
}

// Names not in the list are skipped. Places count down from the number still in: with 5 left and
// busts holding 100 and 300 chips, the 100 stack gets place 5 and the 300 stack place 4.
void TTournament::UnseatPlayers(const std::vector<std::string>& finished) {
  TWriteLock lock(FLock);
  std::vector<TTourneyPlayer> out;
  for (const std::string& name : finished) {
    const auto it = std::find_if(FPlayerList.begin(), FPlayerList.end(),
                                 [&](const TTourneyPlayer& p) { return p.Player == name; });
    if (it != FPlayerList.end()) out.push_back(*it);
  }
  // The player who started the hand with fewer chips finishes lower.
  std::stable_sort(out.begin(), out.end(), [](const TTourneyPlayer& a, const TTourneyPlayer& b) {
    if (a.LastChips != b.LastChips) return a.LastChips < b.LastChips;
    return a.LastPosition < b.LastPosition;
  });
  const int remaining = static_cast<int>(FPlayerList.size());
  const bool fiftyFifty = FConfig.AutoChop == "50/50";
  for (size_t i = 0; i < out.size(); ++i) {
    TTourneyPlayer& p = out[i];
    const int r = remaining - static_cast<int>(i);
    p.Place = r;
    // Nobody put the winner out: his results line names himself, who keeps
    // his own bounty (the table settles it after).
    if (r == 1 && p.KO.empty()) p.KO = p.Player;
    // Place r takes FTicketPrizes[r-1] when the ticket list reaches that far.
    if (static_cast<size_t>(r) <= FTicketPrizes.size())
      p.TicketWon = FTicketPrizes[static_cast<size_t>(r - 1)];
    // At the first bust of the batch landing exactly on the chop count, sums the chips of the
    // first ChopCount list entries and their place prizes into the 50/50 pool.
    if (r == FPrizes.ChopCount && fiftyFifty && i == 0) {
      FChopChips = 0;
      FChopPool = Amount();
      for (int k = 0; k < FPrizes.ChopCount && k < remaining; ++k) {
        FChopChips += FPlayerList[static_cast<size_t>(k)].Chips;
        FChopPool += FPrizes.Prize(k + 1);
      }
      FChopRemaining = FChopPool;
    }
    Amount prize = FPrizes.Prize(r);
    const bool chopping = FConfig.AutoChop != "No" && FPrizes.ChopCount > 0 &&
                          FPrizes.ChopCount >= r;
    // Example in units: pool 3000, chop chips 10000, player chips 2000, place prize 800. Then 400
    // + 1500×2000/10000 = 700. The 128-bit product keeps pool×chips from overflowing. Place 1
    // takes whatever remains of the pool, so rounding leftovers end there.
    if (chopping && fiftyFifty && FChopChips > 0) {
      if (r == 1) {
        prize = FChopRemaining;
      } else {
        // Half the place prize, and the other half of the pool by chips,
        // rounded to a whole chip.
        const __int128 byChips =
            static_cast<__int128>(FChopPool.Raw() / 2) * p.Chips / FChopChips;
        const int64_t unit = Amount::FromUnits(1).Raw();
        const int64_t half = prize.Raw() / 2 + static_cast<int64_t>(byChips);
        prize = Amount::FromRaw((half + unit / 2) / unit * unit);
      }
      FChopRemaining -= prize;
    }
    PayFinished(std::move(p), prize);
  }
  SortPlayerList();
  lock.Unlock();
  FlushNotices();
  // The run may have ended with the last of them.
  FQueue.Wake();
}

void TTournament::PayFinished(TTourneyPlayer p, Amount prize) {
  // The first finish that pays money or a ticket stops no-show ejection and closes rebuys, add-ons
  // and late registration.
  if (!prize.IsZero() || !p.TicketWon.empty()) {
    FMoneyPaid = true;
    FEjectNoShows = false;
    if (FRebuyPeriod) {
      FRebuyPeriod = false;
      Dealer("DealerRebuyTerminated");
    }
    FAddOnPeriod = false;
    EndLateReg("DealerLateRegMoney");
  }
  p.Winnings = prize;
  const std::string player = p.Player;
  const std::string ticket = p.TicketWon;
  // The player must still be in FPlayerList; the found position is erased without a check.
  FPlayerList.erase(std::find_if(FPlayerList.begin(), FPlayerList.end(),
                                 [&](const TTourneyPlayer& q) { return q.Player == player; }));
  FFinishedList.push_back(std::move(p));
  LeaveSeating(player);
  RebuildRunList();
  // A paying finish goes through PayPlayer; any other finish only saves the crash files.
  if (!prize.IsZero() || !ticket.empty()) {
    PayPlayer(player, prize, Amount(), ticket, FID + " prize", player + " prize from " + FID);
  } else {
    SaveCrashFiles();
  }
  FListNotices.push_back({player, false, false});
}

std::vector<std::string> TTournament::ProcessNoShows(const std::vector<std::string>& players) {
  std::vector<std::string> removed;
  TWriteLock lock(FLock);
  // Does nothing unless ejection is on. Once money has been paid, the first call switches ejection
  // off for good.
  if (!FEjectNoShows) return removed;
  if (FMoneyPaid) {
    FEjectNoShows = false;
    return removed;
  }
  const int remaining = static_cast<int>(FPlayerList.size());
  for (const std::string& name : players) {
    const auto it = std::find_if(FPlayerList.begin(), FPlayerList.end(), [&](const auto& p) {
      return p.Player == name && p.NoShow;
    });
    if (it == FPlayerList.end()) continue;
    TTourneyPlayer p = *it;
    FPlayerList.erase(it);
    p.Removed = true;
    p.KO = "[removed]";
    // The first removal takes the place equal to the number still in, and each later one takes the
    // next place down. Prizes are recomputed after each removal.
    p.Place = remaining - static_cast<int>(removed.size());
    ++FNoShowCount;
    if (p.PaidTicket) ++FNoShowTickets;
    const bool paid = p.PaidChips > Amount();
    const std::string player = p.Player;
    FFinishedList.push_back(std::move(p));
    FListNotices.push_back({player, false, false});
    LeaveSeating(player);
    removed.push_back(player);
    ComputePrizesLocked();
    RebuildRunList();
    // Players who paid in chips get the buy-in and entry fee back.
    if (paid) {
      PayPlayer(player, FConfig.BuyIn, FConfig.EntryFee, "", FID + " removed",
                player + " removed from " + FID);
    } else {
      SaveCrashFiles();
    }
  }
  // When no flagged no-show remains, ejection ends and the timer callback reports the total
  // removed.
  if (std::none_of(FPlayerList.begin(), FPlayerList.end(),
                   [](const TTourneyPlayer& p) { return p.NoShow; })) {
    FEjectNoShows = false;
    Callback("TourneyTimer", FContext.Settings->bValue(vtCallbackTourneyTimer),
             {{"Number", std::to_string(FTourneyNumber)},
              {"Timer", "NoShowsRemoved"},
              {"Count", std::to_string(FNoShowCount)}});
  }
  lock.Unlock();
  FlushNotices();
  FQueue.Wake();
  return removed;
}

// Takes no lock itself. Sums the prizes of places 1 to n plus each player's own bounty and splits
// the total evenly in multiples of FMinPrize (at least one raw unit). For example, total 1000 with
// unit 30 gives 33 units, and with 4 players 8 units each, a share of 240.
void TTournament::AbortPayout() {
  const int64_t n = static_cast<int64_t>(FPlayerList.size());
  if (n == 0) return;
  Amount total;
  for (int place = 1; place <= n; ++place) total += FPrizes.Prize(place);
  for (const TTourneyPlayer& p : FPlayerList) total += p.OwnBounty;
  const int64_t unit = std::max<int64_t>(1, FMinPrize.Raw());
  const int64_t units = (total.Raw() + unit / 2) / unit;
  const Amount share = Amount::FromRaw(units / n * unit);
  while (!FPlayerList.empty()) {
    TTourneyPlayer p = FPlayerList.front();
    FPlayerList.erase(FPlayerList.begin());
    // The entry fee goes back only to whom paid it.
    const Amount fee = p.PaidChips > Amount() ? FConfig.EntryFee : Amount();
    // Every player still in is finished at place 1 and paid the same share plus his refunded fee.
    p.Place = 1;
    p.Winnings = fee + share;
    const std::string player = p.Player;
    FFinishedList.push_back(std::move(p));
    RebuildRunList();
    PayPlayer(player, share, fee, "", FID + " prize", "Abort " + FID);
    Dealer("DealerRefundedCurrency", {player, AmountToStr(fee + share)});
  }
  FCrashRun.Clear();
  SaveCrashFiles();
}

std::string TTournament::AddRebuy(std::string_view player) {
  return AddChipsPurchase(player, false);
}

std::string TTournament::AddAddOn(std::string_view player) {
  return AddChipsPurchase(player, true);
}

// Returns "" on success or the language key of the refusal. A closed period and an unknown player
// both give the "ended" key. Counts and prizes are updated before the money moves, and rolled back
// if the move fails.
std::string TTournament::AddChipsPurchase(std::string_view name, bool addOn) {
  TWriteLock lock(FLock);
  if (!(addOn ? FAddOnPeriod : FRebuyPeriod)) return addOn ? "ChipsAddOnEnded" : "ChipsRebuyEnded";
  const auto it = std::find_if(FPlayerList.begin(), FPlayerList.end(),
                               [&](const TTourneyPlayer& p) { return p.Player == name; });
  if (it == FPlayerList.end()) return addOn ? "ChipsAddOnEnded" : "ChipsRebuyEnded";
  if (addOn && it->AddOnCount > 0) return "ChipsAddOnMax";
  if (!addOn && FConfig.MaxRebuys >= 0 && it->RebuyCount >= FConfig.MaxRebuys)
    return "ChipsRebuyMax";
  TObjRef<TAccountData> account =
      FContext.Accounts ? FContext.Accounts->GetAccount(name) : TObjRef<TAccountData>();
  if (!account) return "ChipsRebuyBalance";
  const std::string player = it->Player;
  const TTourneyPlayer before = *it;
  // Add-ons and rebuys are charged the same price, the rebuy cost plus the rebuy fee.
  const Amount price = FConfig.RebuyCost + FConfig.RebuyFee;
  it->PaidChips += price;
  // Chips are capped at INT32_MAX.
  it->Chips = std::min<int64_t>(it->Chips + (addOn ? FConfig.AddOnChips : FConfig.StartingChips),
                                INT32_MAX);
  ++(addOn ? it->AddOnCount : it->RebuyCount);
  ++(addOn ? FAddOnCount : FRebuyCount);
  const TPrizeResult prizesBefore = FPrizes;
  ComputePrizesLocked();
  RebuildRunList();

  TAccountMove move;
  move.Currency = Currency();
  // Whether the balance may go negative depends on the setting for the tournament's currency.
  move.AllowNeg = FContext.Settings->bValue(FConfig.PrimaryCurrency ? vtBalanceNegative
                                                                     : vtBalanceNegative2)
                      ? negAllow
                      : negSkip;
  move.Source = FID + (addOn ? " add-on" : " rebuy");
  const std::string houseSource = player + (addOn ? " add-on " : " rebuy ") + FID;
  // The cost goes to the tournament and the fee to the fee account; a zero part is left out.
  if (FConfig.RebuyCost > Amount())
    move.Shares.push_back({haTourney, FConfig.RebuyCost, houseSource, {}, {}});
  if (FConfig.RebuyFee > Amount()) {
    move.Shares.push_back({haFee, FConfig.RebuyFee, houseSource, {}, {}});
    move.FeesDelta = FConfig.RebuyFee;
  }
  if (CrashOn()) move.Extra.push_back(FCrashRun.HeldEntry());
  // On failure the player's record, the counter and the prizes are restored to their earlier
  // values, and the run list is rebuilt to match.
  if (!account->MoveWithHouse(move)) {
    const auto again = std::find_if(FPlayerList.begin(), FPlayerList.end(),
                                    [&](const TTourneyPlayer& p) { return p.Player == player; });
    *again = before;
    --(addOn ? FAddOnCount : FRebuyCount);
    FPrizes = prizesBefore;
    RebuildRunList();
    return "ChipsRebuyBalance";
  }
  if (CrashOn()) FCrashRun.SaveFile();
  return "";
}

}  // namespace q7
