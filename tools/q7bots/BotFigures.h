#pragma once
// What a run of bots counts: one object per runner thread, merged at the
// end (Merge), so that counting takes no lock.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace q7::bots {

struct TBotFigures {
  int64_t Logins = 0;
  int64_t AccountsCreated = 0;
  int64_t Seatings = 0;  // buy-ins sent
  int64_t Leaves = 0;
  int64_t Reconnects = 0;
  int64_t Actions = 0;  // betting buttons clicked
  int64_t HandsDealt = 0;  // hands dealt to a bot (one per bot and hand)
  int64_t Registrations = 0;  // tournament registrations sent
  int64_t TableMoves = 0;     // tournament tables a bot was moved to
  std::unordered_set<std::string> Hands;  // distinct hand numbers seen
  std::unordered_set<std::string> Tables;  // tables bought into
  // Milliseconds from a betting click to the "ActionChips" showing it,
  // for the clicks made from MeasureFromUs on (the steady clock's
  // microseconds): the warm-up, when thousands of bots create their
  // accounts, is kept out of the figures.
  std::vector<double> ClickToPacketMs;
  int64_t MeasureFromUs = 0;
  // Texts of the dialogs the server sent (a refusal, a warning), counted.
  std::map<std::string, int64_t> Messages;

  void Merge(const TBotFigures& other);
};

}  // namespace q7::bots
