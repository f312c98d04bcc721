/*
 * Checks that Reset returns a seat to empty, clearing its status, player, chips, cards, pot chips,
 * summary actions and amount, while its two arguments become the seat's TimeBank and DisTimeBank.
 */
#include "table/TableSeat.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(TableSeatTest, ResetClearsEverythingButTheClocks) {
  TTableSeat seat;
  seat.Status = ssPlaying;
  seat.Player = "Ann";
  seat.Chips = Amount::FromUnits(500);
  seat.Cards[3] = 17;
  seat.PotChips[1][8] = Amount::FromUnits(5);
  seat.Summary.Action[5] = "Folded";
  seat.Amount = Amount::FromUnits(40);
  seat.Reset(60, 15);
  EXPECT_TRUE(seat.IsEmpty());
  EXPECT_EQ(seat.Player, "");
  EXPECT_TRUE(seat.Chips.IsZero());
  EXPECT_FALSE(seat.HoldsCards());
  EXPECT_TRUE(seat.PotChips[1][8].IsZero());
  EXPECT_EQ(seat.Summary.Action[5], "");
  EXPECT_TRUE(seat.Amount.IsZero());
  EXPECT_EQ(seat.TimeBank, 60);
  EXPECT_EQ(seat.DisTimeBank, 15);
}

}  // namespace
}  // namespace q7
