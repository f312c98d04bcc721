#pragma once
// Helpers for tests of setting lists (ring games, tournaments): changes to
// apply by stored name, case tables of expected messages, and the names of
// a list. Header only.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/PropRecord.h"

namespace q7::test {

// Stored name and the value to give it.
using TChanges = std::vector<std::pair<std::string, std::string>>;

// One validation case: what it shows, the changes, the message ("" when
// the settings are valid).
struct TValidationCase {
  const char* Why;
  TChanges Changes;
  const char* Message;
};

inline TChanges With(TChanges base, const TChanges& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

inline std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// Gives `name` to the game and the changed values to the named settings.
template <class TSettings>
void ApplyChanges(TSettings& settings, const std::string& name, const TChanges& changes) {
  settings.GameID.Value = name;
  for (const auto& [stored, value] : changes) {
    auto* prop = settings.PropertyList.Find(stored);
    ASSERT_NE(prop, nullptr) << stored;
    prop->Value = value;
  }
}

// The names of a property list, in order.
template <class TList>
std::vector<std::string> Names(const TList& list) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.emplace_back(entry.Name);
  return names;
}

// One property as it must be when fresh.
struct TFreshProp {
  const TPropRecord* Prop;
  TPropType Type;
  const char* Key;
  const char* Label;
  const char* Default;
};

inline void ExpectFresh(const std::vector<TFreshProp>& rows) {
  for (const TFreshProp& row : rows) {
    SCOPED_TRACE(row.Key);
    EXPECT_EQ(row.Prop->PropType, row.Type);
    EXPECT_EQ(row.Prop->AdminKey, row.Key);
    EXPECT_EQ(row.Prop->PropLabel, row.Label);
    EXPECT_EQ(row.Prop->Default, row.Default);
    EXPECT_EQ(row.Prop->Value, row.Default);
  }
}

}  // namespace q7::test
