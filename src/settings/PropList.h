#pragma once
// An ordered list of names, each with a property of a setting list (the
// stored record's names, the admin grid's columns, the API's fields). The
// properties belong to the settings object that holds the list. Not locked.
#include <string_view>
#include <vector>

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

}  // namespace q7
