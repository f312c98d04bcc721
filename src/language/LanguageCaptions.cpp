/*
 * Binds the core's text helpers to the installed settings and language strings by passing
 * SettingReader() and a LangText-based reader to the core overloads that take readers.
 * GameCaptions gives "?" in every column for a name that has no caption key, and otherwise all
 * columns from LangTexts.
 */
#include "language/LanguageCaptions.h"

#include "core/AccountText.h"
#include "core/Captions.h"
#include "core/GameNames.h"
#include "core/LanguageUse.h"
#include "language/LanguageStrings.h"
#include "settings/SystemSettings.h"

namespace q7 {

TLangReader LangReader() {
  // The lambda captures nothing and calls LangText on each use, so a reader sees the strings as
  // they are at call time.
  return [](std::string_view key, int language) { return LangText(key, language); };
}

TTextReaders LanguageReaders() {
  return {SettingReader(), LangReader()};
}

std::string GameCaption(std::string_view gameName, int language) {
  return GameCaption(gameName, language, LangReader());
}

TLangTexts GameCaptions(std::string_view gameName) {
  const std::string key = GameCaptionKey(gameName);
  if (key.empty()) {
    TLangTexts unknown;
    unknown.fill("?");
    return unknown;
  }
  return LangTexts(key);
}

std::string ActionCaption(int action, int language) {
  return ActionCaption(action, language, LangReader());
}

std::string GameYesNo(bool flag, int language) {
  return GameYesNo(flag, language, LangReader());
}

int LanguageCount() {
  return LanguageCount(SettingReader());
}

bool LanguageInUse(int language) {
  return LanguageInUse(language, SettingReader());
}

TErrorText ValidateAccountText(std::string_view name, std::string_view password,
                               std::string_view email, int language, bool checkName) {
  return ValidateAccountText(name, password, email, language, checkName, LanguageReaders());
}

}  // namespace q7
