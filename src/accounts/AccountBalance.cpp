// Balance operations of the account record: increases, withdrawals, sets,
// moves to and from the house accounts, and transfers between accounts.
#include <functional>

#include "accounts/AccountData.h"
#include "accounts/AccountFields.h"
#include "accounts/AccountRules.h"
#include "accounts/AccountsManager.h"
#include "accounts/AmountStore.h"
#include "core/AmountText.h"
#include "core/GUIUpdate.h"
#include "core/Log.h"

namespace q7 {

// One balance change as it is reported once the lock is released.
struct TAccountData::TBalanceNote {
  // Filled while the write lock is held and passed to Announce only after the lock block ends, so
  // logging and hooks run with the account lock released.
  TCurrency Currency;
  char Kind;      // '+' increase, '-' withdrawal, '=' set
  Amount Change;  // signed
  // The balance after the change.
  Amount Balance;
  std::string Player;
  std::string Source;
};

namespace {

// Adds '+' in front of zero and positive amounts; a negative amount gets no prefix here.
std::string Signed(Amount amount) {
  return (amount.IsNegative() ? "" : "+") + AmountToStr(amount);
}

}  // namespace

Amount TAccountData::GetBalanceOf(TCurrency c) const {
  TReadLock lock(FLock);
  return FRec.Balance[c];
}

// Writes the balance directly, with no range check, house entry, save or announcement, unlike
// SetBalanceOf.
void TAccountData::LoadBalanceOf(TCurrency c, Amount chips) {
  TWriteLock lock(FLock);
  FRec.Balance[c] = chips;
}

// Caller holds the write lock. Adds delta to one currency and, with a manager, passes the change
// and any house share to the house accounts; if anything refuses, the old balance is put back and
// false returned, so the player and the house stay in step.
bool TAccountData::ApplyLocked(TCurrency c, Amount delta, THouseShare* share, bool save) {
  if (FDeleted) return false;
  // An overflow of the amount range refuses the change before the balance is touched.
  std::optional<Amount> balance = FRec.Balance[c].CheckedAdd(delta);
  if (!balance) return false;
  const Amount old = FRec.Balance[c];
  FRec.Balance[c] = *balance;
  // save stays true only when the caller asks for it and SaveNowLocked also returns true.
  save = save && SaveNowLocked();
  if (FManager) {
    std::vector<THouseAccounts::TEntry> entries;
    if (save) entries.push_back(PlayerUpdateEntry(FRec));
    // The house is skipped only when nothing is to be booked: zero delta, no share and no row to
    // write.
    if ((!delta.IsZero() || share || save) &&
        !FManager->House().ApplyPlayerChange(c, delta, share, std::move(entries))) {
      FRec.Balance[c] = old;
      return false;
    }
  } else if (share) {
    FRec.Balance[c] = old;
    return false;
  }
  // A row handed to the house with this change counts as saved; otherwise the record is left
  // marked modified for a later save.
  FRec.Modified = !save;
  return true;
}

// Decides how much a withdrawal takes. With balance 30 and chips 50: negAllow takes 50 (balance
// -20), negZero takes 30, negSkip takes 0. With balance -5, negZero and negSkip both take 0.
Amount TAccountData::TakeLocked(TCurrency c, Amount chips, TAllowNegative allowNeg) const {
  const Amount balance = FRec.Balance[c];
  switch (allowNeg) {
    case negAllow:
      return chips;
    case negZero:
      // A balance at or below zero has nothing to give; bringing a negative
      // balance up to zero would create chips that no account paid.
      if (balance.IsNegative()) return Amount();
      return chips > balance ? balance : chips;
    case negSkip:
      return chips > balance ? Amount() : chips;
  }
  // Reached only for a value outside the three cases; nothing is taken.
  return Amount();
}

// Negative amounts are refused up front. The increase is not saved at once; ApplyLocked refuses it
// on a deleted account, an overflow or a refused house change.
bool TAccountData::IncBalanceOf(TCurrency c, Amount chips, std::string_view source) {
  if (chips.IsNegative()) return false;
  TBalanceNote note{c, '+', chips, {}, {}, std::string(source)};
  {
    TWriteLock lock(FLock);
    if (!ApplyLocked(c, chips, nullptr, false)) {
      // The lock is released before the refusal is logged.
      lock.Unlock();
      Refused(c, "+" + AmountToStr(chips), source);
      return false;
    }
    note.Balance = FRec.Balance[c];
    note.Player = FRec.Player;
  }
  Announce(note);
  return true;
}

// Returns the positive amount actually taken, e.g. 30 when 50 is asked of a balance of 30 under
// negZero; a refusal or a deleted account returns 0.
Amount TAccountData::DecBalanceOf(TCurrency c, Amount chips, std::string_view source,
                                  TAllowNegative allowNeg) {
  if (chips.IsNegative()) return Amount();
  TBalanceNote note{c, '-', {}, {}, {}, std::string(source)};
  bool refused = false;
  {
    TWriteLock lock(FLock);
    if (FDeleted) return Amount();
    const Amount taken = TakeLocked(c, chips, allowNeg);
    // When nothing is taken, no change is applied, but the zero withdrawal is still announced.
    if (!taken.IsZero() && !ApplyLocked(c, -taken, nullptr, false)) {
      refused = true;
    } else {
      note.Change = -taken;
    }
    note.Balance = FRec.Balance[c];
    note.Player = FRec.Player;
  }
  // On refusal note.Change stays zero, so the announcement shows no change and the return is 0.
  if (refused) Refused(c, "-" + AmountToStr(chips), source);
  Announce(note);
  return -note.Change;
}

// Applies the difference from the current balance, so the overflow check and the house see a
// delta: 100 set to 40 gives -60. Returns that signed difference, or 0 on refusal.
Amount TAccountData::SetBalanceOf(TCurrency c, Amount chips, std::string_view source) {
  TBalanceNote note{c, '=', {}, {}, {}, std::string(source)};
  {
    TWriteLock lock(FLock);
    if (FDeleted) return Amount();
    std::optional<Amount> net = chips.CheckedSub(FRec.Balance[c]);
    if (!net || !ApplyLocked(c, *net, nullptr, false)) {
      lock.Unlock();
      Refused(c, "set to " + AmountToStr(chips), source);
      return Amount();
    }
    FRec.Modified = true;
    note.Change = *net;
    note.Balance = FRec.Balance[c];
    note.Player = FRec.Player;
  }
  // Setting the balance it already has is not announced.
  if (!note.Change.IsZero()) Announce(note);
  return note.Change;
}

// Like SetBalanceOf, but the house account takes the opposite of the change and the row is saved
// with it: balance 100 set to 150 gives net +50 and a house delta of -50. Without a manager it
// falls back to SetBalanceOf.
Amount TAccountData::SetBalanceFromHouse(TCurrency c, Amount chips, std::string_view source,
                                         THouseAccount house, std::string_view houseSource) {
  if (!FManager) return SetBalanceOf(c, chips, source);
  TBalanceNote note{c, '=', {}, {}, {}, std::string(source)};
  THouseShare share{house, {}, std::string(houseSource), {}, {}};
  {
    TWriteLock lock(FLock);
    if (FDeleted) return Amount();
    const std::optional<Amount> net = chips.CheckedSub(FRec.Balance[c]);
    // houseDelta is empty when net overflowed or its negation would.
    const std::optional<Amount> houseDelta = net ? Amount().CheckedSub(*net) : std::nullopt;
    // An unchanged balance returns before anything is written or logged.
    if (net && net->IsZero()) return Amount();
    if (!houseDelta) {
      lock.Unlock();
      Refused(c, "set to " + AmountToStr(chips), source);
      return Amount();
    }
    share.Delta = *houseDelta;
    if (!ApplyLocked(c, *net, &share, true)) {
      lock.Unlock();
      Refused(c, "set to " + AmountToStr(chips), source);
      return Amount();
    }
    note.Change = *net;
    note.Balance = FRec.Balance[c];
    note.Player = FRec.Player;
  }
  Announce(note);
  // The house share is logged after the lock is released and after the player's announcement.
  FManager->House().LogShare(c, share);
  return note.Change;
}

// Withdraws by TakeLocked's rule and books exactly the amount taken as a positive house delta,
// saving the row with it; extra rows travel in the share. Returns the amount taken.
Amount TAccountData::PayToHouse(TCurrency c, Amount chips, TAllowNegative allowNeg,
                                std::string_view source, THouseAccount house,
                                std::string_view houseSource,
                                std::vector<std::vector<std::string>> extra) {
  if (chips.IsNegative()) return Amount();
  TBalanceNote note{c, '-', {}, {}, {}, std::string(source)};
  THouseShare share{house, {}, std::string(houseSource), {}, std::move(extra)};
  bool refused = false;
  {
    TWriteLock lock(FLock);
    if (FDeleted) return Amount();
    const Amount taken = TakeLocked(c, chips, allowNeg);
    share.Delta = taken;
    if (!taken.IsZero() && !ApplyLocked(c, -taken, &share, true)) {
      refused = true;
    } else {
      note.Change = -taken;
    }
    note.Balance = FRec.Balance[c];
    note.Player = FRec.Player;
  }
  if (refused) Refused(c, "-" + AmountToStr(chips), source);
  Announce(note);
  // A withdrawal that took nothing leaves no house log line.
  if (!note.Change.IsZero() && FManager) FManager->House().LogShare(c, share);
  return -note.Change;
}

// Books -chips on the house and +chips on the player; without a manager ApplyLocked refuses
// because a share is passed.
bool TAccountData::PayFromHouse(TCurrency c, Amount chips, std::string_view source,
                                THouseAccount house, std::string_view houseSource,
                                std::vector<std::vector<std::string>> extra) {
  if (chips.IsNegative()) return false;
  TBalanceNote note{c, '+', chips, {}, {}, std::string(source)};
  THouseShare share{house, -chips, std::string(houseSource), {}, std::move(extra)};
  {
    TWriteLock lock(FLock);
    if (!ApplyLocked(c, chips, &share, true)) {
      lock.Unlock();
      Refused(c, "+" + AmountToStr(chips), source);
      return false;
    }
    note.Balance = FRec.Balance[c];
    note.Player = FRec.Player;
  }
  Announce(note);
  if (FManager) FManager->House().LogShare(c, share);
  return true;
}

// Applies a player change balanced by several house shares, plus fee and ticket changes, as one
// house batch; every check runs before anything changes, and a refused batch restores balance,
// fees and tickets.
bool TAccountData::MoveWithHouse(TAccountMove& move) {
  const TCurrency c = move.Currency;
  Amount delta;
  // The player's delta is minus the sum of the shares: shares of +90 and +10 give -100, so player
  // and house together net zero.
  for (const THouseShare& share : move.Shares) {
    const std::optional<Amount> next = delta.CheckedSub(share.Delta);
    if (!next) return false;
    delta = *next;
  }
  const bool dupes = AllowDupeTickets();
  bool given = false;
  TBalanceNote note{c, delta.IsNegative() ? '-' : '+', delta, {}, {}, move.Source};
  {
    TWriteLock lock(FLock);
    if (FDeleted || !FManager) return false;
    const Amount oldBalance = FRec.Balance[c];
    const Amount oldFees = FRec.TFees[c];
    // Only negAllow may overdraw here; negZero and negSkip both refuse the whole move rather than
    // take less.
    if (delta.IsNegative() && move.AllowNeg != negAllow && oldBalance < -delta) return false;
    if (!move.TicketTaken.empty() && FRec.TicketList.Count(move.TicketTaken) == 0) return false;
    const std::optional<Amount> balance = oldBalance.CheckedAdd(delta);
    const std::optional<Amount> fees = oldFees.CheckedAdd(move.FeesDelta);
    if (!balance || !fees) return false;
    FRec.Balance[c] = *balance;
    FRec.TFees[c] = *fees;
    if (!move.TicketTaken.empty()) FRec.TicketList.Remove(move.TicketTaken);
    // A ticket is given only when duplicates are allowed or the player does not hold it yet; given
    // records this for the rollback and the announcement.
    if (!move.TicketGiven.empty() && (dupes || FRec.TicketList.Count(move.TicketGiven) == 0)) {
      FRec.TicketList.Add(move.TicketGiven);
      given = true;
    }
    const bool save = SaveNowLocked();
    std::vector<THouseAccounts::TEntry> entries;
    if (save) entries.push_back(PlayerUpdateEntry(FRec));
    // The extra rows are moved out of move, so move.Extra is empty afterwards even when the batch
    // is refused.
    for (auto& extra : move.Extra) entries.push_back(std::move(extra));
    move.Extra.clear();
    if (!FManager->House().ApplyPlayerChanges(c, delta, move.Shares, std::move(entries))) {
      FRec.Balance[c] = oldBalance;
      FRec.TFees[c] = oldFees;
      if (!move.TicketTaken.empty()) FRec.TicketList.Add(move.TicketTaken);
      if (given) FRec.TicketList.Remove(move.TicketGiven);
      return false;
    }
    FRec.Modified = !save;
    note.Balance = FRec.Balance[c];
    note.Player = FRec.Player;
  }
  if (!delta.IsZero()) Announce(note);
  if (!move.TicketTaken.empty()) AnnounceTicket("-" + move.TicketTaken, move.Source);
  if (given) AnnounceTicket("+" + move.TicketGiven, move.Source);
  // Zero shares are not logged.
  for (const THouseShare& share : move.Shares)
    if (!share.Delta.IsZero()) FManager->House().LogShare(c, share);
  return true;
}

// Returns an empty error text on success. Both balances change under both locks and are announced
// after both are released.
TErrorText TAccountData::TransferBalance(TAccountData& from, TAccountData& to, TCurrency c,
                                         Amount chips, std::string_view fromSource,
                                         std::string_view toSource) {
  if (chips <= Amount()) return "Invalid amount";
  if (&from == &to) return "Cannot transfer chips to yourself";
  TBalanceNote debit{c, '-', -chips, {}, {}, std::string(fromSource)};
  TBalanceNote credit{c, '+', chips, {}, {}, std::string(toSource)};
  {
    // Locking in address order means two transfers between the same pair in opposite directions
    // take the locks in the same order.
    const bool fromFirst = std::less<const TAccountData*>()(&from, &to);
    TWriteLock first(fromFirst ? from.FLock : to.FLock);
    TWriteLock second(fromFirst ? to.FLock : from.FLock);
    // The analysis cannot tell which lock came first; both are held now.
    from.FLock.AssertHeld();
    to.FLock.AssertHeld();
    if (from.FDeleted || to.FDeleted) return "Account deleted";
    // The sender cannot go below zero; since 0 < chips <= balance, the subtraction below stays in
    // range and only the receiver's addition is checked.
    if (chips > from.FRec.Balance[c]) return "Specified amount exceeds your account balance";
    std::optional<Amount> received = to.FRec.Balance[c].CheckedAdd(chips);
    if (!received) return "Amount out of range";
    from.FRec.Balance[c] -= chips;
    to.FRec.Balance[c] = *received;
    // Both rows in one batch: after a crash the file holds both or neither.
    TAccountsManager* manager = from.FManager ? from.FManager : to.FManager;
    // Saved at once only when both records agree to save now and share one manager; otherwise both
    // stay marked modified.
    const bool save = from.SaveNowLocked() && to.SaveNowLocked() && from.FManager == to.FManager;
    if (save) manager->QueueAddBatch({PlayerUpdateEntry(from.FRec), PlayerUpdateEntry(to.FRec)});
    from.FRec.Modified = to.FRec.Modified = !save;
    debit.Balance = from.FRec.Balance[c];
    debit.Player = from.FRec.Player;
    credit.Balance = to.FRec.Balance[c];
    credit.Player = to.FRec.Player;
  }
  from.Announce(debit);
  to.Announce(credit);
  return {};
}

void TAccountData::Refused(TCurrency c, std::string_view what, std::string_view source) const {
  AddError("Balance" + std::string(CurrencySuffix(c)) + " change refused for " + GetPlayer() +
           ": " + std::string(what) + " (" + std::string(source) +
           ") would leave the amount range or the account was deleted");
}

// Logs one event line: player, sign and amount (or "set"), the currency's balance and new value,
// for a set also the signed net change, then the source in parentheses.
void TAccountData::Announce(const TBalanceNote& note) const {
  const std::string suffix(CurrencySuffix(note.Currency));
  std::string line = note.Player;
  switch (note.Kind) {
    case '+':
      line += " +" + AmountToStr(note.Change);
      break;
    case '-':
      line += " -" + AmountToStr(-note.Change);
      break;
    default:
      line += " set";
      break;
  }
  line += " balance" + suffix + " " + AmountToStr(note.Balance);
  if (note.Kind == '=') line += " net " + Signed(note.Change);
  AddEvent("Account", line + " (" + note.Source + ")");

  // The transaction hook receives every note, including those with zero change.
  if (FManager && FManager->Hooks().AddTransaction) {
    FManager->Hooks().AddTransaction({note.Player, std::string(CurrencyText(note.Currency)),
                                      AmountToStoreText(note.Change),
                                      AmountToStoreText(note.Balance), note.Source});
  }
  // An increase of 0 and a withdrawal that took nothing change nothing to show.
  if (note.Change.IsZero()) return;
  GUIAccounts().QueueAdd("Ref", note.Player);
  // The callback text is key=value pairs separated by '\r', sent only when a callback is wanted
  // for that currency.
  if (FManager && FManager->Hooks().QueueCallback && BalanceCallbackWanted(note.Currency)) {
    FManager->Hooks().QueueCallback("Event=Balance" + suffix + "\rPlayer=" + note.Player +
                                    "\rChange=" + AmountToStr(note.Change) + "\rBalance" + suffix +
                                    "=" + AmountToStr(note.Balance) + "\rSource=" + note.Source);
  }
}

}  // namespace q7
