/*
 * Holds every house balance, the player totals and the hand and tournament counters under one
 * shared lock. Each change is checked on copies first and committed only when every sum fits, so a
 * refusal leaves nothing changed. Changes go to the writer through Queue while the lock is still
 * held, so batches reach it in the order the changes were made. Event and error lines are written
 * only after the lock is released. Load fills the state from the House table, and the held-chips
 * rows are kept as they were loaded.
 */
#include "accounts/HouseAccounts.h"

#include <map>
#include <mutex>
#include <optional>
#include <string_view>

#include "accounts/AmountStore.h"
#include "core/AmountText.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "storage/SQLite.h"

namespace q7 {
namespace {

// Row names, indexed by THouseAccount; the secondary currency appends "2".
constexpr const char* kRowBase[kHouseAccountCount] = {"MasterAccount", "RingAccount", "RakeAccount",
                                                      "TourneyAccount", "EntryFeeAccount"};
constexpr const char* kIncPrefix[kHouseAccountCount] = {"Master", "Ring", "Rake", "Tourney",
                                                        "Entry Fee"};
// The prefix of the "set balance" lines, which differs from kIncPrefix only for the rake account.
constexpr const char* kSetPrefix[kHouseAccountCount] = {"Master", "Ring", "Rake account", "Tourney",
                                                        "Entry Fee"};
constexpr const char* kHandRow = "LastHandNumber";
constexpr const char* kTourneyRow = "LastTournamentNumber";
constexpr std::string_view kHeldPrefix = "Held ";

// Prefixes "+" for zero and positive amounts; a negative amount is left to AmountToStr's own text.
std::string Signed(Amount amount) {
  return (amount.IsNegative() ? "" : "+") + AmountToStr(amount);
}

// For the ring account in the secondary currency, this gives "Ring2 +<amount> balance <balance>
// (<source>)".
std::string IncLine(THouseAccount account, TCurrency currency, Amount amount, Amount balance,
                    std::string_view source) {
  return std::string(kIncPrefix[account]) + std::string(CurrencySuffix(currency)) + " " +
         Signed(amount) + " balance " + AmountToStr(balance) + " (" + std::string(source) + ")";
}

void RefusedLine(THouseAccount account, TCurrency currency, std::string_view change,
                 std::string_view source) {
  AddError("House " + std::string(kIncPrefix[account]) + std::string(CurrencySuffix(currency)) +
           " balance change refused, " + std::string(change) + " would leave the amount range (" +
           std::string(source) + ")");
}

}  // namespace

// For example, haRake with curSecondary gives "RakeAccount2".
std::string HouseRowName(THouseAccount account, TCurrency currency) {
  return std::string(kRowBase[account]) + std::string(CurrencySuffix(currency));
}

void THouseAccounts::SetQueue(TQueue queue) {
  TWriteLock lock(FLock);
  FQueue = std::move(queue);
}

// All rows are read into a map before the lock is taken. If Prepare fails, the map stays empty and
// every balance and counter loads as 0.
void THouseAccounts::Load(TSQLiteDB& db) {
  std::map<std::string, std::string> rows;
  TSQLiteStatement select;
  if (db.Prepare("SELECT Name, Value FROM House", select) == kSQLiteOk) {
    while (select.Step() == kSQLiteRow) rows[select.ColumnText(0)] = select.ColumnText(1);
  }
  const auto text = [&](const std::string& name) {
    auto it = rows.find(name);
    return it == rows.end() ? std::string("0") : it->second;
  };
  TWriteLock lock(FLock);
  for (int c = 0; c < kCurrencyCount; ++c) {
    for (int a = 0; a < kHouseAccountCount; ++a) {
      const std::string name = HouseRowName(THouseAccount(a), TCurrency(c));
      const std::string value = text(name);
      std::optional<Amount> amount = StoreTextToAmount(value);
      if (!amount)
        AddError("Accounts.db: unreadable House " + name + " value \"" + StoredTextForLog(value) +
                 "\", loaded as 0");
      FBalance[c][a] = amount.value_or(Amount());
    }
    // The player totals restart at zero; they are never read from the file.
    FPlayerBalance[c] = Amount();
  }
  FHeld.clear();
  // The rfind at position 0 is a starts-with test. Held rows are kept in the map's name order,
  // with the prefix removed.
  for (const auto& [name, value] : rows)
    if (name.rfind(kHeldPrefix, 0) == 0) FHeld.emplace_back(name.substr(kHeldPrefix.size()), value);
  FHandNumber = StrToIntDef(text(kHandRow), 0);
  FTourneyNumber = StrToIntDef(text(kTourneyRow), 0);
}

// Any ring balance other than zero is reported, but a tourney balance only when it is above zero.
// Each figure is read under its own lock.
void THouseAccounts::ReportStartupBalances() const {
  for (int c = 0; c < kCurrencyCount; ++c) {
    const TCurrency currency = TCurrency(c);
    const std::string suffix(CurrencySuffix(currency));
    const Amount ring = GetBalance(haRing, currency);
    const Amount tourney = GetBalance(haTourney, currency);
    if (!ring.IsZero())
      AddError("Unexpected balance (" + AmountToStr(ring) + ") in House Ring" + suffix +
               " account at startup");
    if (tourney > Amount())
      AddError("Unexpected balance (" + AmountToStr(tourney) + ") in House Tourney" + suffix +
               " account at startup");
  }
}

Amount THouseAccounts::GetBalance(THouseAccount account, TCurrency currency) const {
  TReadLock lock(FLock);
  return FBalance[currency][account];
}

Amount THouseAccounts::GetPlayerBalance(TCurrency currency) const {
  TReadLock lock(FLock);
  return FPlayerBalance[currency];
}

// One read lock covers all six figures, so they come from the same moment.
THouseTotals THouseAccounts::GetAll(TCurrency currency) const {
  TReadLock lock(FLock);
  const auto& b = FBalance[currency];
  return {b[haMaster], b[haRing], b[haRake], b[haTourney], b[haFee], FPlayerBalance[currency]};
}

int64_t THouseAccounts::LastHandNumber() const {
  TReadLock lock(FLock);
  return FHandNumber;
}

int64_t THouseAccounts::LastTourneyNumber() const {
  TReadLock lock(FLock);
  return FTourneyNumber;
}

// CheckedAdd gives no value when the sum would leave the range. In that case the balance stays as
// it was, nothing is queued, and the old balance is returned.
Amount THouseAccounts::IncBalance(THouseAccount account, TCurrency currency, Amount amount,
                                  std::string_view source) {
  Amount balance;
  std::optional<Amount> sum;
  {
    TWriteLock lock(FLock);
    Amount& held = Balance(account, currency);
    sum = held.CheckedAdd(amount);
    if (sum) {
      held = *sum;
      Queue({RowEntry(account, currency)});
    }
    balance = held;
  }
  if (!sum) {
    RefusedLine(account, currency, Signed(amount), source);
    return balance;
  }
  AddEvent("House", IncLine(account, currency, amount, balance, source));
  return balance;
}

Amount THouseAccounts::SetBalance(THouseAccount account, TCurrency currency, Amount value,
                                  std::string_view source) {
  std::optional<Amount> net;
  {
    TWriteLock lock(FLock);
    Amount& held = Balance(account, currency);
    // The net change is computed before the balance is overwritten. Example: a held balance of 100
    // set to 40 gives a net of -60, which is returned. If that subtraction cannot be represented,
    // the set is refused and 0 is returned.
    net = value.CheckedSub(held);
    if (net) {
      held = value;
      Queue({RowEntry(account, currency)});
    }
  }
  if (!net) {
    RefusedLine(account, currency, "set to " + AmountToStr(value), source);
    return Amount();
  }
  AddEvent("House", std::string(kSetPrefix[account]) + " set balance" +
                        std::string(CurrencySuffix(currency)) + " " + AmountToStr(value) + " net " +
                        Signed(*net) + " (" + std::string(source) + ")");
  return *net;
}

bool THouseAccounts::IncPlayerBalance(TCurrency currency, Amount amount) {
  TWriteLock lock(FLock);
  std::optional<Amount> sum = FPlayerBalance[currency].CheckedAdd(amount);
  if (!sum) return false;
  FPlayerBalance[currency] = *sum;
  return true;
}

// The counter is raised before it is queued, so a counter loaded as 0 hands out 1 first. Queuing
// under the lock keeps the stored value equal to the latest number handed out.
int64_t THouseAccounts::NextHandNumber() {
  TWriteLock lock(FLock);
  ++FHandNumber;
  Queue({{"HouseUpdate", kHandRow, std::to_string(FHandNumber)}});
  return FHandNumber;
}

int64_t THouseAccounts::NextTourneyNumber() {
  TWriteLock lock(FLock);
  ++FTourneyNumber;
  Queue({{"HouseUpdate", kTourneyRow, std::to_string(FTourneyNumber)}});
  return FTourneyNumber;
}

// A single share is wrapped in a one-element vector and moved back afterwards, so the caller sees
// NewBalance and the emptied Extra. A null share moves only the player total.
bool THouseAccounts::ApplyPlayerChange(TCurrency currency, Amount playerDelta, THouseShare* share,
                                       std::vector<TEntry> entries) {
  std::vector<THouseShare> shares;
  if (share) shares.push_back(std::move(*share));
  const bool applied = ApplyPlayerChanges(currency, playerDelta, shares, std::move(entries));
  if (share) *share = std::move(shares.front());
  return applied;
}

bool THouseAccounts::ApplyPlayerChanges(TCurrency currency, Amount playerDelta,
                                        std::vector<THouseShare>& shares,
                                        std::vector<TEntry> entries) {
  TWriteLock lock(FLock);
  // The player total is checked first, and the house deltas are then applied to a copy. A failing
  // share therefore leaves every balance as it was, although shares before it already carry a
  // NewBalance.
  std::optional<Amount> players = FPlayerBalance[currency].CheckedAdd(playerDelta);
  if (!players) return false;
  // Two shares on the same account add up in the copy, one after the other.
  auto balances = FBalance[currency];
  for (THouseShare& share : shares) {
    std::optional<Amount> house = balances[share.Account].CheckedAdd(share.Delta);
    if (!house) return false;
    balances[share.Account] = *house;
    share.NewBalance = *house;
  }
  FBalance[currency] = balances;
  // The batch order is the caller's entries first, then, for each share, its house row followed by
  // its Extra. RowEntry reads the committed balances, so every row holds the final value. Extra is
  // moved out and cleared so that it cannot be queued a second time.
  for (THouseShare& share : shares) {
    entries.push_back(RowEntry(share.Account, currency));
    for (TEntry& extra : share.Extra) entries.push_back(std::move(extra));
    share.Extra.clear();
  }
  FPlayerBalance[currency] = *players;
  if (!entries.empty()) Queue(std::move(entries));
  return true;
}

bool THouseAccounts::ReturnToMaster(const std::array<Amount, kCurrencyCount>& balances,
                                    std::array<THouseShare, kCurrencyCount>& shares,
                                    std::vector<TEntry> entries) {
  TWriteLock lock(FLock);
  // Both currencies are checked on copies before anything is committed. A refusal in the secondary
  // currency still leaves the primary share filled in.
  std::array<Amount, kCurrencyCount> players = FPlayerBalance;
  for (TCurrency c : {curPrimary, curSecondary}) {
    const std::optional<Amount> total = players[c].CheckedSub(balances[c]);
    const std::optional<Amount> master = FBalance[c][haMaster].CheckedAdd(balances[c]);
    if (!total || !master) return false;
    players[c] = *total;
    shares[c].Account = haMaster;
    shares[c].Delta = balances[c];
    shares[c].NewBalance = *master;
  }
  FPlayerBalance = players;
  // Both player totals are committed, but a master balance changes and its row is queued only when
  // the returned amount is not zero.
  for (TCurrency c : {curPrimary, curSecondary}) {
    if (balances[c].IsZero()) continue;
    FBalance[c][haMaster] = shares[c].NewBalance;
    entries.push_back(RowEntry(haMaster, c));
  }
  if (!entries.empty()) Queue(std::move(entries));
  return true;
}

void THouseAccounts::LogShare(TCurrency currency, const THouseShare& share) const {
  AddEvent("House", IncLine(share.Account, currency, share.Delta, share.NewBalance, share.Source));
}

// Works like ApplyPlayerChanges but without a player total. Lines are logged only after the lock
// is released, and shares with a zero delta get none.
bool THouseAccounts::ApplyShares(TCurrency currency, std::vector<THouseShare>& shares) {
  {
    TWriteLock lock(FLock);
    auto balances = FBalance[currency];
    for (THouseShare& share : shares) {
      std::optional<Amount> next = balances[share.Account].CheckedAdd(share.Delta);
      if (!next) return false;
      balances[share.Account] = *next;
      share.NewBalance = *next;
    }
    FBalance[currency] = balances;
    std::vector<TEntry> entries;
    for (THouseShare& share : shares) {
      entries.push_back(RowEntry(share.Account, currency));
      for (TEntry& extra : share.Extra) entries.push_back(std::move(extra));
      share.Extra.clear();
    }
    Queue(std::move(entries));
  }
  for (const THouseShare& share : shares)
    if (!share.Delta.IsZero()) LogShare(currency, share);
  return true;
}

// For example, the name "Table 3" writes the row "Held Table 3". The function is static and takes
// no lock.
THouseAccounts::TEntry THouseAccounts::HeldEntry(std::string_view name, std::string_view text) {
  return {"HouseUpdate", std::string(kHeldPrefix) + std::string(name), std::string(text)};
}

// Returns a copy of the rows as loaded. HeldEntry never updates FHeld; only Load sets it.
std::vector<std::pair<std::string, std::string>> THouseAccounts::HeldRows() const {
  TReadLock lock(FLock);
  return FHeld;
}

// The balance is written in its stored text form and read under the caller's lock, so call this
// only after the new balance has been committed.
THouseAccounts::TEntry THouseAccounts::RowEntry(THouseAccount account, TCurrency currency) const {
  return {"HouseUpdate", HouseRowName(account, currency),
          AmountToStoreText(FBalance[currency][account])};
}

void THouseAccounts::Queue(std::vector<TEntry> entries) {
  if (FQueue) FQueue(std::move(entries));
}

}  // namespace q7
