#pragma once
// An ordered list of names, each with a property of a setting list (the
// stored record's names, the admin grid's columns, the API's fields). The
// properties belong to the settings object that holds the list. Not locked.
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "core/Packet.h"
#include "core/Strings.h"

namespace q7 {

template <class TProp>
class TPropList {
 public:
  struct TEntry {
    std::string_view Name;
    TProp* Prop;
  };

  int Count() const { return static_cast<int>(FItems.size()); }
  const TEntry& operator[](int index) const { return FItems[index]; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  // The property under the name (ASCII case ignored), nullptr when none.
  TProp* Find(std::string_view name) const {
    for (const TEntry& entry : FItems)
      if (SameText(entry.Name, name)) return entry.Prop;
    return nullptr;
  }
  void Add(std::string_view name, TProp* prop) { FItems.push_back({name, prop}); }

 private:
  std::vector<TEntry> FItems;
};

// The stored record of a game: a JSON object with one string member per
// entry of the list, in list order, each value exactly the property's text.
template <class TProp>
std::string PropListRecordText(const TPropList<TProp>& list) {
  std::string json = "{";
  for (const auto& entry : list) {
    if (json.size() > 1) json += ",";
    JSONQuoteTo(json, entry.Name);
    json += ":";
    JSONQuoteTo(json, entry.Prop->Value);
  }
  return json + "}";
}

// Takes the value of every entry whose name occurs in a parsed record
// (JSONObjectParse); the others keep their values and names that are not in
// the list are ignored.
template <class TProp>
void ApplyPropListRecord(const TPropList<TProp>& list, const TPacket& record) {
  for (const auto& entry : list) {
    int line = record.Find(entry.Name);
    if (line >= 0) entry.Prop->Value = std::string(record.ValueAt(line));
  }
}

}  // namespace q7
