// Form posts and query strings from anyone: decoding must stay inside its
// input and always give valid UTF-8; encodings must read back exactly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/TextEscape.h"
#include "core/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace q7;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!IsValidUtf8(URLDecode(text))) std::abort();
  (void)PercentDecode(text);
  const std::string valid = MakeValidUtf8(text);
  if (URLDecode(URLEncode(valid)) != valid) std::abort();
  if (PercentDecode(FileNameEncode(valid)) != valid) std::abort();
  return 0;
}
