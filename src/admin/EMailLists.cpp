/*
 * Keeps the console's e-mail lists in an in-memory keyed object list and mirrors them to the
 * Emails table of a SQLite file. Load fills the list from the table's rows at start-up. Change
 * applies one action under the FChange mutex, then SaveAll rewrites the whole table from a
 * snapshot of the list. Each list object guards its name and addresses with its own read/write
 * lock, and readers on any thread get copies of them.
 */
#include "admin/EMailLists.h"

#include <algorithm>

#include "core/Json.h"
#include "core/Strings.h"
#include "storage/DatabaseSchema.h"

namespace q7 {

TEMailData::TEMailData(std::string id, std::vector<std::string> list)
    : FID(std::move(id)), FEList(std::move(list)) {}

std::string TEMailData::GetID() const {
  TReadLock lock(FLock);
  return FID;
}

std::vector<std::string> TEMailData::GetEList() const {
  TReadLock lock(FLock);
  return FEList;
}

void TEMailData::SetEList(std::vector<std::string> list) {
  TWriteLock lock(FLock);
  FEList = std::move(list);
}

TEMailLists::TEMailLists(std::string dataFolder)
    : FFile(EMailListsSchema(), std::move(dataFolder)) {}

TErrorText TEMailLists::Load() {
  return FFile.Use([this](TSQLiteDB& db) -> TErrorText {
    TSQLiteStatement rows;
    int rc = db.Prepare("SELECT Name, List FROM Emails", rows);
    // The loop runs while Step returns a row; rc is set back to kSQLiteOk after each row. It ends
    // with kSQLiteDone on success, and any other code, from Prepare or Step, gives the error text.
    while (rc == kSQLiteOk && (rc = rows.Step()) == kSQLiteRow) {
      auto data = std::make_unique<TEMailData>(rows.ColumnText(0), JSONArrayParse(rows.ColumnText(1)));
      const std::string name = rows.ColumnText(0);
      FList.AddKeyObject(name, data);
      rc = kSQLiteOk;
    }
    if (rc != kSQLiteDone) return "Error reading EMailLists.db: " + db.ErrorMessage();
    return {};
  });
}

TErrorText TEMailLists::Change(std::string_view action, const std::string& name,
                               std::vector<std::string> list) {
  // Sorting happens before FChange is taken, so the mutex is not held during the sort.
  std::sort(list.begin(), list.end());
  // FChange allows one change at a time, so saves never interleave and each SaveAll's snapshot
  // includes its own change.
  TLock change(FChange);
  if (action == "Add") {
    if (name.empty()) return "Error: EMail list name is missing";
    auto data = std::make_unique<TEMailData>(name, std::move(list));
    if (!FList.AddKeyObject(name, data)) return "Error: EMail list \"" + name + "\" already exists";
  } else if (action == "Del") {
    if (!FList.RemoveKey(name)) return "Error: EMail list \"" + name + "\" not found";
  } else if (action == "Ref") {
    TObjRef<TEMailData> data = FList.GetKeyObject(name);
    if (!data) return "Error: EMail list \"" + name + "\" not found";
    data->SetEList(std::move(list));
  } else {
    return "Error: unknown EMail list action \"" + std::string(action) + "\"";
  }
  // A save is attempted only after the change succeeds, and its failure text becomes Change's
  // result.
  return SaveAll();
}

std::vector<std::string> TEMailLists::Names() const {
  std::vector<std::string> names;
  auto view = FList.LockList();
  for (int i = 0; i < view.Count(); ++i) {
    TObjRef<TEMailData> data = view.Open(i);
    if (data) names.push_back(data->GetID());
  }
  return names;
}

bool TEMailLists::Get(std::string_view name, std::vector<std::string>& list) const {
  TObjRef<TEMailData> data = FList.GetKeyObject(name);
  if (!data) return false;
  list = data->GetEList();
  return true;
}

TErrorText TEMailLists::SaveAll() {
  struct TRow {
    std::string Name, List;
  };
  std::vector<TRow> rows;
  {
    // The rows are copied under the list's lock, and that lock is released before the file is
    // touched. This keeps the list lock from ever being held while the file's lock is taken.
    auto view = FList.LockList();
    for (int i = 0; i < view.Count(); ++i) {
      TObjRef<TEMailData> data = view.Open(i);
      if (data) rows.push_back({data->GetID(), JSONArray(data->GetEList(), true)});
    }
  }
  return FFile.Update([&rows](TSQLiteDB& db) {
    if (db.Exec("DELETE FROM Emails") != kSQLiteOk) return false;
    TSQLiteStatement insert;
    if (db.Prepare("INSERT INTO Emails (Name, List) VALUES (?, ?)", insert) != kSQLiteOk)
      return false;
    for (const TRow& row : rows) {
      // Reset and ClearBindings let the one prepared insert be reused for each row.
      insert.Reset();
      insert.ClearBindings();
      if (insert.BindText(1, row.Name) != kSQLiteOk || insert.BindText(2, row.List) != kSQLiteOk ||
          insert.Step() != kSQLiteDone)
        return false;
    }
    return true;
  });
}

}  // namespace q7
