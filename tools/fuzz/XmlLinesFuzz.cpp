// Language files are imported from wherever the administrator points: the
// reader must stay inside its input, never recurse, and read back exports.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/TextEscape.h"
#include "core/XmlLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace q7;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)XMLTextToLines(text);
  const auto lines = XMLTextToLines("<R>\r\n  <K>" + XMLEscape(text) + "</K>\r\n</R>\r\n");
  if (lines.size() != 1 || lines[0] != "<R><K>=" + std::string(text)) std::abort();
  return 0;
}
