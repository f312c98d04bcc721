#pragma once
// One system setting: its identity, how the admin console edits it, and its
// current text. Values are kept in memory and every change is written through
// to the setting store at once.
//
// Lock order: the variable's lock, then the store's lock (a write holds the
// variable's write lock while it saves).
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "core/Amount.h"
#include "settings/EditType.h"

namespace q7 {

class TSettingStore;

// One value per system setting (alphabetical by key) plus vtHeader for group
// captions; the values are listed with the system settings.
enum TVarType : uint16_t;

class TSysVar {
 public:
  // With etNone the value is the default and nothing is read or written;
  // otherwise the stored text is read through `store` (which outlives the
  // variable), the default being stored when the key is new.
  TSysVar(TVarType varType, TEditType editType, std::string key, std::string defaultValue,
          std::string desc, std::string help, TSettingStore* store);
  TSysVar(const TSysVar&) = delete;
  TSysVar& operator=(const TSysVar&) = delete;

  // Reads: any thread, under the read lock.
  std::string sValue() const;
  // True exactly when the text, lower-cased, is "yes".
  bool bValue() const;
  // The text as a 32-bit integer; 0 when it is not one.
  int32_t iValue() const;
  // The text as an amount rounded to cents; 0 when it is not one.
  Amount cValue() const;
  TVarType VarType() const;
  TEditType EditType() const;
  std::string Key() const;
  std::string Default() const;
  std::string Desc() const;
  std::string Help() const;

  // Writes: any thread, under the write lock; each is saved at once.
  void SetsValue(std::string_view value);
  void SetbValue(bool value);  // "Yes" / "No"
  void SetiValue(int32_t value);
  void SetcValue(Amount value);  // two decimals when not whole
  // The value back to the default, in memory only.
  void SetDefault();

 private:
  void Store(std::string value);

  mutable std::shared_mutex FLock;
  const TVarType FVarType;
  const TEditType FEditType;
  const std::string FKey;
  const std::string FDefault;
  std::string FValue;  // guarded by FLock
  const std::string FDesc;
  const std::string FHelp;
  TSettingStore* const FStore;
};

}  // namespace q7
