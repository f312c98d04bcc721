#pragma once
// The pick lists and the two long defaults of the tournament settings,
// items joined by "|". Any thread.
#include <string>

#include "settings/PickList.h"

namespace q7 {

inline constexpr const char* kTrnyMultiplyPickList = "Yes|No|Min";
inline constexpr const char* kTrnyAutoChopPickList = "No|Equal|50/50";

// The 33 games a tournament may play: the game table without the Cap Limit
// games and "Mixed Choice", in its order, "Mixed" last.
const std::string& TrnyGamePickList();
// The same without "Mixed": the games a mixed list may hold.
const std::string& TrnyMixablePickList();

// Thirty levels of small blind/big blind/ante; the first six have no ante.
inline constexpr const char* kTrnyDefaultBlinds =
    "10/20/0, 15/30/0, 25/50/0, 50/100/0, 75/150/0, 100/200/0, 100/200/25, 200/400/25, "
    "300/600/50, 400/800/50, 600/1200/75, 800/1600/75, 1000/2000/100, 1500/3000/150, "
    "2000/4000/200, 3000/6000/300, 4000/8000/400, 6000/12000/600, 8000/16000/800, "
    "10000/20000/1000, 15000/30000/1500, 20000/40000/2000, 25000/50000/2500, "
    "35000/70000/3500, 45000/90000/4500, 55000/110000/5500, 70000/140000/7000, "
    "85000/170000/8500, 100000/200000/10000, 125000/250000/12500";

// Entrant ranges from 2-4 to 701-1000 with the percentages of the pool.
inline constexpr const char* kTrnyDefaultPayout =
    "2-4, 100.00|5-7, 65.00, 35.00|8-10, 50.00, 30.00, 20.00|11-20, 45.00, 28.00, 17.00, "
    "10.00|21-40, 36.00, 23.00, 15.00, 11.00, 8.00, 7.00|41-70, 30.00, 20.00, 14.00, 10.00, "
    "8.00, 7.00, 6.00, 5.00|71-100, 29.00, 18.00, 12.50, 10.00, 8.00, 6.50, 5.50, 4.50, 3.50, "
    "2.50|101-200, 28.00, 17.50, 11.50, 8.50, 7.00, 5.50, 4.50, 3.50, 2.50, 1.50, "
    "1.00x10|201-400, 27.00, 16.50, 10.50, 8.00, 6.25, 4.75, 3.75, 2.75, 1.75, 1.25, 0.75x10, "
    "0.50x20|401-700, 26.00, 15.50, 10.00, 7.50, 6.00, 4.50, 3.50, 2.50, 1.50, 1.00, 0.65x10, "
    "0.40x20, 0.25x30|701-1000, 25.00, 15.00, 10.00, 7.25, 5.50, 4.25, 3.25, 2.25, 1.25, "
    "0.75, 0.55x10, 0.40x20, 0.25x30, 0.15x30";

}  // namespace q7
