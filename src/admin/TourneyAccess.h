#pragma once
// What the console's tournament commands share: the look-up of a
// tournament the administrator may change, and a refusal of the tournament
// operations worded for the console.
#include <string>
#include <vector>

namespace q7 {

struct TAdminCall;
struct TOpsContext;
class TTournament;

// The operations with their live tournaments; null when there are none.
const TOpsContext* TourneyOpsOf(const TAdminCall& call);
// The tournament if it exists and the administrator may change it; else
// null and the refusal line added to `lines`.
TTournament* WritableTourney(const TAdminCall& call, const TOpsContext& ops, const std::string& name,
                             std::vector<std::string>& lines);
// An operation's refusal as the console words it for one tournament
// ("Tournament is online: Daily", "Tournament Daily is already offline").
std::string TourneyRefusal(const std::string& text, const std::string& name);

}  // namespace q7
