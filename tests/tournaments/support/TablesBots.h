#pragma once
// Bots for a tournament played on many real tables from the test thread:
// every offer of buttons is answered at once on the queue of the table it
// came from, in the player's style (BotClick.h), and the button of each
// hand is checked against the players who sat at its table before the pass.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/RecordingTablePackets.h"
#include "tournaments/TourneyTable.h"
#include "tournaments/support/BotClick.h"

namespace q7::test {

class TTablesBots : public TRecordingTablePackets {
 public:
  std::map<std::string, TTourneyTable*> Tables;  // by table ID
  std::map<std::string, std::string> Style;
  // Who sat at each table before its pass, and whether the button of the
  // hand it played went to one of them.
  std::map<std::string, std::vector<std::string>> Before;
  std::map<std::string, bool> ButtonSettled;

  void SendDealer(const TTableAddress& t, int dealer) override {
    const TTourneyTable* table = Tables[t.Table];
    const std::vector<std::string>& before = Before[t.Table];
    ButtonSettled[t.Table] = std::any_of(before.begin(), before.end(), [&](const std::string& name) {
      return table->SeatOf(name) == dealer;
    });
  }
  void SendButtons(std::string_view player, const TTableAddress& t,
                   const TButtonsOffer& offer) override {
    const auto table = Tables.find(t.Table);
    if (table == Tables.end()) return;
    table->second->QueueAdd(BotClick(player, offer, Style[std::string(player)]));
  }
};

}  // namespace q7::test
