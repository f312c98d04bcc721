#pragma once
// The accounts subsystem: Accounts.db, its writer thread "QL_Accounts", the
// accounts list (every player account, keyed by name without regard to
// case, held for the whole run), the house accounts and the admin rights
// profiles.
//
// Start-up loads everything once (LoadAccounts) and starts the writer; from
// then on changes are made in memory and queued as whole rows (AccountData.h,
// HouseAccounts.h); the writer commits what arrived within 100 ms in one
// transaction, so a crash loses at most that window (docs/database.md).
// Shutdown queues whatever is still modified and drains the queue (Stop).
//
// Lock order: the names lock (FNamesLock) before the list's lock; the list's
// lock before an account's lock; an account's lock before the house lock and
// the e-mail index's lock; all of them before the writer's queue lock (the
// writer takes the file's lock, then its queue lock, and never an account's).
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "accounts/AccountData.h"
#include "accounts/AccountHooks.h"
#include "accounts/AdminRights.h"
#include "accounts/EmailIndex.h"
#include "accounts/HouseAccounts.h"
#include "core/ErrorText.h"
#include "core/Mutex.h"
#include "core/ObjectList.h"
#include "storage/DatabaseFile.h"
#include "storage/QueuedWriter.h"

namespace q7 {

using TAccountList = QLObjectList<TAccountData>;

class TAccountsManager {
 public:
  using TEntry = std::vector<std::string>;

  // `batchWindow`: how long the writer gathers entries before a commit.
  explicit TAccountsManager(std::chrono::milliseconds batchWindow = TQueuedWriter::kBatchWindow);
  ~TAccountsManager();  // Stop()
  TAccountsManager(const TAccountsManager&) = delete;
  TAccountsManager& operator=(const TAccountsManager&) = delete;

  // Opens (or creates) Accounts.db in the data folder, loads the house
  // accounts and every player account, reports unexpected house balances,
  // registers the global hand-number source (when `handNumbers`) and starts
  // the writer. The text says why nothing was loaded (the opening rules'
  // texts, as "Unexpected Accounts.db version found: 6.00"). Start-up
  // thread, once.
  [[nodiscard]] TErrorText LoadAccounts(const std::string& dataFolder, bool handNumbers = true);
  // Loaded and the writer running. Any thread.
  bool Ready() const { return FReady.load(std::memory_order_acquire); }

  // Set at start-up before accounts are shared (AccountHooks.h).
  void SetHooks(TAccountHooks hooks) { FHooks = std::move(hooks); }
  const TAccountHooks& Hooks() const { return FHooks; }

  // Any thread.
  TAccountList& List() { return FList; }
  THouseAccounts& House() { return FHouse; }
  // The admin rights profiles (loaded with the accounts) and the catalogue.
  TAdminRights& Rights() { return FRights; }
  TObjRef<TAccountData> GetAccount(std::string_view player) const {
    return FList.GetKeyObject(player);
  }
  // A new account with the defaults, listed under its name; its row is
  // written by the caller's SaveAccount once the fields are filled. Refused
  // (empty handle, `error` set) for a name against AccountName.h's rule or
  // one already taken in any letter case or compatibility form (NameFold.h:
  // "Ｂｏｂ" beside "Bob"): "Player name already exists".
  TObjRef<TAccountData> CreateAccount(std::string_view player, TErrorText& error);
  // True when an account other than `player` has the non-empty address
  // `email` (letter case ignored), from the e-mail index. Any thread.
  bool EmailUsedByOther(std::string_view email, std::string_view player) const {
    return FEmails.UsedByOther(email, player);
  }
  // The e-mail index, kept current by the account records. Any thread.
  TEmailIndex& Emails() { return FEmails; }
  // Deletes the record (TAccountData::DeleteRecord: its balances go back to
  // the master accounts in the same batch) and removes it from the list;
  // false when there is no such account or the record refused.
  bool DeleteAccount(std::string_view player, std::string_view houseSource, Amount& balance,
                     Amount& balance2);

  // Writer entries ("PlayerUpdate", "PlayerDelete", "AdminUpdate",
  // "AdminDelete", "HouseUpdate" and their values). Nothing is queued while
  // not ready. A batch is written in one transaction. Any thread.
  bool QueueAdd(TEntry entry);
  bool QueueAddBatch(std::vector<TEntry> entries);
  // Queues every account (saveAll) or the modified ones. Any thread.
  void SaveAccounts(bool saveAll);
  // Writes what is queued now and returns when it is committed. Any thread
  // but the writer, holding no account lock.
  void Flush();
  // Shutdown: queues the modified accounts, writes everything queued, stops
  // the writer and closes the file. Repeated calls do nothing.
  void Stop();

  // Download and maintenance (DatabaseFile.h): "Accounts.db not open", ...
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }
  // The writer, for figures (queue length, batches). Null before loading.
  const TQueuedWriter* Writer() const { return FWriter.get(); }
  const TDatabaseFile& File() const { return FFile; }

 private:
  TErrorText LoadPlayers();

  const std::chrono::milliseconds FBatchWindow;
  TDatabaseFile FFile;
  std::unique_ptr<TQueuedWriter> FWriter;
  std::atomic<bool> FReady{false};
  bool FHandNumbers = false;
  TAccountHooks FHooks;
  THouseAccounts FHouse;
  TAdminRights FRights;
  TEmailIndex FEmails;
  // Each account's folded name (NameFold.h) and the name it belongs to; a
  // name is free when its folded form is not here.
  TMutex FNamesLock;
  std::unordered_map<std::string, std::string> FFoldedNames GUARDED_BY(FNamesLock);
  TAccountList FList;
};

}  // namespace q7
