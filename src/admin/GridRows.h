#pragma once
// What the three editable grids (accounts, ring games, tournaments) share:
// a row in the administrator's column order and the rows of an edit form,
// both read from a settings object's property lists, with "?" wherever the
// administrator may not read the property's rights key. TSettings is
// TAcctSettings, TRingSettings or TTrnySettings; a settings object belongs
// to the calling thread.
#include <string>
#include <vector>

#include "admin/AdminSession.h"
#include "core/Json.h"
#include "core/Packet.h"
#include "settings/PropType.h"

namespace q7 {

// One grid row: the session's columns of `grid`, in its order, as a JSON
// array of texts.
template <class TSettings>
std::string GridRowValues(const TAdminSession& session, TAdminGrid grid, const TSettings& settings) {
  std::vector<std::string> values;
  for (const std::string& field : session.Layout(grid).Fields) {
    const auto* prop = settings.GridList.Find(field);
    values.push_back(prop && session.AdminRead(prop->AdminKey) ? prop->Value : "?");
  }
  return JSONArray(values, true);
}

// The edit form's parallel arrays: per property its key, label, value ("?"
// unreadable), "Yes"/"No" for write access, type name, pick list and help.
class TEditRows {
 public:
  explicit TEditRows(const TAdminSession& session) : FSession(session) {}

  template <class TProp>
  void Add(std::string key, const TProp& prop, std::string label, std::string pick) {
    FKeys.push_back(std::move(key));
    FLabels.push_back(std::move(label));
    FValues.push_back(FSession.AdminRead(prop.AdminKey) ? prop.Value : "?");
    FEdit.push_back(FSession.AdminWrite(prop.AdminKey) ? "Yes" : "No");
    FTypes.push_back(PropTypeName(prop.PropType));
    FPicks.push_back(std::move(pick));
    FHelp.push_back(prop.Help);
  }
  template <class TProp>
  void Add(std::string key, const TProp& prop) {
    Add(std::move(key), prop, prop.PropLabel, prop.PickList);
  }

  // "Key", "Prop", "Val", "Edit", "Type", "Pick" and "Help".
  void AddTo(TPacket& packet) const {
    packet.Add("Key", JSONArray(FKeys, true));
    packet.Add("Prop", JSONArray(FLabels, true));
    packet.Add("Val", JSONArray(FValues, true));
    packet.Add("Edit", JSONArray(FEdit, true));
    packet.Add("Type", JSONArray(FTypes, true));
    packet.Add("Pick", JSONArray(FPicks, true));
    packet.Add("Help", JSONArray(FHelp, true));
  }

 private:
  const TAdminSession& FSession;
  std::vector<std::string> FKeys, FLabels, FValues, FEdit, FTypes, FPicks, FHelp;
};

}  // namespace q7
