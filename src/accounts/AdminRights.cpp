/*
 * Builds the catalogue of rights keys area by area and keeps the named admin profiles in a map
 * keyed by a case-folded name. LoadProfiles replaces the whole map from the Admin table. SetRights
 * changes one entry under the write lock and hands the matching AdminUpdate or AdminDelete entry
 * to the queue set by SetQueue. The read methods take the lock shared. TProfileRights turns one
 * profile's JSON text into a key-to-value map that CanRead and CanWrite test.
 */
#include "accounts/AdminRights.h"

#include <mutex>

#include "accounts/AcctSettings.h"
#include "accounts/ConnSettings.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Utf8.h"
#include "settings/SystemSettings.h"
#include "storage/SQLite.h"

namespace q7 {
namespace {

// The toolbar keys that ring games and tournaments share, after their prefix.
constexpr const char* kGameButtons[][2] = {
    {"NonCreator", "NonCreator Access"},   {"ViewButton", "Toolbar: View"},
    {"AddButton", "Toolbar: Add"},         {"CloneButton", "Toolbar: Clone"},
    {"EditButton", "Toolbar: Edit"},       {"DeleteButton", "Toolbar: Delete"},
    {"ImportButton", "Toolbar: Import"},   {"ExportButton", "Toolbar: Export"},
    {"MessageButton", "Toolbar: Message"}, {"ActionButton", "Toolbar: Action"},
};

}  // namespace

TProfileRights::TProfileRights(std::string_view rightsText) {
  const TPacket rights = JSONObjectParse(rightsText);
  for (size_t i = 0; i < rights.Count(); ++i)
    FRights.insert_or_assign(std::string(rights.NameAt(i)), std::string(rights.ValueAt(i)));
}

bool TProfileRights::CanRead(std::string_view key) const {
  const auto it = FRights.find(key);
  // Any non-empty value grants read, so both "Read" and "ReadWrite" do.
  return it != FRights.end() && !it->second.empty();
}

bool TProfileRights::CanWrite(std::string_view key) const {
  const auto it = FRights.find(key);
  // The comparison is exact and case-sensitive: "readwrite" grants read only.
  return it != FRights.end() && it->second == "ReadWrite";
}

// Keys and Props stay parallel: index i of each describes the same entry.
void TAdminRights::TArea::Add(std::string key, std::string caption) {
  Keys.push_back(std::move(key));
  Props.push_back(std::move(caption));
}

void TAdminRights::TArea::Add(const TRightsKeys& keys) {
  for (const TRightsKey& key : keys) Add(key.Key, key.Caption);
}

void TAdminRights::TArea::Clear() {
  Keys.clear();
  Props.clear();
}

void TAdminRights::InitKeys(const TRightsKeys& ringProps, const TRightsKeys& trnyProps) {
  // Clearing first makes a repeated call rebuild the catalogue instead of appending duplicates.
  for (TArea* area : {&FSys, &FRing, &FTrny, &FAcct, &FConn, &FLog, &FLang}) area->Clear();

  FSys.Add("sysDataFolder", "Browse: Data folder");
  FSys.Add("sysAllFolders", "Browse: All folders");
  FSys.Add("sysDownload", "Browse: Download");
  FSys.Add("sysStartButton", "Toolbar: Start");
  FSys.Add("sysStopButton", "Toolbar: Stop");
  FSys.Add("sysAdminButton", "Toolbar: Admin");
  FSys.Add("sysMessageButton", "Toolbar: Message");
  FSys.Add("sysThreads", "Show Threads");
  FSys.Add("VacuumDB", "Vacuum Databases");
  std::string group;
  for (const TSysVar* var : Settings().DisplayList()) {
    // A header row is not a key; it only names the group for the settings after it. A setting
    // before any header gets the caption ": Desc".
    if (var->VarType() == vtHeader) {
      group = var->Desc();
      continue;
    }
    FSys.Add("sys" + var->Key(), group + ": " + var->Desc());
  }

  // Ring games and tournaments share the same ten buttons under different prefixes, for example
  // "ringViewButton" and "trnyViewButton".
  for (const auto& [name, caption] : kGameButtons) FRing.Add(std::string("ring") + name, caption);
  FRing.Add(ringProps);
  for (const auto& [name, caption] : kGameButtons) FTrny.Add(std::string("trny") + name, caption);
  FTrny.Add(trnyProps);

  FAcct.Add("acctNonCreator", "NonCreator Access");
  FAcct.Add("acctAddButton", "Toolbar: Add");
  FAcct.Add("acctCloneButton", "Toolbar: Clone");
  FAcct.Add("acctEditButton", "Toolbar: Edit");
  FAcct.Add("acctDeleteButton", "Toolbar: Delete");
  FAcct.Add("acctImportButton", "Toolbar: Import");
  FAcct.Add("acctExportButton", "Toolbar: Export");
  FAcct.Add("acctHouseButton", "Toolbar: House");
  FAcct.Add("acctChipsRegister", "Toolbar: Chips|Register");
  FAcct.Add("acctEmailList", "Toolbar: Lists|Email");
  FAcct.Add("acctBlacklist", "Toolbar: Lists|Blacklist");
  FAcct.Add("acctTransactionsButton", "Toolbar: Transactions");
  {
    // A temporary settings object supplies the editor properties' keys and labels in EditList
    // order. Its constructor reads the settings and the clock, so the settings must already be
    // available here.
    const TAcctSettings account;
    for (const auto& entry : account.EditList)
      FAcct.Add(entry.Prop->AdminKey, entry.Prop->PropLabel);
  }

  FConn.Add("connSearchButton", "Toolbar: Search");
  FConn.Add("connMessageButton", "Toolbar: Message");
  FConn.Add("connTerminateButton", "Toolbar: Terminate");
  FConn.Add("connDebugButton", "Toolbar: Debug");
  {
    const TConnSettings columns;
    // Column captions come from ColumnName, in the column order of TConnSettings.
    for (int i = 0; i < TConnSettings::kColumnCount; ++i)
      FConn.Add(columns.Column(i).AdminKey, TConnSettings::ColumnName(i));
  }
  FConn.Add("aconnMessageButton", "Toolbar: Admin Message");
  FConn.Add("aconnTerminateButton", "Toolbar: Admin Terminate");
  FConn.Add("aconnID", "Admin SessionID");
  FConn.Add("aconnAdmin", "Admin Name");
  FConn.Add("aconnIP", "Admin IP");
  FConn.Add("aconnProxy", "Admin Proxy");
  FConn.Add("aconnCreated", "Admin Connect");
  FConn.Add("aconnLoggedIn", "Admin Login");
  FConn.Add("aconnLastAction", "Admin LastAct");

  FLog.Add("logError", "Error Log");
  FLog.Add("logEvent", "Event Log");

  FLang.Add("langImportButton", "Toolbar: Import");
  FLang.Add("langExportButton", "Toolbar: Export");
  // Adds lang1 to lang5 with captions "Language 1" to "Language 5".
  for (int n = 1; n <= 5; ++n)
    FLang.Add("lang" + std::to_string(n), "Language " + std::to_string(n));
}

std::string TAdminRights::NameKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (size_t pos = 0; pos < name.size();) {
    const size_t at = pos;
    const char32_t cp = NextCodePoint(name, pos);
    // Bytes that do not decode are copied unchanged, so malformed names still get a stable key.
    // Valid code points are lower-cased, so "ÄB" and "äb" share a key.
    if (cp == kBadCodePoint) {
      key.append(name.substr(at, pos - at));
    } else {
      AppendUtf8(key, LowerCodePoint(cp));
    }
  }
  return key;
}

