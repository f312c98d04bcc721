#pragma once
// TAccountData: one player's account, held in memory for the whole run in
// the accounts list (AccountsManager.h) and stored as one row of the Players
// table. Game threads, sessions, admin commands and the API change it in
// memory; a change of substance marks it modified, and the caller queues it
// for the writer (SaveAccount) at once.
//
// Money: every balance operation is exact Amount arithmetic and moves the
// house's player total of its currency in the same step, so the player
// total always equals the sum of all balances. A change that would take a
// balance or a total out of the 64-bit range is refused whole, with an
// error line; nothing is stored half-way. The compound operations
// (PayToHouse, PayFromHouse, TransferBalance) also queue the changed rows
// as one batch, so after a crash the file holds either the whole move or
// none of it.
//
// Lock order: the accounts list's lock, then an account's FLock (QLObject),
// then the house accounts' lock, then the accounts writer's queue lock.
// Only TransferBalance holds two account locks, taking the one at the lower
// address first. Log lines, transactions, "Ref" notices and callbacks happen
// after FLock is released; a salt for a password is made before taking it.
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/AccountRecord.h"
#include "accounts/Currency.h"
#include "accounts/HouseAccounts.h"
#include "core/ErrorText.h"
#include "core/ObjectList.h"

namespace q7 {

class TAccountsManager;

// One compound move of a player's money with the house (a tournament
// registration, refund or prize): the balance changes by minus the sum of
// the shares' deltas, the entry-fee total and the tickets change with it,
// and the record, every house row and `Extra` go in one Accounts.db batch.
struct TAccountMove {
  TCurrency Currency = curPrimary;
  std::vector<THouseShare> Shares;
  // A withdrawal is taken whole or refused; negAllow lets the balance go
  // below zero to pay it.
  TAllowNegative AllowNeg = negSkip;
  Amount FeesDelta;         // added to the entry fees paid
  std::string TicketTaken;  // one copy removed; refused when not held
  std::string TicketGiven;  // one copy added (not a second one while duplicates are off)
  std::string Source;       // of the balance change
  std::vector<std::vector<std::string>> Extra;
};

class TAccountData : public QLObject {
 public:
  // A record with the defaults of a new account. With a manager, balance
  // changes move its house player totals and saves go to its writer;
  // without one (a detached record) they stay in memory.
  TAccountData(std::string player, TAccountsManager* manager);
  // An account read from the file, unmodified. The loader adds its balances
  // to the player totals itself.
  TAccountData(TAccountRecord record, TAccountsManager* manager);

  // Every field in one read. Any thread, as are all the methods below.
  TAccountRecord Snapshot() const;

