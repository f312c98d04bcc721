// ICU stays in this file: nothing else of the build sees its headers.
#include "accounts/NameFold.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "core/Utf8.h"

namespace q7 {

std::string FoldAccountName(std::string_view name) {
  if (!IsValidUtf8(name)) return std::string(name);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status) || !fold) return std::string(name);
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  const icu::UnicodeString folded = fold->normalize(text, status);
  if (U_FAILURE(status)) return std::string(name);
  std::string out;
  folded.toUTF8String(out);
  return out;
}

}  // namespace q7
