/*
 * Owns Accounts.db and keeps every player account in memory for the whole run. LoadAccounts opens
 * the file and, holding its lock, loads the admin profiles, the house accounts and every Players
 * row, adding any missing columns first. Only then does it start the writer and point the house
 * and rights queues at it. Later changes reach the file as queued whole-row entries. A map of
 * folded names rejects names that differ only by letter case or compatibility form. Stop reverses
 * start-up: it queues modified accounts, detaches the queues, stops the writer and closes the
 * file.
 */
#include "accounts/AccountsManager.h"

#include <algorithm>
#include <array>

#include "accounts/AccountFields.h"
#include "accounts/AccountName.h"
#include "accounts/AccountsSchema.h"
#include "accounts/AmountStore.h"
#include "accounts/NameFold.h"
#include "cards/Generator.h"
#include "core/Log.h"
#include "core/Strings.h"

namespace q7 {
namespace {

// The accounts list's order (CompareObjectKeys), each key's characters
// worked out once. Loading sorts by it so that every row is appended at the
// end of the list.
class TSortKeys {
 public:
  // Each key's characters are appended to one flat array, and FStart records where each key
  // begins, so keys of 3 and 2 characters give FStart {0, 3}.
  void Add(std::string_view key) {
    FStart.push_back(FChars.size());
    for (size_t pos = 0; pos < key.size();) FChars.push_back(ObjectKeyChar(key, pos));
  }
  // Indices of the added keys in the list's order.
  std::vector<size_t> Order() {
    // A closing offset is appended so key i spans FStart[i] to FStart[i+1]; {0, 3} becomes {0, 3,
    // 5}. Order must therefore be called once, after every Add.
    FStart.push_back(FChars.size());
    std::vector<size_t> order(FStart.size() - 1);
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Keys are compared by their worked-out characters, not by the raw text.
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
      return std::lexicographical_compare(
          FChars.begin() + FStart[a], FChars.begin() + FStart[a + 1], FChars.begin() + FStart[b],
          FChars.begin() + FStart[b + 1]);
    });
    return order;
  }

 private:
  std::vector<uint32_t> FChars;
  std::vector<size_t> FStart;
};

// A stored balance: empty is 0; anything else unreadable is 0 with an error line.
Amount StoredBalance(const std::string& text, const std::string& player, const char* column) {
  // An empty column is 0 with no message; other text that is not in the store form is logged and
  // loaded as 0.
  if (text.empty()) return Amount();
  if (std::optional<Amount> amount = StoreTextToAmount(text)) return *amount;
  AddError("Accounts.db: unreadable " + std::string(column) + " \"" + StoredTextForLog(text) +
           "\" of " + player + ", loaded as 0");
  return Amount();
}

// A file written with fewer columns gets the missing ones (empty in every
// row), so that the full row of the next save fits. One transaction.
TErrorText AddMissingColumns(TSQLiteDB& db, const std::vector<int>& fieldOf) {
  const auto fields = AccountFields();
  std::vector<std::string> missing;
  // Starts at 1 because a table without the Player column has already been refused.
  for (int field = 1; field < static_cast<int>(fields.size()); ++field) {
    if (std::find(fieldOf.begin(), fieldOf.end(), field) == fieldOf.end())
      missing.push_back(fields[field].Name);
  }
  if (missing.empty()) return {};
  // All the ALTER statements run in one transaction; any failure rolls back, so either every
  // missing column is added or none is.
  if (db.Begin() != kSQLiteOk) return "Accounts.db: cannot add columns: " + db.ErrorMessage();
  for (const std::string& name : missing) {
    if (db.Exec("ALTER TABLE Players ADD COLUMN " + name + " TEXT") != kSQLiteOk) {
      TErrorText error = "Accounts.db: cannot add the column " + name + ": " + db.ErrorMessage();
      db.Rollback();
      return error;
    }
  }
  if (db.Commit() != kSQLiteOk) {
    TErrorText error = "Accounts.db: cannot add columns: " + db.ErrorMessage();
    db.Rollback();
    return error;
  }
  AddEvent("System", "Accounts.db: columns added to Players: " + std::to_string(missing.size()));
  return {};
}

}  // namespace

// Only the schema is set here; the file is opened by LoadAccounts.
TAccountsManager::TAccountsManager(std::chrono::milliseconds batchWindow)
    : FBatchWindow(batchWindow), FFile(AccountsSchema()) {}

// Stop queues modified accounts and drains the writer, so destruction does not lose queued rows.
TAccountsManager::~TAccountsManager() {
  Stop();
}