TErrorText TAdminRights::LoadProfiles(TSQLiteDB& db) {
  TSQLiteStatement select;
  if (db.Prepare("SELECT Name, Value FROM Admin", select) != kSQLiteOk)
    return "Accounts.db: cannot read the Admin table: " + db.ErrorMessage();
  std::map<std::string, TProfile> profiles;
  int rc;
  while ((rc = select.Step()) == kSQLiteRow) {
    TProfile profile{select.ColumnText(0), select.ColumnText(1)};
    // Rows with an empty name or empty rights are skipped, matching SetRights, which deletes on
    // empty rights.
    if (profile.Name.empty() || profile.Rights.empty()) continue;
    std::string key = NameKey(profile.Name);
    // The first row of a name wins, and later rows that differ only in letter case are reported
    // and dropped.
    if (!profiles.emplace(std::move(key), profile).second)
      AddError("Accounts.db: admin rights profile " + profile.Name +
               " repeats another name in different letter case; row skipped");
  }
  // On a read error the method returns before the swap, so the profiles already loaded stay in
  // place.
  if (rc != kSQLiteDone) return "Accounts.db: error reading the Admin table: " + db.ErrorMessage();
  // The new map is built without the lock, and the lock is held only for the swap.
  TWriteLock lock(FLock);
  FProfiles = std::move(profiles);
  return {};
}

