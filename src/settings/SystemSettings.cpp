/*
 * Owns the setting variables, indexed by TVarType, plus a display list that mixes caption rows
 * with listed settings, all backed by one System.db store. Build creates the variables from the
 * setting table. It runs at construction against the unopened store, which hands back defaults,
 * and again in Load once the file opens, so the variables then read stored values. Settings()
 * returns the instance installed by SetSettings, else a built-in default instance.
 */
#include "settings/SystemSettings.h"

#include <atomic>

#include "settings/SettingTable.h"

namespace q7 {
namespace {

std::atomic<TSystemSettings*> gInstalled{nullptr};

}  // namespace

TSystemSettings::TSystemSettings() : FDB(std::make_unique<TSystemDB>()) {
  Build();
}

TSystemSettings::~TSystemSettings() = default;

void TSystemSettings::Build() {
  FDisplay.clear();
  FCaptions.clear();
  // Creation in TVarType order; a store that is not open hands back every
  // default and writes nothing.
  for (size_t i = 0; i < kVarTypeCount; ++i) {
    const TSettingDef* def = SettingDef(static_cast<TVarType>(i));
    FVars[i] = def ? std::make_unique<TSysVar>(def->VarType, def->EditType, def->Key, def->Default,
                                               def->Caption, def->Help, FDB.get())
                   : nullptr;
  }
  for (const TSettingDef& def : SettingTable()) {
    if (def.IsCaption()) {
      FCaptions.push_back(
          std::make_unique<TSysVar>(vtHeader, etNone, "", "", def.Caption, def.Help, nullptr));
      FDisplay.push_back(FCaptions.back().get());
    } else if (!def.Has(scNotListed)) {
      FDisplay.push_back(FVars[def.VarType].get());
    }
  }
}

TResult TSystemSettings::Load(const std::string& dataFolder) {
  FDataFolder = dataFolder;
  TResult loaded = FDB->LoadSettings(dataFolder);
  // On an error or warning the variables are not rebuilt and keep their defaults; the data folder
  // is kept either way.
  if (loaded.Kind() != rkSuccess) return loaded;
  // Keys new to the file save their defaults during Build, and one transaction wraps all those
  // writes.
  FDB->PauseUpdates();
  Build();
  FDB->ResumeUpdates();
  return {};
}

TSysVar& TSystemSettings::Var(TVarType varType) const {
  Q7_CHECK(varType < kVarTypeCount && FVars[varType]);
  return *FVars[varType];
}

TSysVar* TSystemSettings::Find(std::string_view key) const {
  TSysVar* var = FindAny(key);
  if (!var) return nullptr;
  const TSettingDef* def = SettingDef(var->VarType());
  // Find hides scNotListed settings; FindAny returns them too.
  return def && !def->Has(scNotListed) ? var : nullptr;
}

TSysVar* TSystemSettings::FindAny(std::string_view key) const {
  auto varType = VarTypeOfKey(key);
  return varType ? FVars[*varType].get() : nullptr;
}

std::vector<TSysVar*> TSystemSettings::AllSettings() const {
  std::vector<TSysVar*> all;
  for (const auto& var : FVars) {
    if (var) all.push_back(var.get());
  }
  return all;
}

TSystemSettings& Settings() {
  if (TSystemSettings* installed = gInstalled.load(std::memory_order_acquire)) return *installed;
  static TSystemSettings defaults;
  return defaults;
}

void SetSettings(TSystemSettings* settings) {
  gInstalled.store(settings, std::memory_order_release);
}

TSettingReader SettingReader() {
  return [](std::string_view key) -> std::string {
    try {
      // A thread inside the store may hold a variable's write lock, so it reads defaults instead
      // of waiting on that lock; any exception gives empty text.
      if (InSettingStore()) return DefaultSettingText(key);
      TSysVar* var = Settings().FindAny(key);
      return var ? var->sValue() : std::string();
    } catch (...) {
      return {};
    }
  };
}

}  // namespace q7
