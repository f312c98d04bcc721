#pragma once
// The house accounts: where every amount that leaves a player account goes
// and comes back from. Five accounts per currency (master: chips the
// administrator or the API adds to or removes from players; ring: chips on
// ring tables; rake; tourney: buy-ins until prizes are paid; fee: entry
// fees), the running total of all player balances per currency (rebuilt at
// every load, never stored), and the global hand and tournament numbers.
//
// Every change is queued for the House table of Accounts.db while the lock
// is held, so the stored value is always the latest one; the "House" event
// line is written after the lock is released. Amounts that would leave the
// 64-bit range are refused whole (an error line, nothing changed).
//
// Lock order: the generator lock (a shuffle asks for the next hand number)
// and an account's lock (a balance change moves the player total) before
// FLock; FLock before the accounts writer's queue lock. Nothing else is
// called under FLock.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounts/Currency.h"
#include "core/Amount.h"
#include "core/ErrorText.h"
#include "core/Mutex.h"

namespace q7 {

class TSQLiteDB;

enum THouseAccount : uint8_t { haMaster, haRing, haRake, haTourney, haFee };
inline constexpr int kHouseAccountCount = 5;

// The House table row of an account ("RingAccount", "RingAccount2").
std::string HouseRowName(THouseAccount account, TCurrency currency);

// One currency's figures read in one locked pass.
struct THouseTotals {
  Amount Master, Ring, Rake, Tourney, Fee, Players;
  // The five house accounts together (unchecked: the caller's report figure).
  Amount House() const { return Master + Ring + Rake + Tourney + Fee; }
};

// A house account's side of a player's balance change (buy-in, refund).
struct THouseShare {
  THouseAccount Account = haMaster;
  Amount Delta;        // added to the house account
  std::string Source;  // for the "House" line
  Amount NewBalance;   // out: the house account's balance after the change
  // More writer entries committed in the same batch as the change (a
  // table's held-chips row, HeldEntry), so the file never holds one
  // without the other.
  std::vector<std::vector<std::string>> Extra;
};

class THouseAccounts {
 public:
  using TEntry = std::vector<std::string>;
  // Appends writer entries in order, all in one batch. Called under FLock.
  using TQueue = std::function<void(std::vector<TEntry> entries)>;

  THouseAccounts() = default;
  THouseAccounts(const THouseAccounts&) = delete;
  THouseAccounts& operator=(const THouseAccounts&) = delete;

  // Where changes are queued; without one they stay in memory. Start-up only.
  void SetQueue(TQueue queue);
  // Reads "SELECT Name, Value FROM House" (missing rows count as 0; an
  // unreadable value is reported and counts as 0). Start-up thread, with
  // the file's lock held.
  void Load(TSQLiteDB& db);
  // The start-up errors for chips left on ring tables or in tournaments.
  // After a crash the house holds the chips of the games that were running
  // until recovery pays them back, so the start routine asks only after
  // that.
  void ReportStartupBalances() const;

  // Any thread.
  Amount GetBalance(THouseAccount account, TCurrency currency) const;
  Amount GetPlayerBalance(TCurrency currency) const;
  THouseTotals GetAll(TCurrency currency) const;
  int64_t LastHandNumber() const;
  int64_t LastTourneyNumber() const;

  // Adds a signed amount; returns the new balance (the old one when refused).
  // Any thread.
  Amount IncBalance(THouseAccount account, TCurrency currency, Amount amount,
                    std::string_view source);
  // Sets the balance; returns the net change (new minus old; 0 when refused).
  Amount SetBalance(THouseAccount account, TCurrency currency, Amount value,
                    std::string_view source);
  // Adds a signed amount to the player total; nothing stored or logged.
  // False (nothing changed) when the total would leave the range.
  bool IncPlayerBalance(TCurrency currency, Amount amount);
  // The next number, queued for storage at once; numbers start at 1 and
  // never repeat while the file is kept. Any thread (the hand number runs
  // under the generator lock).
  int64_t NextHandNumber();
  int64_t NextTourneyNumber();

