/*
 * Works out which languages are in use from the Language1 to Language5 settings; language 0 is in
 * use only when no custom language is enabled.
 */
#include "core/LanguageUse.h"

#include "core/TextHelpers.h"

namespace q7 {

namespace {
bool CustomEnabled(int language, const TSettingReader& setting) {
  return TextToBool(setting("Language" + std::to_string(language)), false);
}
}  // namespace

int LanguageCount(const TSettingReader& setting) {
  int count = 0;
  for (int language = 1; language < kLanguageCount; ++language)
    if (CustomEnabled(language, setting)) ++count;
  return count;
}

bool LanguageInUse(int language, const TSettingReader& setting) {
  if (language == 0) return LanguageCount(setting) == 0;
  // Numbers outside 0 to 5 are never in use.
  if (language < 1 || language >= kLanguageCount) return false;
  return CustomEnabled(language, setting);
}

}  // namespace q7
