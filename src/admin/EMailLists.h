#pragma once
// The e-mail lists of the admin console: named lists of addresses (names
// compared without regard to case), kept in memory for the whole run and
// stored in EMailLists.db (table Emails: the name and the addresses as a
// JSON array). The file is opened for each operation; every change rewrites
// it whole in one transaction, so a failed save leaves the previous file.
//
// Lock order: FChange (one change at a time), then the file's lock, then
// the list's lock, then a list object's lock.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorText.h"
#include "core/Mutex.h"
#include "core/ObjectList.h"
#include "storage/PerOperationFile.h"

namespace q7 {

class TEMailData : public QLObject {
 public:
  TEMailData(std::string id, std::vector<std::string> list);
  // Any thread.
  std::string GetID() const;
  std::vector<std::string> GetEList() const;
  void SetEList(std::vector<std::string> list);

 private:
  std::string FID GUARDED_BY(FLock);
  std::vector<std::string> FEList GUARDED_BY(FLock);
};

class TEMailLists {
 public:
  explicit TEMailLists(std::string dataFolder);
  // Reads the file (created when missing) into the empty list; the opening
  // rules' texts ("Unexpected EMailLists.db version found: ..."). Start-up.
  [[nodiscard]] TErrorText Load();
  // "Add" (a new list), "Del" or "Ref" (new addresses); the addresses are
  // sorted. The refusal text, empty when done and saved (a failed save:
  // "Error updating EMailLists.db", the change stays in memory). Any thread.
  [[nodiscard]] TErrorText Change(std::string_view action, const std::string& name,
                                  std::vector<std::string> list);
  // The list names in list order; a list's addresses (false: no such list).
  std::vector<std::string> Names() const;
  bool Get(std::string_view name, std::vector<std::string>& list) const;
  [[nodiscard]] TErrorText Vacuum() { return FFile.Vacuum(); }
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }

 private:
  [[nodiscard]] TErrorText SaveAll();

  TPerOperationFile FFile;
  TMutex FChange;
  QLObjectList<TEMailData> FList;
};

}  // namespace q7