  // The named forms.
  Amount GetMasterBalance() const { return GetBalance(haMaster, curPrimary); }
  Amount GetMasterBalance2() const { return GetBalance(haMaster, curSecondary); }
  Amount GetRingBalance() const { return GetBalance(haRing, curPrimary); }
  Amount GetRingBalance2() const { return GetBalance(haRing, curSecondary); }
  Amount GetRakeBalance() const { return GetBalance(haRake, curPrimary); }
  Amount GetRakeBalance2() const { return GetBalance(haRake, curSecondary); }
  Amount GetTourneyBalance() const { return GetBalance(haTourney, curPrimary); }
  Amount GetTourneyBalance2() const { return GetBalance(haTourney, curSecondary); }
  Amount GetFeeBalance() const { return GetBalance(haFee, curPrimary); }
  Amount GetFeeBalance2() const { return GetBalance(haFee, curSecondary); }
  Amount GetPlayerBalance() const { return GetPlayerBalance(curPrimary); }
  Amount GetPlayerBalance2() const { return GetPlayerBalance(curSecondary); }
  THouseTotals GetAll() const { return GetAll(curPrimary); }
  THouseTotals GetAll2() const { return GetAll(curSecondary); }
  Amount IncMasterBalance(Amount a, std::string_view s) {
    return IncBalance(haMaster, curPrimary, a, s);
  }
  Amount IncMasterBalance2(Amount a, std::string_view s) {
    return IncBalance(haMaster, curSecondary, a, s);
  }
  Amount IncRingBalance(Amount a, std::string_view s) {
    return IncBalance(haRing, curPrimary, a, s);
  }
  Amount IncRingBalance2(Amount a, std::string_view s) {
    return IncBalance(haRing, curSecondary, a, s);
  }
  Amount IncRakeBalance(Amount a, std::string_view s) {
    return IncBalance(haRake, curPrimary, a, s);
  }
  Amount IncRakeBalance2(Amount a, std::string_view s) {
    return IncBalance(haRake, curSecondary, a, s);
  }
  Amount IncTourneyBalance(Amount a, std::string_view s) {
    return IncBalance(haTourney, curPrimary, a, s);
  }
  Amount IncTourneyBalance2(Amount a, std::string_view s) {
    return IncBalance(haTourney, curSecondary, a, s);
  }
  Amount IncFeeBalance(Amount a, std::string_view s) { return IncBalance(haFee, curPrimary, a, s); }
  Amount IncFeeBalance2(Amount a, std::string_view s) {
    return IncBalance(haFee, curSecondary, a, s);
  }
  Amount SetMasterBalance(Amount a, std::string_view s) {
    return SetBalance(haMaster, curPrimary, a, s);
  }
  Amount SetMasterBalance2(Amount a, std::string_view s) {
    return SetBalance(haMaster, curSecondary, a, s);
  }
  Amount SetRingBalance(Amount a, std::string_view s) {
    return SetBalance(haRing, curPrimary, a, s);
  }
  Amount SetRingBalance2(Amount a, std::string_view s) {
    return SetBalance(haRing, curSecondary, a, s);
  }
  Amount SetRakeBalance(Amount a, std::string_view s) {
    return SetBalance(haRake, curPrimary, a, s);
  }
  Amount SetRakeBalance2(Amount a, std::string_view s) {
    return SetBalance(haRake, curSecondary, a, s);
  }
  Amount SetTourneyBalance(Amount a, std::string_view s) {
    return SetBalance(haTourney, curPrimary, a, s);
  }
  Amount SetTourneyBalance2(Amount a, std::string_view s) {
    return SetBalance(haTourney, curSecondary, a, s);
  }
  Amount SetFeeBalance(Amount a, std::string_view s) { return SetBalance(haFee, curPrimary, a, s); }
  Amount SetFeeBalance2(Amount a, std::string_view s) {
    return SetBalance(haFee, curSecondary, a, s);
  }
  bool IncPlayerBalance(Amount a) { return IncPlayerBalance(curPrimary, a); }
  bool IncPlayerBalance2(Amount a) { return IncPlayerBalance(curSecondary, a); }

  // For the account records (AccountData.h), called while the account's
  // lock is held: moves the player total by `playerDelta` and, with a share,
  // the share's house account by its delta, both or neither; on success
  // queues `entries` and then the house row as one batch. False when a sum
  // would leave the range (nothing changed, nothing queued).
  bool ApplyPlayerChange(TCurrency currency, Amount playerDelta, THouseShare* share,
                         std::vector<TEntry> entries);
  // The same with any number of shares (a registration puts the buy-in in
  // the tourney account and the fee in the fee account): all or none.
  bool ApplyPlayerChanges(TCurrency currency, Amount playerDelta, std::vector<THouseShare>& shares,
                          std::vector<TEntry> entries);
  // A deleted account's balances (one per currency) back to the master
  // accounts: the player totals fall and the master accounts rise by them,
  // and `entries` (the record's deletion) and the master rows go out as one
  // batch, so the file never holds the deletion without the money. `shares`
  // gets the two master changes for LogShare. False when a sum would leave
  // the range (nothing changed, nothing queued).
  bool ReturnToMaster(const std::array<Amount, kCurrencyCount>& balances,
                      std::array<THouseShare, kCurrencyCount>& shares, std::vector<TEntry> entries);
  // The "House" line of an applied share; after the account's lock is released.
  void LogShare(TCurrency currency, const THouseShare& share) const;

  // Moves between house accounts (the rake of a hand: ring to rake), all
  // shares or none, queued with their extra entries as one batch and
  // logged. False when a sum would leave the range. Any thread.
  bool ApplyShares(TCurrency currency, std::vector<THouseShare>& shares);

  // Held-chips rows: the House table row "Held " + name holds the chips a
  // game holds for its players ("player=amount" lines, the text of its
  // crash file; empty when it holds nothing). A game changes the row in the
  // same batch as the money that moves with it (THouseShare::Extra), so
  // crash recovery can trust it to the cent. The entry that writes a row:
  static TEntry HeldEntry(std::string_view name, std::string_view text);
  // The rows as loaded (name without "Held " -> text). Start-up thread.
  std::vector<std::pair<std::string, std::string>> HeldRows() const;

 private:
  Amount& Balance(THouseAccount account, TCurrency currency) REQUIRES(FLock) {
    return FBalance[currency][account];
  }
  TEntry RowEntry(THouseAccount account, TCurrency currency) const REQUIRES_SHARED(FLock);
  void Queue(std::vector<TEntry> entries) REQUIRES(FLock);

  mutable TSharedMutex FLock;
  TQueue FQueue GUARDED_BY(FLock);  // set at start-up only
  std::array<std::array<Amount, kHouseAccountCount>, kCurrencyCount> FBalance GUARDED_BY(FLock){};
  std::array<Amount, kCurrencyCount> FPlayerBalance GUARDED_BY(FLock){};
  int64_t FHandNumber GUARDED_BY(FLock) = 0;
  int64_t FTourneyNumber GUARDED_BY(FLock) = 0;
  std::vector<std::pair<std::string, std::string>> FHeld GUARDED_BY(FLock);  // as loaded
};

}  // namespace q7
