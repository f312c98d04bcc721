/*
 * Keeps one setting's text in FValue under a shared mutex; typed reads parse that text on every
 * call, and each typed write formats a text and goes through Store, which saves it to the store
 * while still holding the write lock.
 */
#include "settings/SysVar.h"

#include <limits>
#include <mutex>

#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "settings/SettingStore.h"

namespace q7 {

TSysVar::TSysVar(TVarType varType, TEditType editType, std::string key, std::string defaultValue,
                 std::string desc, std::string help, TSettingStore* store)
    : FVarType(varType),
      FEditType(editType),
      FKey(std::move(key)),
      FDefault(std::move(defaultValue)),
      FValue(FDefault),
      FDesc(std::move(desc)),
      FHelp(std::move(help)),
      FStore(store) {
  // Caption rows and store-less variables keep the default and never touch the store.
  if (FEditType != etNone && FStore) FValue = FStore->ReadSetting(FKey, FDefault);
}

std::string TSysVar::sValue() const {
  std::shared_lock lock(FLock);
  return FValue;
}

bool TSysVar::bValue() const {
  std::shared_lock lock(FLock);
  // Lower-casing first makes "YES" true; "1" or "true" stay false.
  return LowerCase(FValue) == "yes";
}

int32_t TSysVar::iValue() const {
  std::shared_lock lock(FLock);
  int64_t value = StrToIntDef(FValue, 0);
  // StrToIntDef yields 64 bits, so e.g. "3000000000" is out of int32 range and reads as 0, not a
  // wrapped number.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

Amount TSysVar::cValue() const {
  std::shared_lock lock(FLock);
  return StrToAmount(FValue, Amount());
}

TVarType TSysVar::VarType() const {
  return FVarType;
}
TEditType TSysVar::EditType() const {
  return FEditType;
}
std::string TSysVar::Key() const {
  return FKey;
}
std::string TSysVar::Default() const {
  return FDefault;
}
std::string TSysVar::Desc() const {
  return FDesc;
}
std::string TSysVar::Help() const {
  return FHelp;
}

void TSysVar::SetsValue(std::string_view value) {
  Store(std::string(value));
}
void TSysVar::SetbValue(bool value) {
  Store(YesNo(value));
}
void TSysVar::SetiValue(int32_t value) {
  Store(std::to_string(value));
}
void TSysVar::SetcValue(Amount value) {
  Store(AmountToStr(value));
}

void TSysVar::SetDefault() {
  std::unique_lock lock(FLock);
  // Nothing is saved, so the stored row keeps the old text.
  FValue = FDefault;
}

void TSysVar::Store(std::string value) {
  std::unique_lock lock(FLock);
  FValue = std::move(value);
  if (FEditType != etNone && FStore) FStore->SaveSetting(FKey, FValue);
}

}  // namespace q7
