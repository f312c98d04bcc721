#pragma once
// The pick lists of the ring settings, items joined by "|". Any thread.
#include <string>

#include "settings/PickList.h"

namespace q7 {

inline constexpr const char* kRingYesNo = kYesNoPickList;
// The chip denominations, written without separators.
inline constexpr const char* kRingChipPickList =
    "0.01|0.05|0.25|1|5|25|100|500|1000|5000|25000|100000|500000|1000000|5000000|25000000|"
    "100000000|500000000|1000000000";

// The 44 game names in their fixed order.
const std::string& RingGamePickList();
// The 42 games a mixed list may hold.
const std::string& RingMixablePickList();

}  // namespace q7
