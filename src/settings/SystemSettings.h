#pragma once
// The system settings: one TSysVar per row of SystemSettings.def, kept in
// System.db, and the display list (group captions and settings in the order
// the admin console shows them).
//
// Reading is cheap and may happen on any thread at any time:
//   Settings().bValue(vtAutoStart)   or   SysVar(vtAutoStart).bValue()
// Each read takes only that setting's read lock.
//
// Start-up builds one TSystemSettings, loads it from the data folder and
// installs it with SetSettings; until then (and in tools and tests that
// install none) Settings() is a process-wide instance that holds every
// default in memory and writes nothing. Do not keep references to settings
// across the installation.
//
// Lock order: a setting's lock, then System.db's lock (SystemDB.h).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Amount.h"
#include "core/ErrorText.h"
#include "core/Result.h"
#include "core/SettingReader.h"
#include "platform/ScopedInstall.h"
#include "settings/SysVar.h"
#include "settings/SystemDB.h"
#include "settings/VarType.h"

namespace q7 {

class TSystemSettings {
 public:
  // Every setting at its default, in memory only.
  TSystemSettings();
  ~TSystemSettings();
  TSystemSettings(const TSystemSettings&) = delete;
  TSystemSettings& operator=(const TSystemSettings&) = delete;

  // Opens System.db in `dataFolder` and rebuilds every setting from it inside
  // one transaction, so the defaults of settings missing from the file are
  // all written at once. Otherwise the settings keep their defaults in
  // memory and the file is left as it is: an error for a file that could
  // not be opened at all, a warning for one that is not ours (see
  // TSystemDB::LoadSettings). Start-up thread, before the object is shared.
  TResult Load(const std::string& dataFolder);

  // Typed reads. Any thread. vtHeader and setting-less values are a fault.
  TSysVar& Var(TVarType varType) const;
  std::string sValue(TVarType varType) const { return Var(varType).sValue(); }
  bool bValue(TVarType varType) const { return Var(varType).bValue(); }
  int32_t iValue(TVarType varType) const { return Var(varType).iValue(); }
  Amount cValue(TVarType varType) const { return Var(varType).cValue(); }

  // The setting of the display list whose key equals `key` ignoring case;
  // nullptr when there is none ("System setting not found"). Any thread.
  TSysVar* Find(std::string_view key) const;
  // The same, settings not shown (SiteNewsDate) included.
  TSysVar* FindAny(std::string_view key) const;
  // Captions and settings in display order. Any thread.
  const std::vector<TSysVar*>& DisplayList() const { return FDisplay; }
  // Every setting in creation order (TVarType order). Any thread.
  std::vector<TSysVar*> AllSettings() const;

  TSystemDB& DB() const { return *FDB; }
  // The data folder given to Load ("" before): relative file settings are
  // taken from it.
  const std::string& DataFolder() const { return FDataFolder; }

 private:
  void Build();

  std::unique_ptr<TSystemDB> FDB;
  std::array<std::unique_ptr<TSysVar>, kVarTypeCount> FVars;  // null where no setting
  std::vector<std::unique_ptr<TSysVar>> FCaptions;
  std::vector<TSysVar*> FDisplay;
  std::string FDataFolder;
};

// The installed settings, or the in-memory defaults when none is. Any thread.
TSystemSettings& Settings();
inline TSysVar& SysVar(TVarType varType) {
  return Settings().Var(varType);
}
// Installs the settings that Settings() returns (nullptr goes back to the
// defaults). The caller keeps the object alive until it is uninstalled and
// no thread reads it any more.
void SetSettings(TSystemSettings* settings);
// Installs settings for one scope (tests).
using TScopedSettings = TScopedInstall<TSystemSettings, SetSettings>;

// A reader for the layers below the settings (the log, the network layer):
// the current text of a key in whatever settings are installed at the time
// of each call, "" for an unknown key. While the calling thread is inside a
// System.db call it reads the defaults (see SystemDB.h). Any thread; never
// throws, never logs.
TSettingReader SettingReader();

}  // namespace q7
