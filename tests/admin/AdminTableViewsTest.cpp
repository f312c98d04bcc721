/*
 * Checks the static builders that turn a ring table's key=value player text and a tournament's
 * name=value waiting text into packets holding a count and parallel JSON arrays.
 */
#include <gtest/gtest.h>

#include "admin/AdminSessions.h"
#include "core/Json.h"

namespace q7 {
namespace {

TEST(AdminTableViewsTest, PlayerTextsBecomeArrays) {
  const struct {
    std::string Text;
    std::string Count, Players, Chips, Nets;
  } cases[] = {
      {"Count=2\nPlayer1=ann\nChips1=100\nNet1=-5\nPlayer2=bo\"b\nChips2=2.5\nNet2=0", "2",
       R"(["ann","bo\"b"])", "[100,2.5]", "[-5,0]"},
      {"Player1=ann", "0", "[]", "[]", "[]"},           // no Count
      {"Count=x\nPlayer1=ann", "0", "[]", "[]", "[]"},  // not a number
      {"Count=1\nPlayer1=ann\nChips1=1e5]", "1", R"(["ann"])", "[0]", "[0]"},
  };
  for (const auto& c : cases) {
    // The count follows "Count": if it is missing or not a number, the count is 0 and every array
    // is empty. A chips value that does not parse, and a missing net, both become 0.
    const TPacket packet = TAdminSessions::RingPlayingPacket("T 1", c.Text);
    // Value returns raw JSON, so the command text includes its quotes.
    EXPECT_EQ(packet.Value("Command"), "\"RingGamesPlaying\"");
    EXPECT_EQ(packet.Value("Count"), c.Count) << c.Text;
    EXPECT_EQ(packet.Value("Players"), c.Players) << c.Text;
    EXPECT_EQ(packet.Value("Chips"), c.Chips) << c.Text;
    EXPECT_EQ(packet.Value("Nets"), c.Nets) << c.Text;
  }
  // The names are the parts before '=' on each line, and the trailing newline adds no entry.
  const TPacket waiting = TAdminSessions::TrnyWaitingPacket("Sunday", "ann=1\nbob=2\n");
  EXPECT_EQ(waiting.Value("Count"), "2");
  EXPECT_EQ(waiting.Value("Players"), R"(["ann","bob"])");
}

}  // namespace
}  // namespace q7
