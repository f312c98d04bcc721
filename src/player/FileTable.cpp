/*
 * A name-keyed map of shared in-memory files, ordered and looked up case-insensitively for ASCII
 * letters. CrcSum adds up the CRCs of the listed names that the table holds.
 */
#include "player/FileTable.h"

#include <algorithm>
#include <utility>

#include "core/Strings.h"

namespace q7 {

// Letters are compared after LowerAscii, so "Logo" and "logo" are the same key.
bool TFileTable::TLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

// A null file is ignored. A file whose name matches an existing entry, ignoring ASCII case,
// replaces it.
void TFileTable::Add(TMemFilePtr file) {
  if (!file) return;
  std::string name = file->Name();
  FFiles.insert_or_assign(std::move(name), std::move(file));
}

TMemFilePtr TFileTable::Find(std::string_view name) const {
  auto it = FFiles.find(name);
  return it == FFiles.end() ? nullptr : it->second;
}

std::vector<std::string> TFileTable::Names() const {
  std::vector<std::string> names;
  names.reserve(FFiles.size());
  for (const auto& entry : FFiles) names.push_back(entry.first);
  return names;
}

// Unsigned addition wraps modulo 2^32. Names the table lacks add nothing, and the order of `names`
// does not change the sum.
uint32_t CrcSum(const TFileTable& table, const std::vector<std::string>& names) {
  uint32_t sum = 0;
  for (const std::string& name : names) {
    if (TMemFilePtr file = table.Find(name)) sum += file->Crc();
  }
  return sum;
}

}  // namespace q7
