/*
 * Reads the log's settings through a reader the caller supplies, and falls back to a built-in
 * default table when the reader is missing, throws, or gives text that is not a valid value.
 * Booleans accept Yes or No in any letter case, with blanks and tabs around them. Integers accept
 * whole numbers of zero and up, clamped to the 32-bit maximum.
 */
#include "core/LogSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace q7 {
namespace {

// Defaults as the system settings store them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kDefaults{{
    {"LogMaxItems", "10000"},
    {"LogSave", "Yes"},
    {"LogErrorDupes", "60"},
    {"LogDays", "0"},
    {"LobbyChatDays", "0"},
    {"CallbackFileDays", "0"},
    {"LogAccount", "Yes"},
    {"LogAdmin", "Yes"},
    {"LogAPI", "Yes"},
    {"LogConnect", "Yes"},
    {"LogFile", "No"},
    {"LogListing", "Yes"},
    {"LogLogin", "Yes"},
    {"LogLogout", "Yes"},
    {"LogHouse", "Yes"},
    {"LogResource", "No"},
    {"LogSystem", "Yes"},
    {"LogTable", "Yes"},
}};

// Only ASCII letters are folded; every other byte must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// An empty reader is skipped rather than called, so the default table answers.
std::string Read(const TSettingReader& reader, std::string_view key) {
  if (reader) {
    try {
      return reader(key);
    } catch (...) {
      // A broken settings store must not stop logging: use the default.
    }
  }
  return DefaultLogSetting(key);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Accepts only a whole decimal of zero or more after trimming. For example, " 12 " gives 12, while
// "12x", "", "+5" and "-5" are rejected. "3000000000" fits in int64 and is clamped by the min
// below, and text past the int64 range takes the out-of-range branch; both give 2147483647.
bool ParseWhole(std::string_view text, int32_t& out) {
  text = Trim(text);
  if (text.empty()) return false;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (end != text.data() + text.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    if (text.front() == '-') return false;
    v = std::numeric_limits<int32_t>::max();
  } else if (ec != std::errc() || v < 0) {
    return false;
  }
  out = static_cast<int32_t>(std::min<int64_t>(v, std::numeric_limits<int32_t>::max()));
  return true;
}

}  // namespace

std::string DefaultLogSetting(std::string_view key) {
  for (const auto& [name, value] : kDefaults) {
    if (name == key) return std::string(value);
  }
  return {};
}

bool LogSettingBool(const TSettingReader& reader, std::string_view key) {
  try {
    std::string text = Read(reader, key);
    std::string_view t = Trim(text);
    if (EqualsNoCase(t, "Yes")) return true;
    if (EqualsNoCase(t, "No")) return false;
    // Text that is neither Yes nor No falls back to the default. A key with no default gives ""
    // and therefore false.
    return EqualsNoCase(DefaultLogSetting(key), "Yes");
  } catch (...) {
    return false;
  }
}

int32_t LogSettingInt(const TSettingReader& reader, std::string_view key) {
  try {
    int32_t v = 0;
    if (ParseWhole(Read(reader, key), v)) return v;
    // The default is parsed the same way; a key with no default fails both parses and gives 0.
    if (ParseWhole(DefaultLogSetting(key), v)) return v;
  } catch (...) {
  }
  return 0;
}

}  // namespace q7
