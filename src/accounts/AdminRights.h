#pragma once
// Admin rights: the catalogue of rights keys with their captions (what the
// console's profile editor offers) and the named profiles that administrators
// other than the Administrator work under, kept in the Admin table of
// Accounts.db (name, rights text).
//
// A rights text is a JSON object of key to "Read" or "ReadWrite"; a key that
// is absent or empty grants nothing. Profiles are not checked against the
// catalogue: unknown keys are kept and simply never asked for.
//
// Threads: the catalogue is built once at start-up (InitKeys) and only read
// afterwards. The profiles are guarded by FLock: readers (sessions applying a
// profile, the editor) take it shared, SetRights and LoadProfiles exclusively.
// Lock order: FLock before the accounts writer's queue lock.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "core/Mutex.h"

#include "core/ErrorText.h"

namespace q7 {

class TSQLiteDB;

// One catalogue entry: rights key and caption.
struct TRightsKey {
  std::string Key;
  std::string Caption;
};
using TRightsKeys = std::vector<TRightsKey>;

// A profile's rights, parsed: the test every console command makes.
class TProfileRights {
 public:
  TProfileRights() = default;
  // Reads a rights text; anything that is not a JSON object grants nothing.
  explicit TProfileRights(std::string_view rightsText);
  // The key is held with a non-empty value.
  bool CanRead(std::string_view key) const;
  // The key is held with exactly "ReadWrite".
  bool CanWrite(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> FRights;
};

class TAdminRights {
 public:
  // Appends one writer entry ("AdminUpdate" name rights / "AdminDelete" name).
  using TQueue = std::function<void(std::vector<std::string> entry)>;

  // Builds the catalogue: the fixed keys of each area, every system setting
  // of the display list ("sys" + key, "Group: Caption"), the ring game and
  // tournament properties given (their layers sit above this one), every
  // account editor property and the connection columns. Start-up, before
  // the object is shared; a later call rebuilds it.
  void InitKeys(const TRightsKeys& ringProps, const TRightsKeys& trnyProps);

  // Reads "SELECT Name, Value FROM Admin" into the profiles. Start-up
  // thread, with the file's lock held.
  [[nodiscard]] TErrorText LoadProfiles(TSQLiteDB& db);
  // Where SetRights queues its entries; without one, changes stay in memory.
  void SetQueue(TQueue queue);

  // Any thread. Names compare without regard to case.
  bool ProfileExists(std::string_view profile) const;
  // The names, sorted, joined by "|" (the pick list of the AdminProfile field).
  std::string GetProfiles() const;
  std::vector<std::string> ProfileNames() const;
  // The rights text, "" for an unknown profile.
  std::string GetRights(std::string_view profile) const;
  TProfileRights GetProfileRights(std::string_view profile) const;
  // Stores the profile (or deletes it when `rights` is empty), queues the
  // row and logs "Edit admin rights profile \"name\"" (or "Delete ...").
  // Refused: an empty name ("Profile name is missing"). Any thread.
  [[nodiscard]] TErrorText SetRights(std::string_view profile, std::string_view rights);

  // The catalogue, in order. Any thread after InitKeys.
  const std::vector<std::string>& GetSysKey() const { return FSys.Keys; }
  const std::vector<std::string>& GetSysProp() const { return FSys.Props; }
  const std::vector<std::string>& GetRingKey() const { return FRing.Keys; }
  const std::vector<std::string>& GetRingProp() const { return FRing.Props; }
  const std::vector<std::string>& GetTrnyKey() const { return FTrny.Keys; }
  const std::vector<std::string>& GetTrnyProp() const { return FTrny.Props; }
  const std::vector<std::string>& GetAcctKey() const { return FAcct.Keys; }
  const std::vector<std::string>& GetAcctProp() const { return FAcct.Props; }
  const std::vector<std::string>& GetConnKey() const { return FConn.Keys; }
  const std::vector<std::string>& GetConnProp() const { return FConn.Props; }
  const std::vector<std::string>& GetLogKey() const { return FLog.Keys; }
  const std::vector<std::string>& GetLogProp() const { return FLog.Props; }
  const std::vector<std::string>& GetLangKey() const { return FLang.Keys; }
  const std::vector<std::string>& GetLangProp() const { return FLang.Props; }

 private:
  struct TArea {
    std::vector<std::string> Keys, Props;
    void Add(std::string key, std::string caption);
    void Add(const TRightsKeys& keys);
    void Clear();
  };
  struct TProfile {
    std::string Name;  // as last stored
    std::string Rights;
  };
  // Profile names without regard to case (code points lower-cased).
  static std::string NameKey(std::string_view name);

  TArea FSys, FRing, FTrny, FAcct, FConn, FLog, FLang;
  mutable TSharedMutex FLock;
  std::map<std::string, TProfile> FProfiles GUARDED_BY(FLock);  // by NameKey
  TQueue FQueue;                                                // set at start-up only
};

}  // namespace q7
