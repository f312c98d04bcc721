#pragma once
// Names of hands and lows in the reader's language. The texts are language
// strings looked up by key and language index (0 = the default language);
// this layer keeps the keys and their default texts, and the settings layer
// registers the lookup at start-up. Until then, and for any key the lookup
// leaves empty, the default text serves.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cards/HandValue.h"

namespace q7 {

struct THandTextKey {
  std::string_view Key;
  std::string_view Default;
};
// Every key read here ("Cards..." rank names, "Hand..." texts, "GameNone").
std::span<const THandTextKey> HandTextKeys();

// Text of a key in a language; empty when it has none.
using THandTextLookup = std::function<std::string(std::string_view key, int language)>;
// Start-up (before other threads read texts); an empty function restores the
// defaults. The lookup runs under this file's reader lock: it may take the
// language texts' own locks but must not call back in here.
void SetHandTextLookup(THandTextLookup lookup);

// "a Full House, Kings full of Sevens". withKickers adds the kicker
// characters ("+K97") where the text has them. Any thread.
std::string HandDescription(THandValue value, bool withKickers, bool sixPlus, int language);
// The category only: "a Full House". Any thread.
std::string HandName(THandValue value, bool sixPlus, int language);
// "8542A" for a low or Razz value; the "GameNone" text for kNoLow. Any thread.
std::string LowDescription(THandValue value, int language);

}  // namespace q7
