#pragma once
// A table of in-memory files by name (letter case ignored), filled once and
// then only read, so lookups need no lock. The owner swaps whole tables
// (ClientMedia.h).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "player/MemFile.h"

namespace q7 {

class TFileTable {
 public:
  // Enters `file` under its name; a second file of the same name (any case)
  // replaces the first. Null is ignored. Filling thread only.
  void Add(TMemFilePtr file);

  // The file of that name, letter case ignored; null when there is none.
  // Any thread once filled.
  TMemFilePtr Find(std::string_view name) const;
  size_t Count() const { return FFiles.size(); }
  // Names in order, letter case ignored.
  std::vector<std::string> Names() const;

 private:
  struct TLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::map<std::string, TMemFilePtr, TLess> FFiles;
};

// The wrapping 32-bit sum of the CRCs of the named files (missing names add
// nothing): the checksums the client compares to know its cache is current.
uint32_t CrcSum(const TFileTable& table, const std::vector<std::string>& names);

}  // namespace q7
