// JSON arrays inside client and admin requests: the array reader must stay
// inside its input and give back exactly what JSONArray wrote.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace q7;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t total = 0;
  for (const std::string& item : JSONArrayParse(text)) total += item.size();
  if (total > size) std::abort();
  // Split the input in two items and read them back.
  const std::vector<std::string> items = {std::string(text.substr(0, size / 2)),
                                          std::string(text.substr(size / 2))};
  if (JSONArrayParse(JSONArray(items, true)) != items) std::abort();
  return 0;
}
