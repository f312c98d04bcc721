// The account record's plain fields, lists, chat flood control, saving and
// deletion. Balances are in AccountBalance.cpp.
#include "accounts/AccountData.h"

#include <chrono>

#include "accounts/AccountFields.h"
#include "accounts/AccountRules.h"
#include "accounts/AccountsManager.h"
#include "accounts/PasswordHash.h"
#include "core/AmountText.h"
#include "core/DateTime.h"
#include "core/GUIUpdate.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"

namespace q7 {
namespace {

// Longest name looked up after a leading '-' in HasPermission; a longer negated token is cut to
// this many characters before the lookup.
constexpr size_t kNotTokenMax = 255;

// Maps the public index 1..5 to the Custom array slots 0..4, for example 3 to 2; any other index
// gives -1, so GetCustom returns "" and SetCustom does nothing.
int CustomSlot(int index) {
  return index >= 1 && index <= 5 ? index - 1 : -1;
}

}  // namespace

TAccountData::TAccountData(std::string player, TAccountsManager* manager) : FManager(manager) {
  FRec.Player = std::move(player);
}

// Clears Modified so that a record just read from the file is not queued again until something
// changes.
TAccountData::TAccountData(TAccountRecord record, TAccountsManager* manager)
    : FManager(manager), FRec(std::move(record)) {
  FRec.Modified = false;
}

// Copies the whole record under one read lock, so every field comes from the same moment.
TAccountRecord TAccountData::Snapshot() const {
  TReadLock lock(FLock);
  return FRec;
}

// The address is saved before `change` runs so the e-mail index can be told the old one; Modified
// is set even when `change` altered nothing.
void TAccountData::Edit(const std::function<void(TAccountRecord&)>& change) {
  TWriteLock lock(FLock);
  const std::string email = FRec.Email;
  change(FRec);
  FRec.Modified = true;
  EmailChangedLocked(email);
}

// Modified is set even for the same address; the e-mail index is touched only when it differs.
void TAccountData::SetEmail(std::string v) {
  TWriteLock lock(FLock);
  const std::string before = std::move(FRec.Email);
  FRec.Email = std::move(v);
  FRec.Modified = true;
  EmailChangedLocked(before);
}

// Runs under the write lock; it also skips detached records and unchanged addresses.
void TAccountData::EmailChangedLocked(const std::string& before) {
  // A deleted record has left the index for good.
  if (FManager && !FDeleted && before != FRec.Email)
    FManager->Emails().Change(FRec.Player, before, FRec.Email);
}

std::string TAccountData::GetCustom(int index) const {
  const int slot = CustomSlot(index);
  if (slot < 0) return {};
  TReadLock lock(FLock);
  return FRec.Custom[slot];
}

void TAccountData::SetCustom(int index, std::string value) {
  const int slot = CustomSlot(index);
  if (slot < 0) return;
  TWriteLock lock(FLock);
  FRec.Custom[slot] = std::move(value);
  FRec.Modified = true;
}

// `c` indexes the per-currency arrays directly, here and in the accessors below, so it must be a
// valid currency.
bool TAccountData::GetChipsAccept(TCurrency c) const {
  TReadLock lock(FLock);
  return FRec.ChipsAccept[c];
}

void TAccountData::SetChipsAccept(TCurrency c, bool value) {
  TWriteLock lock(FLock);
  FRec.ChipsAccept[c] = value;
  FRec.Modified = true;
}

bool TAccountData::GetChipsTransfer(TCurrency c) const {
  TReadLock lock(FLock);
  return FRec.ChipsTransfer[c];
}

void TAccountData::SetChipsTransfer(TCurrency c, bool value) {
  TWriteLock lock(FLock);
  FRec.ChipsTransfer[c] = value;
  FRec.Modified = true;
}

std::string TAccountData::GetLastReset(TCurrency c) const {
  TReadLock lock(FLock);
  return FRec.LastReset[c];
}

void TAccountData::SetLastReset(TCurrency c, std::string value) {
  TWriteLock lock(FLock);
  FRec.LastReset[c] = std::move(value);
  FRec.Modified = true;
}

Amount TAccountData::GetERake(TCurrency c) const {
  TReadLock lock(FLock);
  return FRec.ERake[c];
}

Amount TAccountData::GetPRake(TCurrency c) const {
  TReadLock lock(FLock);
  return FRec.PRake[c];
}

Amount TAccountData::GetTFees(TCurrency c) const {
  TReadLock lock(FLock);
  return FRec.TFees[c];
}

// The hash and its salt are made before SetPasswordHash takes the lock; only the store is locked.
void TAccountData::SetPassword(std::string_view password) {
  SetPasswordHash(MakePasswordHash(password));
}

// The hash is copied under the read lock, and the comparison runs after it is released.
bool TAccountData::CheckPassword(std::string_view password) const {
  return PasswordMatches(password, GetPasswordHash());
}

// Both sums are checked before either is stored. If the eRake sum leaves the range but pRake fits,
// neither total changes. The "Ref" notice is queued only after the lock is released.
bool TAccountData::IncRakeOf(TCurrency c, Amount eRake, Amount pRake) {
  {
    TWriteLock lock(FLock);
    std::optional<Amount> e = FRec.ERake[c].CheckedAdd(eRake);
    std::optional<Amount> p = FRec.PRake[c].CheckedAdd(pRake);
    if (FDeleted || !e || !p) return false;
    FRec.ERake[c] = *e;
    FRec.PRake[c] = *p;
    FRec.Modified = true;
  }
  GUIAccounts().QueueAdd("Ref", GetPlayer());
  return true;
}

bool TAccountData::IncFeesOf(TCurrency c, Amount fee) {
  {
    TWriteLock lock(FLock);
    std::optional<Amount> sum = FRec.TFees[c].CheckedAdd(fee);
    if (FDeleted || !sum) return false;
    FRec.TFees[c] = *sum;
    FRec.Modified = true;
  }
  GUIAccounts().QueueAdd("Ref", GetPlayer());
  return true;
}

// Stops at INT32_MAX instead of wrapping, but it still marks the record modified and returns the
// capped count.
int32_t TAccountData::IncLogins() {
  TWriteLock lock(FLock);
  if (FRec.Logins < INT32_MAX) ++FRec.Logins;
  FRec.Modified = true;
  return FRec.Logins;
}

// --- Permissions and tickets.

std::string TAccountData::GetPermissions() const {
  TReadLock lock(FLock);
  return FRec.PermList.Text();
}

std::string TAccountData::GetTickets() const {
  TReadLock lock(FLock);
  return FRec.TicketList.Text();
}

// Passes false, so permissions never skip held items; SetTickets passes true while duplicate
// tickets are off.
void TAccountData::SetPermissions(std::string_view value) {
  TWriteLock lock(FLock);
  FRec.PermList.Assign(value, false);
  FRec.Modified = true;
}

void TAccountData::SetTickets(std::string_view value) {
  // The rule is read before FLock is taken.
  const bool skipHeld = !AllowDupeTickets();
  TWriteLock lock(FLock);
  FRec.TicketList.Assign(value, skipHeld);
  FRec.Modified = true;
}

// The name is copied under the lock, so the event line can be built after the lock is released.
bool TAccountData::AddPermission(std::string_view perm, std::string_view source) {
  const std::string token(Trim(perm));
  if (token.empty() || !IsPermissionToken(token, false)) return false;
  std::string player;
  {
    TWriteLock lock(FLock);
    if (!FRec.PermList.Add(token)) return false;
    FRec.Modified = true;
    player = FRec.Player;
  }
  AddEvent("Account",
           "Permission " + token + " added to " + player + " (" + std::string(source) + ")");
  return true;
}

bool TAccountData::DeletePermission(std::string_view perm, std::string_view source) {
  const std::string token(Trim(perm));
  std::string player;
  {
    TWriteLock lock(FLock);
    if (!FRec.PermList.Remove(token)) return false;
    FRec.Modified = true;
    player = FRec.Player;
  }
  AddEvent("Account",
           "Permission " + token + " removed from " + player + " (" + std::string(source) + ")");
  return true;
}

// "-mute" is met when "mute" has a count of 0. A plain token is met when it is held at least once.
bool TAccountData::HasPermission(std::string_view perm) const {
  std::string_view token = Trim(perm);
  if (token.empty()) return true;
  TReadLock lock(FLock);
  if (token.front() == '-') {
    return FRec.PermList.Count(token.substr(1, kNotTokenMax)) == 0;
  }
  return FRec.PermList.Count(token) > 0;
}

int TAccountData::CountPermissions() const {
  TReadLock lock(FLock);
  return FRec.PermList.Size();
}

// AllowDupeTickets is read before the lock. With duplicates off, a ticket already held is refused;
// a deleted account refuses every ticket.
bool TAccountData::AddTicket(std::string_view ticket, std::string_view source) {
  if (ticket.empty() || !IsPermissionToken(ticket, false)) return false;
  const bool dupes = AllowDupeTickets();
  {
    TWriteLock lock(FLock);
    if (FDeleted || (!dupes && FRec.TicketList.Count(ticket) > 0)) return false;
    FRec.TicketList.Add(std::string(ticket));
    FRec.Modified = true;
  }
  AnnounceTicket("+" + std::string(ticket), source);
  return true;
}

bool TAccountData::DeleteTicket(std::string_view ticket, std::string_view source) {
  if (ticket.empty()) return false;
  {
    TWriteLock lock(FLock);
    if (!FRec.TicketList.Remove(ticket)) return false;
    FRec.Modified = true;
  }
  AnnounceTicket("-" + std::string(ticket), source);
  return true;
}

// Returns the number of copies held, not a yes/no.
int TAccountData::HasTicket(std::string_view ticket) const {
  if (ticket.empty()) return 0;
  TReadLock lock(FLock);
  return FRec.TicketList.Count(ticket);
}

int TAccountData::CountTickets() const {
  TReadLock lock(FLock);
  return FRec.TicketList.Size();
}

// Only the first item starting with `prefix` is tried. With prefix "BONUS" and item "BONUS250", at
// most 15 characters after the prefix are read, giving 250, and the ticket is removed. If that
// first match reads as 0, a negative number or not a number, 0 is returned, the ticket stays, and
// later matches are not tried.
int64_t TAccountData::RedeemBonusTicket(std::string_view prefix, std::string_view source) {
  if (prefix.empty()) return 0;
  std::string ticket;
  int64_t value = 0;
  std::string player;
  {
    TWriteLock lock(FLock);
    for (const std::string& item : FRec.TicketList.Items()) {
      if (item.compare(0, prefix.size(), prefix) != 0) continue;
      ticket = item;
      break;
    }
    if (ticket.empty()) return 0;
    value = StrToIntDef(std::string_view(ticket).substr(prefix.size(), 15), 0);
    if (value <= 0) return value < 0 ? 0 : value;
    FRec.TicketList.Remove(ticket);
    FRec.Modified = true;
    player = FRec.Player;
  }
  AddEvent("Account", player + " -ticket " + ticket + " (" + std::string(source) + ")");
  return value;
}

// `change` is a sign followed by the ticket, so "+X" logs as "<player> +ticket X (<source>)". The
// transaction hook is called only when it is set.
void TAccountData::AnnounceTicket(std::string_view change, std::string_view source) const {
  const std::string player = GetPlayer();
  AddEvent("Account", player + " " + std::string(change.substr(0, 1)) + "ticket " +
                          std::string(change.substr(1)) + " (" + std::string(source) + ")");
  if (FManager && FManager->Hooks().AddTransaction) {
    FManager->Hooks().AddTransaction(
        {player, "Ticket", std::string(change), "", std::string(source)});
  }
  GUIAccounts().QueueAdd("Ref", player);
}

// --- Chat flood control.

bool TAccountData::FloodCheck() {
  // ChatTimes holds send ticks in arrival order. With Period 10 and Max 3, a fourth message within
  // 10 s of the oldest kept one makes four entries and floods. The flooding message's tick is kept
  // too. The ban lasts Penalty minutes plus 30 seconds.
  const TChatFloodRule rule = ChatFloodRule();
  if (!rule.Active()) return true;
  const uint32_t now = GetTickCount32();
  const uint32_t period = static_cast<uint32_t>(rule.Period) * 1000u;
  TWriteLock lock(FLock);
  auto& times = FRec.ChatTimes;
  size_t drop = 0;
  while (drop < times.size() && now - times[drop] > period) ++drop;
  times.erase(times.begin(), times.begin() + static_cast<ptrdiff_t>(drop));
  times.push_back(now);
  if (times.size() <= static_cast<size_t>(rule.Max)) return true;
  const auto until = Clock().Now() + std::chrono::seconds(int64_t{rule.Penalty} * 60 + 30);
  FRec.Chat = DateTimeToText(16, ToLocal(until));
  FRec.Modified = true;
  // The row is queued here under the held lock. If no save is possible now, Modified stays set for
  // a later SaveAccount.
  if (SaveNowLocked()) {
    QueueLocked(PlayerUpdateEntry(FRec));
    FRec.Modified = false;
  }
  return false;
}

// --- Saving and deletion.

bool TAccountData::SaveNowLocked() const {
  return FManager && FManager->Ready() && !FDeleted;
}

// Dereferences FManager without a check; callers first pass SaveNowLocked.
void TAccountData::QueueLocked(std::vector<std::string> entry) {
  FManager->QueueAdd(std::move(entry));
}

// Modified stays true when nothing can be queued, so a later call still writes the change.
void TAccountData::SaveAccount() {
  TWriteLock lock(FLock);
  if (!SaveNowLocked()) return;
  QueueLocked(PlayerUpdateEntry(FRec));
  FRec.Modified = false;
}

bool TAccountData::IsDeleted() const {
  TReadLock lock(FLock);
  return FDeleted;
}

// Under the lock, the balances are handed to ReturnToMaster together with the deletion row. If
// that call fails, nothing is changed. Otherwise the balances are reported, zeroed and the record
// marked deleted. The share logs, the data callback and the event come after the lock.
bool TAccountData::DeleteRecord(std::string_view houseSource, Amount& balance, Amount& balance2) {
  std::string player;
  std::array<THouseShare, kCurrencyCount> shares;
  {
    TWriteLock lock(FLock);
    balance = balance2 = Amount();
    // A second call returns true with both outputs 0 and logs nothing.
    if (FDeleted) return true;
    player = FRec.Player;
    if (FManager) {
      std::vector<std::vector<std::string>> entries;
      // The deletion row joins the batch only while the writer is ready; the balances still go
      // back to the master accounts.
      if (FManager->Ready()) entries.push_back({"PlayerDelete", player});
      for (THouseShare& share : shares) share.Source = std::string(houseSource);
      if (!FManager->House().ReturnToMaster(FRec.Balance, shares, std::move(entries))) {
        AddError("House totals out of range: account " + player + " not deleted");
        return false;
      }
    }
    balance = FRec.Balance[curPrimary];
    balance2 = FRec.Balance[curSecondary];
    FRec.Balance = {};
    FRec.Modified = false;
    // Called directly because EmailChangedLocked skips records once FDeleted is set, and FDeleted
    // is set on the next line.
    if (FManager) FManager->Emails().Change(FRec.Player, FRec.Email, "");
    FDeleted = true;
  }
  if (FManager) {
    // A currency whose share delta is zero gets no house log line.
    for (TCurrency c : {curPrimary, curSecondary})
      if (!shares[c].Delta.IsZero()) FManager->House().LogShare(c, shares[c]);
    if (FManager->Hooks().DeletePlayerData) FManager->Hooks().DeletePlayerData(player);
  }
  AddEvent("Account", "Account deleted for " + player + " with balance " + AmountToStr(balance) +
                          " balance2 " + AmountToStr(balance2));
  return true;
}

}  // namespace q7