TErrorText TAccountsManager::LoadAccounts(const std::string& dataFolder, bool handNumbers) {
  // A second call after a successful load returns no error and loads nothing.
  if (Ready()) return {};
  {
    // The file's lock is held for the whole load and released before the writer starts.
    auto hold = FFile.Hold();
    Q7_TRY(FFile.Open(dataFolder));
    // The house accounts load even when the profiles fail, but players load only if the profiles
    // loaded.
    TErrorText error = FRights.LoadProfiles(FFile.DB());
    FHouse.Load(FFile.DB());
    if (error.empty()) error = LoadPlayers();
    // On any error the list is emptied and the file closed, so Ready() stays false.
    if (!error.empty()) {
      FList.Clear();
      FFile.Close();
      return error;
    }
  }
  // The writer is created only after loading, so nothing read during the load is queued back.
  FWriter =
      std::make_unique<TQueuedWriter>("QL_Accounts", FFile, AccountsStatements(), FBatchWindow);
  FWriter->Start();
  // The house and rights queues capture `this` and the writer; Stop clears them before the writer
  // stops.
  FHouse.SetQueue([this](std::vector<THouseAccounts::TEntry> entries) {
    FWriter->QueueAddBatch(std::move(entries));
  });
  FRights.SetQueue([this](std::vector<std::string> entry) { FWriter->QueueAdd(std::move(entry)); });
  // The release store comes after the writer and queues are set, so a thread that sees Ready()
  // true also sees them.
  FReady.store(true, std::memory_order_release);
  if (handNumbers) {
    SetHandNumberSource([this] { return FHouse.NextHandNumber(); });
    FHandNumbers = true;
  }
  return {};
}

// Caller holds the file's lock.
TErrorText TAccountsManager::LoadPlayers() {
  TSQLiteDB& db = FFile.DB();
  // SELECT * yields the columns in the table's order, which the table
  // information lists.
  std::vector<int> fieldOf;  // column -> field index, -1 for none
  {
    TSQLiteStatement info;
    // Column 1 of each table_info row is the column name, and the rows follow the table's column
    // order, which is also the order SELECT * returns.
    if (db.Prepare("PRAGMA table_info(Players)", info) != kSQLiteOk)
      return "Accounts.db: cannot read the Players table: " + db.ErrorMessage();
    while (info.Step() == kSQLiteRow) fieldOf.push_back(AccountFieldIndex(info.ColumnText(1)));
  }
  const auto playerColumn = std::find(fieldOf.begin(), fieldOf.end(), 0);
  if (playerColumn == fieldOf.end()) return "Accounts.db: the Players table has no Player column";
  // Columns added here lie beyond fieldOf's length, so the row loop below ignores them in this
  // load; they are empty anyway.
  Q7_TRY(AddMissingColumns(db, fieldOf));
  const int balanceField[kCurrencyCount] = {AccountFieldIndex("Balance"),
                                            AccountFieldIndex("Balance2")};

  TSQLiteStatement select;
  if (db.Prepare("SELECT * FROM Players", select) != kSQLiteOk)
    return "Accounts.db: cannot read the Players table: " + db.ErrorMessage();
  const auto fields = AccountFields();
  std::vector<std::unique_ptr<TAccountData>> loaded;
  {
    TSQLiteStatement count;
    // The count only sizes the reservations; a failure to count is ignored.
    if (db.Prepare("SELECT COUNT(*) FROM Players", count) == kSQLiteOk &&
        count.Step() == kSQLiteRow)
      loaded.reserve(static_cast<size_t>(StrToIntDef(count.ColumnText(0), 0)));
  }
  // Kept beside the accounts so that the pass in key order reads no account.
  TSortKeys keys;
  std::vector<std::string> names;
  std::vector<std::array<Amount, kCurrencyCount>> balances;
  // names and balances run parallel to loaded, index for index, so the sorted pass can read them
  // without touching an account.
  names.reserve(loaded.capacity());
  balances.reserve(loaded.capacity());
  int rc;
  while ((rc = select.Step()) == kSQLiteRow) {
    TAccountRecord record;
    const int columns = std::min<int>(select.ColumnCount(), static_cast<int>(fieldOf.size()));
    for (int column = 0; column < columns; ++column) {
      const int field = fieldOf[column];
      if (field < 0) continue;
      std::string text = select.ColumnText(column);
      // Player and the two balances have no setter; every other known field goes through its Set.
      if (field == 0) {
        record.Player = std::move(text);
      } else if (field == balanceField[curPrimary]) {
        record.Balance[curPrimary] = StoredBalance(text, record.Player, "Balance");
      } else if (field == balanceField[curSecondary]) {
        record.Balance[curSecondary] = StoredBalance(text, record.Player, "Balance2");
      } else {
        fields[field].Set(record, text);
      }
    }
    // A row without a name is logged and left out, and its balances are not added to the house
    // totals.
    if (record.Player.empty()) {
      AddError("Accounts.db: a Players row without a name was skipped");
      continue;
    }
    keys.Add(record.Player);
    names.push_back(record.Player);
    balances.push_back(record.Balance);
    // The record is moved into the account, which is why its name and balances are copied just
    // before.
    loaded.push_back(std::make_unique<TAccountData>(std::move(record), this));
  }
  if (rc != kSQLiteDone)
    return "Accounts.db: error reading the Players table: " + db.ErrorMessage();

  // Adding accounts in the list's own order means each one is appended at the end of the list.
  for (size_t index : keys.Order()) {
    std::unique_ptr<TAccountData>& account = loaded[index];
    const std::string& player = names[index];
    const auto& balance = balances[index];
    // The e-mail is read before AddKeyObject takes the account.
    const std::string email = account->GetEmail();
    // A name that repeats another in a different letter case is skipped, and its balance is not
    // counted in the house totals.
    if (!FList.AddKeyObject(player, account)) {
      AddError("Accounts.db: player " + player +
               " repeats another name in different letter case; row skipped");
      continue;
    }
    FEmails.Change(player, "", email);
    {
      // Names stored before folding may share a folded form: both stay.
      TLock guard(FNamesLock);
      // try_emplace keeps the first name for a folded form, so a later lookalike name loads but
      // does not replace it.
      FFoldedNames.try_emplace(FoldAccountName(player), player);
    }
    for (int c = 0; c < kCurrencyCount; ++c) {
      // A total that would leave the amount range is logged, and loading goes on.
      if (!FHouse.IncPlayerBalance(TCurrency(c), balance[c]))
        AddError("Accounts.db: the player total" + std::string(CurrencySuffix(TCurrency(c))) +
                 " leaves the amount range at " + player);
    }
  }
  return {};
}

