/*
 * Keeps blacklist entries in memory, keyed by generated IDs, and mirrors them to one SQLite table.
 * Load fills the list from the file's rows; each Add, Edit or Remove changes the list first, calls
 * the announce callback if one is set, and then Save rewrites the whole table through the file's
 * Update. IDs come from the supplied function or from RunState().NextBlackListKey() and are not
 * stored in the file, so each load hands out new ones. SetBlacklist publishes the instance
 * process-wide, and Match tests a player, address and PC against every entry.
 */
#include "protection/Blacklist.h"

#include <atomic>
#include <exception>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "settings/RunState.h"
#include "storage/DatabaseSchema.h"

namespace q7 {

// Built once on the first call; initialization of a static local is thread-safe.
const TDatabaseSchema& BlacklistSchema() {
  static const TDatabaseSchema schema{
      "Blacklist.db",
      {"CREATE TABLE Blacklist (Date TEXT, Player TEXT, IP TEXT, PC TEXT, Match TEXT, "
       "Note TEXT)"}};
  return schema;
}

namespace {

constexpr const char* kFileName = "Blacklist.db";
constexpr const char* kSaveFailed = "Error updating Blacklist.db";

// Release on store and acquire on load mean a thread that reads the pointer also sees the object
// as it was built before SetBlacklist.
std::atomic<TBlacklist*> gBlacklist{nullptr};

std::string CodeText(TSQLiteDB& db) {
  return "SQLite code " + std::to_string(db.ErrorCode()) + " (" + db.ErrorMessage() + ")";
}

// Every entry's fields in list (ID) order, read under the list's lock.
std::vector<TBlacklistFields> Snapshot(const QLObjectList<TBlacklistData>& list) {
  std::vector<TBlacklistFields> out;
  auto view = list.LockList();
  out.reserve(view.Count());
  for (int i = 0; i < view.Count(); ++i) out.push_back(view.Object(i)->Fields());
  return out;
}

}  // namespace

TBlacklist* Blacklist() {
  return gBlacklist.load(std::memory_order_acquire);
}

void SetBlacklist(TBlacklist* blacklist) {
  gBlacklist.store(blacklist, std::memory_order_release);
}

TBlacklist::TBlacklist(std::string dataFolder, std::function<std::string()> nextID)
    : FFile(BlacklistSchema(), std::move(dataFolder)), FNextID(std::move(nextID)) {
  if (!FNextID) FNextID = [] { return RunState().NextBlackListKey(); };
}

TErrorText TBlacklist::Load() {
  TErrorText error;
  try {
    error = FFile.Use([this](TSQLiteDB& db) { return ReadRows(db); });
  } catch (const std::exception& e) {
    error = std::string("Error reading Blacklist.db: ") + e.what();
  }
  // Any load error empties the list, so no half-read entries stay behind.
  if (!error.empty()) FList.Clear();
  return error;
}

TErrorText TBlacklist::ReadRows(TSQLiteDB& db) {
  TSQLiteStatement rows;
  int rc = db.Prepare("SELECT Date, Player, IP, PC, Match, Note FROM Blacklist", rows);
  // Step gives the row code for each row and the done code at the end; any other code, or a failed
  // Prepare, ends in the SQLite error text below.
  while (rc == kSQLiteOk || rc == kSQLiteRow) {
    rc = rows.Step();
    if (rc != kSQLiteRow) break;
    const std::string id = FNextID();
    auto entry = std::make_unique<TBlacklistData>(
        id, TBlacklistFields{rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2),
                             rows.ColumnText(3), rows.ColumnText(4), rows.ColumnText(5)});
    // A repeated ID aborts the load, and Load then clears the list.
    if (!FList.AddKeyObject(id, entry)) return "Error reading Blacklist.db: duplicate ID " + id;
  }
  if (rc != kSQLiteDone) return "Error reading Blacklist.db, " + CodeText(db);
  return {};
}

TErrorText TBlacklist::Save() {
  TErrorText error;
  try {
    error = FFile.Update([this](TSQLiteDB& db) { return WriteRows(db); });
  } catch (const std::exception& e) {
    error = e.what();
  }
  // An empty result or the kSaveFailed text passes through unchanged; any other error, an
  // exception's message included, is logged and replaced by kSaveFailed.
  if (error.empty() || error == kSaveFailed) return error;
  // The file could not be opened: the cause is kept in the log.
  AddError(std::string(kFileName) + " update error: " + error);
  return kSaveFailed;
}

// Inside the transaction of Update: any failure rolls the whole rewrite back.
bool TBlacklist::WriteRows(TSQLiteDB& db) {
  TSQLiteStatement insert;
  // The table is emptied and refilled, so the file always holds a full copy of the list.
  bool ok = db.Exec("DELETE FROM Blacklist") == kSQLiteOk &&
            db.Prepare(
                "INSERT INTO Blacklist (Date, Player, IP, PC, Match, Note) VALUES (?, ?, "
                "?, ?, ?, ?)",
                insert) == kSQLiteOk;
  if (ok) {
    // Rows are written from a copy, so the list's lock is not held during the inserts.
    for (const TBlacklistFields& f : Snapshot(FList)) {
      insert.Reset();
      insert.BindText(1, f.Date);
      insert.BindText(2, f.Player);
      insert.BindText(3, f.IP);
      insert.BindText(4, f.PC);
      insert.BindText(5, f.Match);
      insert.BindText(6, f.Note);
      if (insert.Step() != kSQLiteDone) {
        ok = false;
        break;
      }
    }
  }
  if (!ok) AddError(std::string(kFileName) + " update error, " + CodeText(db));
  return ok;
}

TErrorText TBlacklist::Vacuum() {
  return FFile.Vacuum();
}

void TBlacklist::LockDatabase(bool lock) {
  FFile.LockDatabase(lock);
}

bool TBlacklist::Match(const std::string& player, const std::string& ip,
                       const std::string& pc) const {
  // Also works on a copy; the first matching entry decides.
  for (const TBlacklistFields& entry : Snapshot(FList)) {
    if (BlacklistEntryMatches(entry, player, ip, pc)) return true;
  }
  return false;
}

TErrorText TBlacklist::Changed(const std::string& id, const std::string& action) {
  if (FAnnounce) FAnnounce(id, action);
  return Save();
}

TObjRef<TBlacklistData> TBlacklist::Add(TBlacklistFields fields, TErrorText& saveError) {
  saveError.clear();
  const std::string id = FNextID();
  auto entry = std::make_unique<TBlacklistData>(id, std::move(fields));
  TObjRef<TBlacklistData> added = FList.AddKeyObject(id, entry);
  // Nothing is saved when the ID is already taken; the null reference comes back with saveError
  // empty.
  if (added) saveError = Changed(id, "Add");
  return added;
}

TObjRef<TBlacklistData> TBlacklist::Get(const std::string& id) const {
  return FList.GetKeyObject(id);
}

bool TBlacklist::Edit(const std::string& id, const TBlacklistChanges& changes,
                      TErrorText& saveError) {
  saveError.clear();
  {
    // The block ends the reference before Changed saves.
    auto entry = FList.GetKeyObject(id);
    if (!entry) return false;
    entry->Apply(changes);
  }
  saveError = Changed(id, "Ref");
  return true;
}

bool TBlacklist::Remove(const std::string& id, TErrorText& saveError) {
  saveError.clear();
  if (!FList.RemoveKey(id)) return false;
  saveError = Changed(id, "Del");
  return true;
}

}  // namespace q7