  // --- Plain fields. Every setter marks the record modified, except
  // SetLoggedIn and SetSessionKey.
  std::string GetPlayer() const { return Read(&R::Player); }
  std::string GetAdminProfile() const { return Read(&R::AdminProfile); }
  void SetAdminProfile(std::string v) { Write(&R::AdminProfile, std::move(v)); }
  int32_t GetAvatar() const { return Read(&R::Avatar); }
  void SetAvatar(int32_t v) { Write(&R::Avatar, v); }
  std::string GetAvatarFile() const { return Read(&R::AvatarFile); }
  void SetAvatarFile(std::string v) { Write(&R::AvatarFile, std::move(v)); }
  std::string GetChat() const { return Read(&R::Chat); }
  void SetChat(std::string v) { Write(&R::Chat, std::move(v)); }
  std::string GetChatColor1() const { return Read(&R::ChatColor1); }
  void SetChatColor1(std::string v) { Write(&R::ChatColor1, std::move(v)); }
  std::string GetChatColor2() const { return Read(&R::ChatColor2); }
  void SetChatColor2(std::string v) { Write(&R::ChatColor2, std::move(v)); }
  std::string GetCreator() const { return Read(&R::Creator); }
  void SetCreator(std::string v) { Write(&R::Creator, std::move(v)); }
  std::string GetEmail() const { return Read(&R::Email); }
  // Keeps the accounts' e-mail index current.
  void SetEmail(std::string v);
  std::string GetFirstLogin() const { return Read(&R::FirstLogin); }
  void SetFirstLogin(std::string v) { Write(&R::FirstLogin, std::move(v)); }
  std::string GetLastLogin() const { return Read(&R::LastLogin); }
  void SetLastLogin(std::string v) { Write(&R::LastLogin, std::move(v)); }
  std::string GetGender() const { return Read(&R::Gender); }
  void SetGender(std::string v) { Write(&R::Gender, std::move(v)); }
  std::string GetLevel() const { return Read(&R::Level); }
  void SetLevel(std::string v) { Write(&R::Level, std::move(v)); }
  std::string GetLocation() const { return Read(&R::Location); }
  void SetLocation(std::string v) { Write(&R::Location, std::move(v)); }
  int32_t GetLogins() const { return Read(&R::Logins); }
  void SetLogins(int32_t v) { Write(&R::Logins, v); }
  std::string GetNote() const { return Read(&R::Note); }
  void SetNote(std::string v) { Write(&R::Note, std::move(v)); }
  std::string GetPasswordHash() const { return Read(&R::PasswordHash); }
  void SetPasswordHash(std::string v) { Write(&R::PasswordHash, std::move(v)); }
  std::string GetRealName() const { return Read(&R::RealName); }
  void SetRealName(std::string v) { Write(&R::RealName, std::move(v)); }
  std::string GetSessionKey() const { return Read(&R::SessionKey); }
  void SetSessionKey(std::string v) { Write(&R::SessionKey, std::move(v), false); }
  std::string GetSuspend() const { return Read(&R::Suspend); }
  void SetSuspend(std::string v) { Write(&R::Suspend, std::move(v)); }
  std::string GetTitle() const { return Read(&R::Title); }
  void SetTitle(std::string v) { Write(&R::Title, std::move(v)); }
  std::string GetValCode() const { return Read(&R::ValCode); }
  void SetValCode(std::string v) { Write(&R::ValCode, std::move(v)); }
  bool GetLoggedIn() const { return Read(&R::LoggedIn); }
  void SetLoggedIn(bool v) { Write(&R::LoggedIn, v, false); }
  bool GetModified() const { return Read(&R::Modified); }
  // 1..5.
  std::string GetCustom(int index) const;
  void SetCustom(int index, std::string value);
  // Per currency.
  bool GetChipsAccept(TCurrency c) const;
  void SetChipsAccept(TCurrency c, bool value);
  bool GetChipsTransfer(TCurrency c) const;
  void SetChipsTransfer(TCurrency c, bool value);
  std::string GetLastReset(TCurrency c) const;
  void SetLastReset(TCurrency c, std::string value);
  Amount GetERake(TCurrency c) const;
  Amount GetPRake(TCurrency c) const;
  Amount GetTFees(TCurrency c) const;
  // Changes plain fields in one locked step and marks the record modified
  // (the account settings' copy). `change` must leave the balances, the
  // name and the flags LoggedIn and Modified alone; it runs under the lock.
  // A changed e-mail address is reported to the e-mail index.
  void Edit(const std::function<void(TAccountRecord&)>& change);
  // Sets a new salted hash of `password` (the salt is drawn before the lock).
  void SetPassword(std::string_view password);
  bool CheckPassword(std::string_view password) const;

