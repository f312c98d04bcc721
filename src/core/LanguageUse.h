#pragma once
// Which of the six languages are in use: the custom languages 1 to 5 when
// their settings Language1 .. Language5 are Yes, and the default language 0
// only when none of them is. Any thread.
#include "core/TextReaders.h"

namespace q7 {

inline constexpr int kLanguageCount = 6;

// Number of custom languages enabled (0 to 5).
int LanguageCount(const TSettingReader& setting);
bool LanguageInUse(int language, const TSettingReader& setting);

}  // namespace q7
