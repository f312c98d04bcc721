/*
 * Looks up compiled-in resources by binary search over the generated entry table, which is sorted
 * by upper-cased ASCII name. CompareNoCase reproduces that order, so std::lower_bound in FindEntry
 * finds the one candidate. FindResource and HasResource both go through FindEntry, and
 * ResourceNames returns the generated name array unchanged.
 */
#include "embed/Resources.h"

#include <algorithm>

#include "embed/ResourceTable.h"

namespace q7 {

namespace {

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Orders like the generator's sort of upper-cased names (byte order).
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // A name that is a prefix of another sorts first, so "Seat" comes before "SeatOgg".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

const embed::TResourceEntry* FindEntry(std::string_view name) {
  const auto* first = embed::kResourceEntries;
  const auto* last = first + embed::kResourceCount;
  const auto* it = std::lower_bound(first, last, name, [](const auto& entry, std::string_view n) {
    return CompareNoCase(entry.Name, n) < 0;
  });
  // lower_bound only gives the first entry not below name, so equality ignoring case is still
  // checked; otherwise "Sea" would match "Seat".
  return it != last && CompareNoCase(it->Name, name) == 0 ? it : nullptr;
}

}  // namespace

std::span<const std::uint8_t> FindResource(std::string_view name) {
  const auto* entry = FindEntry(name);
  if (!entry) return {};
  return {entry->Begin, static_cast<std::size_t>(entry->End - entry->Begin)};
}

bool HasResource(std::string_view name) {
  return FindEntry(name) != nullptr;
}

std::span<const std::string_view> ResourceNames() {
  return {embed::kResourceNames, embed::kResourceCount};
}

}  // namespace q7
