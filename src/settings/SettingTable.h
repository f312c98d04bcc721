#pragma once
// The system settings table as data: the rows of SystemSettings.def in
// display order, group captions included, and look-ups over them. The admin
// console, the API, validation and the settings list all read this one table.
// All constant; any thread.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/EditType.h"
#include "settings/SettingRule.h"
#include "settings/VarType.h"

namespace q7 {

struct TSettingDef {
  TVarType VarType;  // vtHeader for a group caption
  const char* Key;   // "" for a group caption
  const char* Caption;
  TEditType EditType;  // etNone for a group caption
  const char* Default;
  TSettingRule Rule;
  uint16_t Classes;      // TSettingClass flags
  const char* PickList;  // choices separated by "|", or nullptr
  const char* Help;

  bool IsCaption() const { return VarType == vtHeader; }
  bool Has(TSettingClass c) const { return (Classes & c) != 0; }
};

// Every row in display order: captions and settings, then the settings that
// are not shown (scNotListed).
std::span<const TSettingDef> SettingTable();

// The row of a setting; nullptr for vtHeader and for values with no setting
// (vtSitOutMinutes).
const TSettingDef* SettingDef(TVarType varType);

// The value whose key equals `key` ignoring ASCII case, settings and
// setting-less values alike; nothing for an unknown key.
std::optional<TVarType> VarTypeOfKey(std::string_view key);

// The default text of a key ("" for an unknown key).
std::string DefaultSettingText(std::string_view key);

// The choices of a pick list setting, in order (empty for others).
std::vector<std::string> PickChoices(const TSettingDef& def);

// Class questions the admin console and the API ask.
// False for the service-manager settings ("SMEdit").
inline bool EditableOutsideManager(const TSettingDef& def) {
  return !def.Has(scManager);
}
// True when the value may change while the game server is online ("LiveEdit").
inline bool ChangeableOnline(const TSettingDef& def) {
  return !def.Has(scManager) && !def.Has(scOffline);
}
// The API's SystemSet refuses these whether the server is online or not.
inline bool ReadOnlyThroughAPI(const TSettingDef& def) {
  return def.Has(scManager) || def.Has(scOffline) || def.Has(scApiReadOnly);
}

}  // namespace q7
