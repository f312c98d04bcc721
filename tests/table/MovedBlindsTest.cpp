/*
 * Checks AssignMovedBlinds, which picks the button and both blinds for a table where some seats
 * are newly seated. Picture turns a string into seats, and each table row gives the seats, the old
 * button and the expected button, blinds, waiting seats and marks left afterwards. Every row also
 * checks that the button never sits on a marked seat, that no marked seat plays, and that both
 * blind seats owe their blind. A second test checks that a table with fewer than two players
 * cancels the hand.
 */
#include "table/MovedBlinds.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

// Seats from a picture, one letter a seat: '.' empty, 'p' a player who has
// played here, 'm' a player newly seated here (moved in or a late entrant).
std::vector<TBlindSeat> Picture(const char* picture) {
  std::vector<TBlindSeat> seats;
  // One seat per character until the terminating null. Every seat gets the same 100-unit stack, so
  // stacks play no part in any choice.
  for (const char* c = picture; *c; ++c) {
    TBlindSeat s;
    s.Occupied = *c != '.';
    s.Moved = *c == 'm';
    s.Stack = Amount::FromUnits(100);
    seats.push_back(s);
  }
  return seats;
}

// OldButton is -1 when there was no earlier hand. PlaysAfter lists the seats the plan leaves
// waiting, and MarksAfter holds one character per seat.
struct TMovedCase {
  const char* Name;
  const char* Seats;
  int OldButton;
  int Button, SmallBlind, BigBlind;
  std::vector<int> PlaysAfter;
  const char* MarksAfter;  // 'm' where a seat is still marked
};

TEST(MovedBlindsTest, TheButtonPassesNewlySeatedPlayersFirst) {
  const TMovedCase cases[] = {
      {"no moved players", "pppp", 0, 1, 2, 3, {}, "...."},
      {"the button skips a moved player", "pmpp", 0, 2, 3, 0, {}, "...."},
      {"the button passes over a moved player", "ppmpp", 1, 3, 4, 0, {}, "....."},
      {"moved behind the new button: plays after it", "pppmp", 1, 2, 4, 0, {3}, "...m."},
      {"two moved in behind the button", "ppmmp", 0, 1, 4, 0, {2, 3}, "..mm."},
      {"moved after the small blind plays at once", "pppm", 0, 1, 2, 3, {}, "...."},
      {"the first hand of a table of new players", "mmm", -1, 0, 1, 2, {}, "..."},
      {"all but the old button moved: the button stays", "pmm", 0, 0, 1, 2, {}, "..."},
      {"heads-up with a moved player: the button posts the small blind", "pm", 0, 0, 0, 1, {},
       ".."},
      {"one settled player besides the moved ones",
       "pmmp", 0, 3, 0, 1, {}, "...."},
      {"only the moved player is between: the button posts the small blind", "pmp", 2, 0, 0, 2,
       {1}, ".m."},
  };
  // Example "pppmp" with old button 1: the button moves to 2 and the small blind skips marked seat
  // 3 for 4. The big blind wraps to 0, and seat 3 keeps its mark and is listed in PlaysAfter.
  for (const TMovedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TBlindPlan plan = AssignMovedBlinds(Picture(c.Seats), c.OldButton);
    // ASSERT_FALSE returns from the whole test, not just this row, so the seat indexing below
    // never runs on a cancelled plan.
    ASSERT_FALSE(plan.Cancelled);
    EXPECT_EQ(plan.Button, c.Button);
    EXPECT_EQ(plan.SmallBlind, c.SmallBlind);
    EXPECT_EQ(plan.BigBlind, c.BigBlind);
    EXPECT_EQ(plan.PlaysAfter, c.PlaysAfter);
    std::string marks;
    // The Moved flags left in the plan become one character per seat, in the same alphabet as the
    // picture.
    for (const TBlindSeat& s : plan.Seats) marks += s.Moved ? 'm' : '.';
    EXPECT_EQ(marks, c.MarksAfter);
    // The button never stops on a marked seat, and nobody marked plays.
    EXPECT_FALSE(plan.Seats[static_cast<size_t>(plan.Button)].Moved);
    for (const TBlindSeat& s : plan.Seats) EXPECT_FALSE(s.Playing && s.Moved);
    EXPECT_TRUE(plan.Seats[static_cast<size_t>(plan.SmallBlind)].OweSB);
    EXPECT_TRUE(plan.Seats[static_cast<size_t>(plan.BigBlind)].OweBB);
  }
}

// One occupied seat, and then none at all with no earlier button: both cancel.
TEST(MovedBlindsTest, FewerThanTwoPlayersCancel) {
  EXPECT_TRUE(AssignMovedBlinds(Picture("..p."), 0).Cancelled);
  EXPECT_TRUE(AssignMovedBlinds(Picture("...."), -1).Cancelled);
}

}  // namespace
}  // namespace q7
