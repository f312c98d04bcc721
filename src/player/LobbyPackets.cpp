#include "player/LobbyPackets.h"

#include <array>

#include "core/Packet.h"

namespace q7 {
namespace {

constexpr std::array<const char*, 15> kRingFields = {
    "ID",       "Game",     "GameIndex", "Primary", "Seats",   "StartCode", "StakesLo", "StakesHi",
    "Ante",     "BuyinMin", "BuyinMax",  "Players", "Waiting", "Password",  "VisPerm"};

}  // namespace

std::string BuildRingGameLobby(const TGameDirectory* games, int lang,
                               const std::vector<std::string>& names) {
  const bool all = names.empty();
  std::vector<std::string> visit;
  if (games) visit = all ? games->RingGameNames() : names;
  std::array<std::string, kRingFields.size()> items;
  int count = 0;
  for (const std::string& name : visit) {
    const TPacket line = games->RingLobbyLine(name, lang);
    if (line.Empty()) continue;
    for (size_t i = 0; i < kRingFields.size(); ++i) {
      if (count > 0) items[i] += ',';
      // The lobby line's values are JSON already; a missing one would
      // break the array for the browser.
      const int at = line.Find(kRingFields[i]);
      const std::string_view value = at >= 0 ? line.ValueAt(at) : std::string_view();
      items[i] += value.empty() ? std::string_view("\"\"") : value;
    }
    ++count;
  }
  TPacket packet;
  packet.AddQuoted("Command", "RingGameLobby").AddQuoted("Clear", all ? "Yes" : "No");
  packet.Add("Count", count);
  for (size_t i = 0; i < kRingFields.size(); ++i)
    packet.Add(kRingFields[i], "[" + items[i] + "]");
  return JSONObject(packet);
}

}  // namespace q7
