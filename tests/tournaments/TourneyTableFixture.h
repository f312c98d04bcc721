#pragma once
// A tournament table under test: the tournament fixture, with bots that
// answer every offer of buttons at once on the table's queue as a browser
// would (each player's style: "shove", "call" or "absent"; his answer to a
// chop proposal; his answer to a rebuy offer), and helpers to play hands.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/RecordingTablePackets.h"
#include "tournaments/support/BotClick.h"
#include "tournaments/TournamentFixture.h"
#include "tournaments/TourneyTable.h"

namespace q7::test {

// Some line of `lines` holds `text`.
inline bool Has(const std::vector<std::string>& lines, std::string_view text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Plays for the players it is told to: every offer of buttons is answered
// at once with a command on the table's queue, as a browser would
// (BotClick.h), and a rebuy offer with the player's RebuyAnswer.
class TBotPackets : public TRecordingTablePackets {
 public:
  TTourneyTable* Table = nullptr;
  std::map<std::string, std::string> Style;  // player -> "shove", "call" or "absent"
  int Offers = 0;
  std::map<std::string, std::string> ChopAnswer;  // player -> "Accept", "Decline" or "" (silence)
  // player -> "Rebuy", "Double Rebuy", "Leave" or "" (silence; the default)
  std::map<std::string, std::string> RebuyAnswer;

  void SendPlayerText(std::string_view player, std::string_view lines) override {
    TRecordingTablePackets::SendPlayerText(player, lines);
    const auto answer = ChopAnswer.find(std::string(player));
    if (!Table || answer == ChopAnswer.end() || answer->second.empty()) return;
    if (lines.find("ICMChopCalc") == std::string_view::npos ||
        lines.find("Show=\"Yes\"") == std::string_view::npos)
      return;
    Table->QueueAdd("Command=ICMChopSelect|Player=" + std::string(player) +
                    "|Select=" + answer->second);
  }

  void SendButtons(std::string_view player, const TTableAddress& t,
                   const TButtonsOffer& offer) override {
    TRecordingTablePackets::SendButtons(player, t, offer);
    ++Offers;
    const std::string style =
        Style.count(std::string(player)) ? Style[std::string(player)] : "call";
    if (!Table || style == "absent") return;
    if (offer.Buttons[0] != "Leave") return (void)Table->QueueAdd(BotClick(player, offer, style));
    const auto answer = RebuyAnswer.find(std::string(player));
    if (answer == RebuyAnswer.end() || answer->second.empty()) return;  // silence
    Table->QueueAdd("Command=ButtonClick|Player=" + std::string(player) +
                    "|Button=" + answer->second + "|Amount=0");
  }
};

class TourneyTableTest : public TournamentFixture {
 protected:
  // The same cards in every test, whatever ran before.
  void SetUp() override {
    TournamentFixture::SetUp();
    SeedGeneratorWithKey(std::array<uint8_t, 32>{});
  }
  // The table goes before the tournament it plays for.
  void TearDown() override {
    FTable.reset();
    TournamentFixture::TearDown();
  }
  std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("player" + std::to_string(i));
    return names;
  }
  int64_t ChipsInPlay() const {
    int64_t total = 0;
    for (const TTourneyPlayer& p : FTourney->PlayerList()) total += p.Chips;
    return total;
  }
  // Plays hands until the run is over (or `maxHands`), checking after every
  // hand that the chips in play are the starting chips of all entrants.
  int PlayToEnd(TTourneyTable& table, int64_t chips, int maxHands = 2000) {
    int hands = 0;
    while (FTourney->Status() == tsPlaying && hands < maxHands) {
      const THandOutcome outcome = table.PlayOneHand();
      if (outcome == hoPlayed) {
        ++hands;
        if (FTourney->PlayersRemaining() > 0) {
          EXPECT_EQ(ChipsInPlay(), chips) << "hand " << hands;
        }
      }
      FTourney->ServiceQueue();
      FTourney->PlayPass();
      if (outcome == hoNoHand && FTourney->Status() == tsPlaying) ADD_FAILURE() << "no hand dealt";
      if (outcome != hoPlayed && FTourney->Status() == tsPlaying) break;
    }
    return hands;
  }

  // The tournament's table 1 with the bots playing at it.
  TTourneyTable& MakeTable(TTournament& t) {
    FTable = std::make_unique<TTourneyTable>(FContext, t, 1, FBots, &FTimer);
    FBots.Table = FTable.get();
    return *FTable;
  }
  // player1 covers both others; all three go all in on the first hand,
  // which player1 wins (the fixed generator key) and busts both.
  TTournament& BustTwo(TTournamentConfig c) {
    TTournament& t = Started(std::move(c), Names(3));
    TTournamentTestAccess::SetLastChips(t, "player1", 3500);
    TTournamentTestAccess::SetLastChips(t, "player2", 400);
    TTournamentTestAccess::SetLastChips(t, "player3", 600);
    MakeTable(t);
    FBots.Style = {{"player1", "shove"}, {"player2", "shove"}, {"player3", "shove"}};
    return t;
  }
  // The player's stack as the tournament knows it, -1 when he is out.
  int64_t Chips(const std::string& player) const {
    for (const TTourneyPlayer& p : FTourney->PlayerList())
      if (p.Player == player) return p.Chips;
    return -1;
  }

  TBotPackets FBots;
  std::unique_ptr<TTourneyTable> FTable;
};

}  // namespace q7::test