TObjRef<TAccountData> TAccountsManager::CreateAccount(std::string_view player, TErrorText& error) {
  error = AccountNameError(player);
  if (!error.empty()) return {};
  std::string folded = FoldAccountName(player);
  // The names lock is held across the list insertion, so two threads cannot both pass the check
  // with lookalike names.
  TLock names(FNamesLock);
  if (FFoldedNames.contains(folded)) {
    error = "Player name already exists";
    return {};
  }
  auto account = std::make_unique<TAccountData>(std::string(player), this);
  TObjRef<TAccountData> added = FList.AddKeyObject(player, account);
  if (!added)
    error = "Player name already exists";
  else
    FFoldedNames.emplace(std::move(folded), std::string(player));
  return added;
}

bool TAccountsManager::DeleteAccount(std::string_view player, std::string_view houseSource,
                                     Amount& balance, Amount& balance2) {
  TObjRef<TAccountData> account = FList.GetKeyObject(player);
  // If the record refuses deletion, false is returned and the list and name map are left as they
  // are.
  if (!account || !account->DeleteRecord(houseSource, balance, balance2)) return false;
  FList.RemoveObject(account.Get());
  const std::string name = account->GetPlayer();
  TLock names(FNamesLock);
  auto folded = FFoldedNames.find(FoldAccountName(name));
  // The folded entry is erased only when it belongs to this exact name, because names loaded
  // before folding may share a form owned by another account.
  if (folded != FFoldedNames.end() && folded->second == name) FFoldedNames.erase(folded);
  return true;
}

bool TAccountsManager::QueueAdd(TEntry entry) {
  // Before loading or after Stop, entries are refused and false is returned.
  if (!Ready()) return false;
  return FWriter->QueueAdd(std::move(entry));
}

bool TAccountsManager::QueueAddBatch(std::vector<TEntry> entries) {
  if (!Ready()) return false;
  return FWriter->QueueAddBatch(std::move(entries));
}

void TAccountsManager::SaveAccounts(bool saveAll) {
  // The list stays locked while each account queues its row, following the lock order list, then
  // account, then writer queue.
  auto view = FList.LockList();
  for (int i = 0; i < view.Count(); ++i) {
    TAccountData* account = view.Object(i);
    if (saveAll || account->GetModified()) account->SaveAccount();
  }
}

void TAccountsManager::Flush() {
  if (Ready()) FWriter->Flush();
}

void TAccountsManager::Stop() {
  // When not ready this returns at once, so repeated calls and the destructor's call do nothing.
  if (!Ready()) return;
  // Modified accounts are queued while the writer still accepts entries.
  SaveAccounts(false);
  if (FHandNumbers) {
    SetHandNumberSource({});
    FHandNumbers = false;
  }
  // The queues are detached so the house and rights no longer hand entries to the writer.
  FHouse.SetQueue({});
  FRights.SetQueue({});
  // Ready() turns false before the writer stops, so QueueAdd refuses entries from then on.
  FReady.store(false, std::memory_order_release);
  FWriter->Stop();
  FFile.Close();
}

}  // namespace q7
