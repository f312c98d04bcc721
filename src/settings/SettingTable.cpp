/*
 * Builds the system settings table at compile time from SystemSettings.def and answers look-ups by
 * TVarType and by key. Group rows carry vtHeader and no key, and Q7_VAR_ONLY entries add no row.
 * Compile-time arrays give each TVarType its key and its row, and key look-ups binary-search the
 * key array.
 */
#include "settings/SettingTable.h"

#include <algorithm>
#include <array>

#include "core/Strings.h"

namespace q7 {
namespace {

constexpr TSettingDef kTable[] = {
#define Q7_GROUP(caption, help) {vtHeader, "", caption, etNone, "", kNoRule, 0, nullptr, help},
#define Q7_SETTING(key, caption, edit, def, rule, classes, picks, help) \
  {vt##key, #key, caption, edit, def, rule, classes, picks, help},
#define Q7_VAR_ONLY(key)
#include "settings/SystemSettings.def"
#undef Q7_GROUP
#undef Q7_SETTING
#undef Q7_VAR_ONLY
};

constexpr bool KeysDistinct() {
  using var_type_detail::KeyLess;
  for (std::string_view a : var_type_detail::kKeys) {
    int same = 0;
    for (std::string_view b : var_type_detail::kKeys) {
      if (!KeyLess(a, b) && !KeyLess(b, a)) ++same;
    }
    // Each key must match only itself under the case-blind order; any other count fails the
    // static_assert below.
    if (same != 1) return false;
  }
  return true;
}
static_assert(KeysDistinct(), "two system settings share a key (case ignored)");

// Keys by TVarType value, hence sorted without regard to case.
constexpr std::array<std::string_view, kVarTypeCount> SortedKeys() {
  std::array<std::string_view, kVarTypeCount> keys{};
  // AlphaRank gives each key its TVarType value, which is its place in the case-blind sorted
  // order.
  for (std::string_view key : var_type_detail::kKeys) keys[var_type_detail::AlphaRank(key)] = key;
  return keys;
}
constexpr auto kSortedKeys = SortedKeys();

// Row index by TVarType value; -1 for values with no setting.
constexpr std::array<int16_t, kVarTypeCount> RowIndex() {
  std::array<int16_t, kVarTypeCount> index{};
  for (auto& i : index) i = -1;
  for (size_t row = 0; row < std::size(kTable); ++row) {
    // Group rows are skipped, so SettingDef never returns a header row.
    if (kTable[row].VarType != vtHeader) index[kTable[row].VarType] = static_cast<int16_t>(row);
  }
  return index;
}
constexpr auto kRowIndex = RowIndex();

}  // namespace

std::string_view VarTypeKey(TVarType varType) {
  return varType < kVarTypeCount ? kSortedKeys[varType] : std::string_view();
}

std::span<const TSettingDef> SettingTable() {
  return kTable;
}

const TSettingDef* SettingDef(TVarType varType) {
  // A value out of range or without a row gives nullptr.
  if (varType >= kVarTypeCount || kRowIndex[varType] < 0) return nullptr;
  return &kTable[kRowIndex[varType]];
}

std::optional<TVarType> VarTypeOfKey(std::string_view key) {
  auto less = [](std::string_view a, std::string_view b) { return var_type_detail::KeyLess(a, b); };
  auto it = std::lower_bound(kSortedKeys.begin(), kSortedKeys.end(), key, less);
  // lower_bound lands on the next key when `key` is absent, and SameText rejects that neighbour.
  if (it == kSortedKeys.end() || !SameText(*it, key)) return std::nullopt;
  return static_cast<TVarType>(it - kSortedKeys.begin());
}

std::string DefaultSettingText(std::string_view key) {
  auto varType = VarTypeOfKey(key);
  const TSettingDef* def = varType ? SettingDef(*varType) : nullptr;
  // An unknown key, or one without a row, gives an empty default.
  return def ? def->Default : "";
}

std::vector<std::string> PickChoices(const TSettingDef& def) {
  if (!def.PickList) return {};
  // kPreFlopPicks splits into 11 choices, "Min" through "Max".
  return SplitText(def.PickList, "|");
}

}  // namespace q7
