#pragma once
// What the console's tournament commands share: the look-up of a
// tournament the administrator may change, a refusal of the tournament
// operations worded for the console, registering a list of players, and the
// registration files of TournamentsAction.
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

struct TAdminCall;
struct TOpsContext;
class TTournament;

// The operations with their live tournaments; null when there are none.
const TOpsContext* TourneyOpsOf(const TAdminCall& call);
// The operations while the game server runs and tournaments exist; else
// null after `refusal` was sent.
const TOpsContext* RunningTourneyOps(const TAdminCall& call, std::string_view refusal);
// The tournament if it exists and the administrator may change it; else
// null and the refusal line added to `lines`.
TTournament* WritableTourney(const TAdminCall& call, const TOpsContext& ops, const std::string& name,
                             std::vector<std::string>& lines);
// An operation's refusal as the console words it for one tournament
// ("Tournament is online: Daily", "Tournament Daily is already offline").
std::string TourneyRefusal(const std::string& text, const std::string& name);

// Registers the players with `tournament` as TournamentsRegister does
// (buy-ins charged); the number registered, one line per refusal added to
// `lines` (a closed registration ends the list).
int RegisterPlayers(const TOpsContext& ops, const std::string& tournament,
                    const std::vector<std::string>& players, std::vector<std::string>& lines);

// SaveRegs and LoadRegs of TournamentsAction (TourneyRegFiles.cpp): the
// waiting lists of the `Tables` to the `File`, or the registrations of a
// file registered again.
void SaveRegistrations(TAdminCall& call, const TOpsContext& ops);
void LoadRegistrations(TAdminCall& call, const TOpsContext& ops);

}  // namespace q7