void TAdminRights::SetQueue(TQueue queue) {
  TWriteLock lock(FLock);
  FQueue = std::move(queue);
}

bool TAdminRights::ProfileExists(std::string_view profile) const {
  TReadLock lock(FLock);
  return FProfiles.count(NameKey(profile)) > 0;
}

std::vector<std::string> TAdminRights::ProfileNames() const {
  TReadLock lock(FLock);
  std::vector<std::string> names;
  names.reserve(FProfiles.size());
  // The map is ordered by the case-folded key, so the names come out sorted without regard to case
  // but in their stored spelling.
  for (const auto& [key, profile] : FProfiles) names.push_back(profile.Name);
  return names;
}

std::string TAdminRights::GetProfiles() const {
  std::string text;
  // ProfileNames takes the lock itself, so the joined text, for example "Ops|Support", is a
  // snapshot taken at that moment.
  for (const std::string& name : ProfileNames()) {
    if (!text.empty()) text += "|";
    text += name;
  }
  return text;
}

std::string TAdminRights::GetRights(std::string_view profile) const {
  TReadLock lock(FLock);
  const auto it = FProfiles.find(NameKey(profile));
  return it == FProfiles.end() ? std::string() : it->second.Rights;
}

TProfileRights TAdminRights::GetProfileRights(std::string_view profile) const {
  return TProfileRights(GetRights(profile));
}

TErrorText TAdminRights::SetRights(std::string_view profile, std::string_view rights) {
  if (profile.empty()) return "Profile name is missing";
  const std::string name(profile);
  {
    TWriteLock lock(FLock);
    const auto it = FProfiles.find(NameKey(name));
    // The Admin table's key counts case: the row under the old spelling
    // goes, or a reload would find both.
    if (it != FProfiles.end()) {
      // For example, with "Ops" stored, SetRights("OPS", text) queues AdminDelete "Ops" and then
      // AdminUpdate "OPS". The queue is called with FLock held, which is the lock order the header
      // requires.
      if (it->second.Name != name && FQueue) FQueue({"AdminDelete", it->second.Name});
      FProfiles.erase(it);
    }
    if (!rights.empty()) {
      FProfiles.emplace(NameKey(name), TProfile{name, std::string(rights)});
      if (FQueue) FQueue({"AdminUpdate", name, std::string(rights)});
    } else if (FQueue) {
      // An unknown name with empty rights still queues a delete and logs the event.
      FQueue({"AdminDelete", name});
    }
  }
  // The event is logged after the lock is released, with the name as given.
  AddEvent("System", std::string(rights.empty() ? "Delete" : "Edit") + " admin rights profile \"" +
                         name + "\"");
  return {};
}

}  // namespace q7