  // --- Balances. The unsuffixed forms are the primary currency, the "2"
  // forms the secondary one, the "Of" forms take the currency.
  Amount GetBalance() const { return GetBalanceOf(curPrimary); }
  Amount GetBalance2() const { return GetBalanceOf(curSecondary); }
  Amount GetBalanceOf(TCurrency c) const;
  // Adds a non-negative amount. False when nothing was added: a negative
  // amount, a deleted account, or a sum out of range (error line); the
  // caller must then not move the counterpart.
  [[nodiscard]] bool IncBalance(Amount chips, std::string_view source) {
    return IncBalanceOf(curPrimary, chips, source);
  }
  [[nodiscard]] bool IncBalance2(Amount chips, std::string_view source) {
    return IncBalanceOf(curSecondary, chips, source);
  }
  [[nodiscard]] bool IncBalanceOf(TCurrency c, Amount chips, std::string_view source);
  // Takes a non-negative amount as `allowNeg` says (negZero never takes from
  // a balance at or below zero); returns the amount actually taken (0 for a
  // negative amount, a deleted account or a result out of range).
  Amount DecBalance(Amount chips, std::string_view source, TAllowNegative allowNeg) {
    return DecBalanceOf(curPrimary, chips, source, allowNeg);
  }
  Amount DecBalance2(Amount chips, std::string_view source, TAllowNegative allowNeg) {
    return DecBalanceOf(curSecondary, chips, source, allowNeg);
  }
  Amount DecBalanceOf(TCurrency c, Amount chips, std::string_view source, TAllowNegative allowNeg);
  // Sets the balance; returns the net change (new minus old; 0 when refused).
  Amount SetBalance(Amount chips, std::string_view source) {
    return SetBalanceOf(curPrimary, chips, source);
  }
  Amount SetBalance2(Amount chips, std::string_view source) {
    return SetBalanceOf(curSecondary, chips, source);
  }
  Amount SetBalanceOf(TCurrency c, Amount chips, std::string_view source);
  // Sets the balance and books the net change against a house account
  // (the house gets minus the net), both rows queued in one batch. Returns
  // the net change (0 when refused). A detached record just sets it.
  Amount SetBalanceFromHouse(TCurrency c, Amount chips, std::string_view source,
                             THouseAccount house, std::string_view houseSource);
  // Sets the balance silently: no log, no transaction, no player total (the
  // loader adds the totals itself). Loading only.
  void LoadBalance(Amount chips) { LoadBalanceOf(curPrimary, chips); }
  void LoadBalance2(Amount chips) { LoadBalanceOf(curSecondary, chips); }
  void LoadBalanceOf(TCurrency c, Amount chips);

  // Takes `chips` as DecBalanceOf does and puts exactly the amount taken
  // into a house account (buy-in, registration), then queues the account
  // and the house row together, with `extra` writer entries in the same
  // batch (THouseShare::Extra). Returns the amount taken.
  Amount PayToHouse(TCurrency c, Amount chips, TAllowNegative allowNeg, std::string_view source,
                    THouseAccount house, std::string_view houseSource,
                    std::vector<std::vector<std::string>> extra = {});
  // Moves `chips` (non-negative) from a house account to the balance (leave,
  // refund, prize), queued together like PayToHouse. False when refused.
  [[nodiscard]] bool PayFromHouse(TCurrency c, Amount chips, std::string_view source,
                                  THouseAccount house, std::string_view houseSource,
                                  std::vector<std::vector<std::string>> extra = {});
  // All of `move` or nothing: false when the balance cannot pay a
  // withdrawal, a ticket to take is not held, a sum would leave the range,
  // or the account is deleted or detached. Any thread.
  [[nodiscard]] bool MoveWithHouse(TAccountMove& move);
  // Moves `chips` from one account to another, all or nothing, and queues
  // both rows together. The sender must hold the whole amount (its balance
  // never goes below zero). Messages: "Invalid amount", "Cannot transfer
  // chips to yourself", "Specified amount exceeds your account balance",
  // "Account deleted", "Amount out of range".
  [[nodiscard]] static TErrorText TransferBalance(TAccountData& from, TAccountData& to, TCurrency c,
                                                  Amount chips, std::string_view fromSource,
                                                  std::string_view toSource);

