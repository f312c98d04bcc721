#pragma once
// The blacklist: the entries that keep players away from the server, kept in
// memory for the whole run and stored in Blacklist.db (table Blacklist, one
// row per entry, no key column). Browser connections are checked on their
// address and PC, logins on player, address and PC (Match).
//
// IDs are not stored: each load hands them out afresh in file order, so an
// entry's ID holds only until the process restarts. The file is rewritten
// whole after every change; a failed save leaves the list in memory as it is
// (the file catches up at the next successful save).
//
// Lock order: the file's lock (Save, Vacuum, LockDatabase), then the list's
// lock, then an entry's lock. A check never touches the file and holds no
// lock while it compares (a host-name pattern may be resolved).
#include <functional>
#include <string>

#include "core/ErrorText.h"
#include "core/ObjectList.h"
#include "protection/BlacklistData.h"
#include "storage/PerOperationFile.h"

namespace q7 {

class TBlacklist {
 public:
  // Tells the admin consoles of a change: the entry's ID and "Add", "Ref" or
  // "Del". Called after the change and before the save, with no lock held.
  using TAnnounce = std::function<void(const std::string& id, const std::string& action)>;

  // The file lives in `dataFolder`. `nextID` hands out entry IDs; unset: the
  // blacklist key counter of the run state.
  explicit TBlacklist(std::string dataFolder, std::function<std::string()> nextID = {});
  TBlacklist(const TBlacklist&) = delete;
  TBlacklist& operator=(const TBlacklist&) = delete;

  // Reads every entry of the file (creating an empty file when there is
  // none) into the empty list. Texts: "Error creating database file: " +
  // path, "Unexpected Blacklist.db version found: " + version, "Unknown
  // Blacklist.db format found", or another open or read failure. On failure
  // the list stays empty. Start-up thread, once.
  [[nodiscard]] TErrorText Load();
  // Rewrites the file with every entry in ID order, in one transaction: on
  // any failure the file keeps its previous content and the text is "Error
  // updating Blacklist.db" (the cause goes to the error log). Any thread.
  [[nodiscard]] TErrorText Save();
  // Compacts the file ("Blacklist.db vacuum error, SQLite code N (message)"
  // or "Blacklist.db vacuum error: " + text). Any thread.
  [[nodiscard]] TErrorText Vacuum();
  // Takes (true) or gives back (false) the file's lock, so the file can be
  // copied without a save running; both calls on one thread.
  void LockDatabase(bool lock);

  // True when some entry matches (BlacklistEntryMatches); the first match
  // ends the walk. The connection check passes an empty player. Any thread.
  bool Match(const std::string& player, const std::string& ip, const std::string& pc) const;

  // Entry operations of the admin console and the API. Each change is
  // announced and then saved; `saveError` receives Save's text. Any thread.
  //
  // A new entry under the next ID; the handle is empty only when the list
  // refused it.
  TObjRef<TBlacklistData> Add(TBlacklistFields fields, TErrorText& saveError);
  // The entry under `id`, opened; empty when there is none.
  TObjRef<TBlacklistData> Get(const std::string& id) const;
  // Replaces the given fields of the entry at once, exactly as given. False (nothing
  // announced or saved) when there is no such entry.
  bool Edit(const std::string& id, const TBlacklistChanges& changes, TErrorText& saveError);
  // False (nothing announced or saved) when there is no such entry.
  bool Remove(const std::string& id, TErrorText& saveError);

  // Set before the list is shared with other threads.
  void SetAnnounce(TAnnounce announce) { FAnnounce = std::move(announce); }
  QLObjectList<TBlacklistData>& List() { return FList; }
  const QLObjectList<TBlacklistData>& List() const { return FList; }

 private:
  [[nodiscard]] TErrorText ReadRows(TSQLiteDB& db);
  bool WriteRows(TSQLiteDB& db);
  [[nodiscard]] TErrorText Changed(const std::string& id, const std::string& action);

  TPerOperationFile FFile;
  std::function<std::string()> FNextID;
  TAnnounce FAnnounce;
  QLObjectList<TBlacklistData> FList;
};

// The process-wide blacklist, nullptr while none is loaded. Any thread.
TBlacklist* Blacklist();
void SetBlacklist(TBlacklist* blacklist);

// Blacklist.db: the Blacklist table.
const TDatabaseSchema& BlacklistSchema();

}  // namespace q7
