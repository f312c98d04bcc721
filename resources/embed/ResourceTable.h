// The generated table behind Resources.h (written by Embed.cmake); only
// Resources.cpp and the generated file include this.
#pragma once

#include <cstddef>
#include <string_view>

namespace q7::embed {

struct TResourceEntry {
  std::string_view Name;
  const unsigned char* Begin;
  const unsigned char* End;
};

// Sorted by the upper-cased name (ASCII), no two names equal ignoring case.
extern const TResourceEntry kResourceEntries[];
extern const std::string_view kResourceNames[];
extern const std::size_t kResourceCount;

}  // namespace q7::embed
