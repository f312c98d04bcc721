#pragma once
// Captions that come straight from language strings: player actions and the
// Yes/No words of the information panes. Any thread.
#include <string>
#include <string_view>

#include "core/TextReaders.h"

namespace q7 {

// Language-string key of a player action (1 paAddOn .. 18 paWait, in the
// order of the table engine's action enumeration); empty for 0 and others.
std::string_view ActionCaptionKey(int action);
// The caption in the given language; empty for 0 and unknown actions.
std::string ActionCaption(int action, int language, const TLangReader& langText);

// The language strings GameYes / GameNo.
std::string GameYesNo(bool flag, int language, const TLangReader& langText);

}  // namespace q7
