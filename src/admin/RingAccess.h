#pragma once
// What the console's ring game commands share: the ring game operations
// (null while the game server is stopped: the tables exist only then), the
// look-up of a table the administrator may change, and a refusal of the
// operations worded for the console.
#include <string>
#include <vector>

namespace q7 {

struct TAdminCall;
struct TOpsContext;
class TRingGame;

// The operations with their live tables; null when there are none.
const TOpsContext* RingOpsOf(const TAdminCall& call);
// The table if it exists and the administrator may change it; else null
// and the refusal line added to `lines`.
TRingGame* WritableRing(const TAdminCall& call, const std::string& table,
                        std::vector<std::string>& lines);
// An operation's refusal as the console words it for one table
// ("Ring game is online: Oak", "Ring game Oak is already offline").
std::string RingRefusal(const std::string& text, const std::string& table);

}  // namespace q7
