#pragma once
// TVarType: one value per system setting, numbered in alphabetical order of
// the key (ASCII case ignored), then vtHeader for group captions. The names
// come from the rows of SystemSettings.def; each value is the number of keys
// that sort before its own, worked out when compiling, so the table keeps its
// display order and the enumeration stays alphabetical.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace q7 {

namespace var_type_detail {

inline constexpr std::string_view kKeys[] = {
#define Q7_GROUP(caption, help)
#define Q7_SETTING(key, caption, edit, def, rule, classes, picks, help) #key,
#define Q7_VAR_ONLY(key) #key,
#include "settings/SystemSettings.def"
#undef Q7_GROUP
#undef Q7_SETTING
#undef Q7_VAR_ONLY
};

constexpr char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive (ASCII) ordering of keys.
constexpr bool KeyLess(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    char x = Lower(a[i]), y = Lower(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

constexpr uint16_t AlphaRank(std::string_view key) {
  uint16_t rank = 0;
  for (std::string_view other : kKeys) {
    if (KeyLess(other, key)) ++rank;
  }
  return rank;
}

}  // namespace var_type_detail

enum TVarType : uint16_t {
#define Q7_GROUP(caption, help)
#define Q7_SETTING(key, caption, edit, def, rule, classes, picks, help) \
  vt##key = var_type_detail::AlphaRank(#key),
#define Q7_VAR_ONLY(key) vt##key = var_type_detail::AlphaRank(#key),
#include "settings/SystemSettings.def"
#undef Q7_GROUP
#undef Q7_SETTING
#undef Q7_VAR_ONLY
  vtHeader = std::size(var_type_detail::kKeys),
};

// Values below vtHeader name a key (with or without a setting).
inline constexpr size_t kVarTypeCount = std::size(var_type_detail::kKeys);

// The key of a value below vtHeader ("" for vtHeader and beyond). Any thread.
std::string_view VarTypeKey(TVarType varType);

}  // namespace q7
