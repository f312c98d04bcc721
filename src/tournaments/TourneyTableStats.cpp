// The statistics pane of a tournament table after every hand: the
// tournament's clocks, the next blinds and break, the players left and the
// stacks for everybody at the table ("ObserverStats"), and each seated
// player's own hands, pots, stack, rank, rebuys, add-ons, knockouts and
// bounties ("PlayerStats"). The browser's tournament strip reads the next
// break and the rank from them.
#include <algorithm>
#include <cstdio>

#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Packet.h"
#include "table/PacketText.h"
#include "tournaments/TourneyTable.h"

namespace q7 {
namespace {

// "h:mm:ss".
std::string Clock(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

// `part` of `whole` in per cent with one decimal (0 when `whole` is 0).
std::string Percent(int part, int whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

}  // namespace

// Lines "caption|value"; a seat number of 0 gives the observers' lines.
std::vector<std::string> TTourneyTable::StatsLines(int number, int lang) const {
  const std::string player = number > 0 ? SeatAt(number).Player : std::string();
  const TTournament::TStackFigures f = FTourney.StackFigures(player);
  const TTourneyFigures figures = FTourney.Figures();
  std::vector<std::string> lines;
  auto line = [&](std::string_view key, const std::string& value) {
    lines.push_back(FContext.Text(key, lang) + "|" + value);
  };
  line("StatsRunningTime", "+" + Clock(f.RunSeconds));
  line("StatsLevelNum", std::to_string(FLevel));
  line("StatsNextLevel", "-" + Clock(FTourney.LevelSecondsLeft()));
  std::string next =
      std::to_string(FNextBlinds.SmallBlind) + " / " + std::to_string(FNextBlinds.BigBlind);
  if (FNextBlinds.Ante > 0) next += " / " + std::to_string(FNextBlinds.Ante);
  line("StatsNextBlinds", next);
  line("StatsNextBreak",
       figures.NextBreak < 0 ? FContext.Text("GameNone", lang) : "-" + Clock(figures.NextBreak));
  line("StatsRemaining", std::to_string(f.Remaining) + "/" + std::to_string(f.Entrants));
  const TTableSeat* seat = number > 0 ? &SeatAt(number) : nullptr;
  if (seat) {
    line("StatsHandsDealt", std::to_string(seat->Hands));
    if (seat->FlopHands > 0) {
      std::string flops = std::to_string(seat->Flops);
      if (seat->Hands != seat->FlopHands) flops += "/" + std::to_string(seat->FlopHands);
      line("StatsFlopsSeen", flops + " (" + Percent(seat->Flops, seat->FlopHands) + "%)");
    }
    line("StatsPotsWon",
         std::to_string(seat->Wins) + " (" + Percent(seat->Wins, seat->Hands) + "%)");
  }
  line("StatsLargestStack", std::to_string(f.Largest));
  line("StatsAverageStack", std::to_string(f.Average));
  line("StatsSmallestStack", std::to_string(f.Smallest));
  if (!seat) return lines;
  TTourneyPlayer entry;
  for (const TTourneyPlayer& p : FTourney.PlayerList())
    if (p.Player == player) entry = p;
  line("StatsYourStack", std::to_string(seat->Chips.Raw() / Amount::kScale));
  line("StatsYourRank", std::to_string(f.Rank) + "/" + std::to_string(f.Remaining));
  line("StatsRebuys", std::to_string(entry.RebuyCount));
  line("StatsAddOns", std::to_string(entry.AddOnCount));
  line("StatsKnockouts", std::to_string(entry.KOCount));
  line("StatsBounties", AmountToStr(entry.Bounties));
  return lines;
}

void TTourneyTable::SendStats() {
  for (int n = 1; n <= FSeats; ++n) {
    if (SeatAt(n).IsEmpty()) continue;
    const int lang = FPackets.PlayerLanguage(SeatAt(n).Player);
    if (lang < 0) continue;  // nobody to tell
    TPacket p;
    p.AddQuoted("Command", "PlayerStats").AddQuoted("Table", FID).AddQuoted("Type", "T");
    AddPane(p, StatsLines(n, lang));
    FPackets.SendPlayerText(SeatAt(n).Player, p.Join("\r"));
  }
  std::array<std::vector<std::string>, kTableLanguages> lines;
  for (int lang = 0; lang < kTableLanguages; ++lang)
    lines[static_cast<size_t>(lang)] = StatsLines(0, lang);
  FPackets.SendObserverStats(TTableAddress::Tourney(FID), lines);
}

}  // namespace q7