  // Rake and fee statistics; no log line. False when a total would leave the range.
  bool IncRake(Amount eRake, Amount pRake) { return IncRakeOf(curPrimary, eRake, pRake); }
  bool IncRake2(Amount eRake, Amount pRake) { return IncRakeOf(curSecondary, eRake, pRake); }
  bool IncRakeOf(TCurrency c, Amount eRake, Amount pRake);
  bool IncFees(Amount fee) { return IncFeesOf(curPrimary, fee); }
  bool IncFees2(Amount fee) { return IncFeesOf(curSecondary, fee); }
  bool IncFeesOf(TCurrency c, Amount fee);
  // Adds one; returns the new count.
  int32_t IncLogins();

  // --- Permissions and tickets (TokenList.h). Texts are the tokens joined by ", ".
  std::string GetPermissions() const;
  std::string GetTickets() const;
  // Replace the list from a comma-separated text (tickets skip items already
  // taken while AllowDupeTickets is off).
  void SetPermissions(std::string_view value);
  void SetTickets(std::string_view value);
  bool AddPermission(std::string_view perm, std::string_view source);
  bool DeletePermission(std::string_view perm, std::string_view source);
  // "" is always met; "-X" is met when X is not held.
  bool HasPermission(std::string_view perm) const;
  int CountPermissions() const;
  bool AddTicket(std::string_view ticket, std::string_view source);
  bool DeleteTicket(std::string_view ticket, std::string_view source);
  // Copies held (0 for "").
  int HasTicket(std::string_view ticket) const;
  int CountTickets() const;
  // Removes the first ticket (sorted order) starting with `prefix` whose
  // rest reads as a whole number above 0; returns that number (0: none).
  int64_t RedeemBonusTicket(std::string_view prefix, std::string_view source);

  // Chat flood control: false when this message floods (the chat is then
  // banned for the penalty and the record queued). True while the rule is off.
  bool FloodCheck();

  // Queues the whole record for the writer and clears the modified flag;
  // nothing while the manager is not ready or the account was deleted.
  void SaveAccount();
  // Sets both balances to 0 and returns them to the master accounts
  // (THouseAccounts::ReturnToMaster, the house lines with `houseSource`) in
  // one batch with the row's deletion, then removes the player's stored
  // data. Returns the two balances. Every later change of this record is
  // refused; the caller removes it from the list. False, nothing changed,
  // when a house sum would leave its range.
  [[nodiscard]] bool DeleteRecord(std::string_view houseSource, Amount& balance, Amount& balance2);
  bool IsDeleted() const;

 private:
  using R = TAccountRecord;
  struct TBalanceNote;

  template <class T>
  T Read(T R::*field) const {
    TReadLock lock(FLock);
    return FRec.*field;
  }
  template <class T, class V>
  void Write(T R::*field, V&& value, bool modify = true) {
    TWriteLock lock(FLock);
    FRec.*field = std::forward<V>(value);
    if (modify) FRec.Modified = true;
  }

  // Applies `delta` to the balance and the
  // player total (and a house share), queuing the record when `save`; false
  // (nothing changed) when refused.
  bool ApplyLocked(TCurrency c, Amount delta, THouseShare* share, bool save) REQUIRES(FLock);
  // Amount taken by a withdrawal as `allowNeg` says.
  Amount TakeLocked(TCurrency c, Amount chips, TAllowNegative allowNeg) const
      REQUIRES_SHARED(FLock);
  bool SaveNowLocked() const REQUIRES_SHARED(FLock);
  // Tells the manager's e-mail index that the address was `before`.
  void EmailChangedLocked(const std::string& before) REQUIRES(FLock);
  void QueueLocked(std::vector<std::string> entry) REQUIRES(FLock);
  // Log line, transaction, "Ref" and callback of a balance change.
  void Announce(const TBalanceNote& note) const;
  void AnnounceTicket(std::string_view change, std::string_view source) const;
  void Refused(TCurrency c, std::string_view what, std::string_view source) const;

  TAccountsManager* const FManager;
  TAccountRecord FRec GUARDED_BY(FLock);
  bool FDeleted GUARDED_BY(FLock) = false;
};

}  // namespace q7
