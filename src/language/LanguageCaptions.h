#pragma once
// The core's text helpers wired to the real system settings and language
// strings: what every layer above the settings calls. The core versions take
// their readers as arguments; these pass the installed settings (Settings())
// and strings (LanguageStrings()). Any thread.
#include <string>
#include <string_view>

#include "core/ErrorText.h"
#include "core/TextReaders.h"
#include "language/LangVar.h"

namespace q7 {

// Readers over the installed settings and strings, for helpers that take them.
TLangReader LangReader();
TTextReaders LanguageReaders();

// The short caption of a game ("NL Hold'em") in a language; "?" for a name
// that is not a game.
std::string GameCaption(std::string_view gameName, int language);
// The same in every language at once.
TLangTexts GameCaptions(std::string_view gameName);
// The caption of a player action (1 paAddOn .. 18 paWait); empty for others.
std::string ActionCaption(int action, int language);
// GameYes / GameNo.
std::string GameYesNo(bool flag, int language);

// Custom languages enabled by Language1 .. Language5 (0 to 5).
int LanguageCount();
// Language 1..5 when its setting is on; 0 only when none is.
bool LanguageInUse(int language);

// The account text checks of core/AccountText.h with the real settings
// (PlayerNameMin, AllowUnicodeNames, Language1..5) and texts.
TErrorText ValidateAccountText(std::string_view name, std::string_view password,
                               std::string_view email, int language, bool checkName);

}  // namespace q7
