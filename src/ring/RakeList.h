#pragma once
// Text form of a rake setting (rake percent, rake cap): the amounts for 2,
// 3, ..., 10 players dealt in, written with AmountToStr and joined by ","
// without blanks, up to the last one that differs from the one before it
// ("5,4,3" is 5 for two players, 4 for three and 3 for four to ten; nine
// equal amounts are written once). Pure; any thread.
#include <string>
#include <string_view>

#include "ring/RingGameConfig.h"

namespace q7 {

std::string RakeListToText(const TRakeList& rake);

// Splits at ","; the last item (or "0" when the text is blank) fills the list
// up to nine, items past nine are ignored, each item is trimmed and read with
// StrToAmount. An item that does not read gives -1, which validation refuses.
TRakeList TextToRakeList(std::string_view text);

}  // namespace q7
