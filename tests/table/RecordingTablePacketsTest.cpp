/*
 * Checks TRecordingTablePackets, which records each TTablePackets call as one readable text line.
 * Take returns the lines and empties the record, and Of returns the lines of one call name.
 * Session queries are answered from public maps, so unknown players get -1 or a default time.
 */
#include "support/RecordingTablePackets.h"

#include <gtest/gtest.h>

namespace q7::test {
namespace {

TEST(RecordingTablePackets, OneReadableLinePerCall) {
  TRecordingTablePackets packets;
  // Calls go through the base interface, as table code would make them.
  TTablePackets& out = packets;
  const auto table = TTableAddress::Ring("Alpha");
  out.SendDeal(table, std::array{1, 3, 10});
  // Amounts are written in units: 12, and 0.50 for raw 5000.
  const TSeatAmount winners[] = {{3, Amount::FromUnits(12)}, {10, Amount::FromRaw(5000)}};
  out.SendPotAward(table, 1, 2, winners);
  TLangTexts caption{"Dealer", "Croupier", "Croupier", "Croupier", "Croupier", "Croupier"};
  out.SendChat(table, "Red", "", false, caption, TLangTexts{"hi", "hi", "hi", "hi", "hi", "hi"});
  // A player-addressed line reads player@table, and tourney tables use the T: prefix where ring
  // tables use R:.
  out.SendFoldCards("bob", TTableAddress::Tourney("Sunday - Table 2"), true);
  EXPECT_EQ(packets.Take(),
            (std::vector<std::string>{
                "Deal R:Alpha Seats=1,3,10",
                "PotAward R:Alpha Pot=1 Board=2 Seats=3:12,10:0.50",
                "Chat R:Alpha Color=Red Title= Chips=No "
                "Player=Dealer|Croupier|Croupier|Croupier|Croupier|Croupier Text=hi",
                "FoldCards bob@T:Sunday - Table 2 Ghost=Yes",
            }));
  EXPECT_TRUE(packets.Snapshot().empty());
}

TEST(RecordingTablePackets, AnswersSessionQuestionsFromItsMaps) {
  TRecordingTablePackets packets;
  packets.Languages["bob"] = 3;
  EXPECT_EQ(packets.PlayerLanguage("bob"), 3);
  EXPECT_EQ(packets.PlayerLanguage("ann"), -1);
  EXPECT_EQ(packets.PlayerActivity("ann", true), std::chrono::system_clock::time_point());
  // The PlayerActivity query above is itself recorded, as a Ping line.
  EXPECT_EQ(packets.Of("Ping"), std::vector<std::string>{"Ping ann Ping=Yes"});
}

}  // namespace
}  // namespace q7::test
