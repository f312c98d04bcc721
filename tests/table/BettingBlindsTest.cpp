#include "table/BettingBlinds.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

// Seats from a picture, one letter a seat: '.' empty, 'p' playing, 'n' playing
// but new at the table, 's' sitting out, 'w' waiting for the big blind, 'o'
// wanting to sit out before the next blind, 'b' owing both blinds, 'g' owing
// the big blind, 't' ticked "straddle". Stacks are 100.
std::vector<TBlindSeat> Picture(const char* picture) {
  std::vector<TBlindSeat> seats;
  for (const char* c = picture; *c; ++c) {
    TBlindSeat s;
    s.Occupied = *c != '.';
    s.Playing = s.Occupied && *c != 's';
    s.HasPlayed = *c != 'n';
    s.WaitForBigBlind = *c == 'w';
    s.SitoutNextBlind = *c == 'o';
    s.OweSB = *c == 'b';
    s.OweBB = *c == 'b' || *c == 'g';
    s.Straddle = *c == 't';
    s.Stack = A(100);
    seats.push_back(s);
  }
  return seats;
}

struct TBlindCase {
  const char* Name;
  const char* Seats;
  int OldButton;
  bool Hold;
  int Button, SmallBlind, BigBlind, Straddle;
  std::vector<int> Skipped, SatOut, Offered;
};

TEST(BettingBlindsTest, ButtonAndBlindsTable) {
  const TBlindCase cases[] = {
      {"four players", "pppp", 0, false, 1, 2, 3, -1, {}, {}, {}},
      {"the button wraps and skips empty seats", "p.p.p", 4, false, 0, 2, 4, -1, {}, {}, {}},
      {"heads-up: the button is the small blind", "p..p", 0, false, 3, 3, 0, -1, {}, {}, {}},
      {"a held button starts one seat earlier", "pppp", 2, true, 2, 3, 0, -1, {}, {}, {}},
      {"a new player does not take the button", "pnpp", 0, false, 2, 3, 0, -1, {}, {}, {}},
      {"a player waiting for the big blind gets it", "pppwp", 0, false, 1, 2, 3, -1, {}, {}, {}},
      {"a waiting player passed by the small blind sits out",
       "ppwpp",
       0,
       false,
       1,
       3,
       4,
       -1,
       {2},
       {},
       {}},
      {"a player owing the big blind in the small blind's place sits out",
       "ppgpp",
       0,
       false,
       1,
       3,
       4,
       -1,
       {2},
       {},
       {}},
      {"a sitting-out seat passed by the blinds owes them",
       "psppp",
       4,
       false,
       0,
       2,
       3,
       -1,
       {},
       {},
       {1}},
      {"sitting out before the next blind", "ppopp", 0, false, 1, 3, 4, -1, {}, {2}, {}},
      {"straddle left of the big blind", "ppppt", 0, false, 1, 2, 3, 4, {}, {}, {}},
      {"no straddle with three players", "ppt", 0, false, 1, 2, 0, -1, {}, {}, {}},
  };
  for (const TBlindCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto seats = Picture(c.Seats);
    const TBlindPlan plan = AssignBlinds(seats, c.OldButton, c.Hold, true);
    ASSERT_FALSE(plan.Cancelled);
    EXPECT_EQ(plan.Button, c.Button);
    EXPECT_EQ(plan.SmallBlind, c.SmallBlind);
    EXPECT_EQ(plan.BigBlind, c.BigBlind);
    EXPECT_EQ(plan.Straddle, c.Straddle);
    EXPECT_EQ(plan.Skipped, c.Skipped);
    EXPECT_EQ(plan.SatOut, c.SatOut);
    EXPECT_EQ(plan.OfferedReady, c.Offered);
    EXPECT_TRUE(plan.Seats[c.BigBlind].OweBB);
    EXPECT_FALSE(plan.Seats[c.BigBlind].OweSB);
    EXPECT_FALSE(plan.Seats[c.BigBlind].WaitForBigBlind);
  }
}

TEST(BettingBlindsTest, TooFewPlayersCancelTheHand) {
  // Heads-up, and the other player sits out before his blind.
  EXPECT_TRUE(AssignBlinds(Picture("po"), 0, false, false).Cancelled);
  EXPECT_TRUE(AssignBlinds(Picture("ps"), 0, false, false).Cancelled);
  EXPECT_TRUE(AssignBlinds(Picture("...."), -1, false, false).Cancelled);
  // Three players, one waiting for the big blind that goes to another: two
  // are left and they play heads-up.
  const TBlindPlan plan = AssignBlinds(Picture("pwp"), 2, false, false);
  ASSERT_FALSE(plan.Cancelled);
  EXPECT_EQ(plan.Button, 0);
  EXPECT_EQ(plan.SmallBlind, 0);
  EXPECT_EQ(plan.BigBlind, 2);
  EXPECT_EQ(plan.Skipped, (std::vector<int>{1}));
}

TEST(BettingBlindsTest, PostsWithDeadAndShortBlinds) {
  TForcedBets bets;
  bets.SmallBlind = A(1);
  bets.BigBlind = A(2);
  bets.Straddle = A(4);
  // Button 1, blinds 2 and 3; seat 5 comes back owing both blinds: he posts
  // the small blind dead and the big blind live.
  auto seats = Picture("pppppb");
  TBlindPlan plan = AssignBlinds(seats, 0, false, true);
  ASSERT_FALSE(plan.Cancelled);
  EXPECT_EQ(plan.Straddle, -1);
  auto posts = PostBlinds(plan, bets);
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].Seat, 2);
  EXPECT_TRUE(posts[0].SmallBlind);
  EXPECT_EQ(posts[0].Live, A(1));
  EXPECT_EQ(posts[1].Seat, 3);
  EXPECT_EQ(posts[1].Live, A(2));
  EXPECT_EQ(posts[2].Seat, 5);
  EXPECT_TRUE(posts[2].SmallBlind && posts[2].BigBlind);
  EXPECT_EQ(posts[2].Dead, A(1));
  EXPECT_EQ(posts[2].Live, A(2));

  // The straddler posts twice the big blind; with fewer chips he forgets it.
  seats = Picture("ppppt");
  plan = AssignBlinds(seats, 0, false, true);
  ASSERT_EQ(plan.Straddle, 4);
  posts = PostBlinds(plan, bets);
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_TRUE(posts[2].Straddle);
  EXPECT_EQ(posts[2].Live, A(4));
  plan.Seats[4].Stack = A(3);
  posts = PostBlinds(plan, bets);
  EXPECT_EQ(posts.size(), 2u);

  // Short stacks: the small blind all-in for less; a player owing both whose
  // last chips go into the small blind keeps it live.
  seats = Picture("ppppb");
  seats[2].Stack = Amount::FromRaw(5000);
  seats[4].Stack = A(1);
  plan = AssignBlinds(seats, 0, false, false);
  posts = PostBlinds(plan, bets);
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].Seat, 2);
  EXPECT_EQ(posts[0].Live, Amount::FromRaw(5000));
  EXPECT_TRUE(posts[0].AllIn);
  EXPECT_EQ(posts[2].Seat, 4);
  EXPECT_EQ(posts[2].Live, A(1));
  EXPECT_TRUE(posts[2].Dead.IsZero());
  EXPECT_FALSE(posts[2].BigBlind);
  EXPECT_TRUE(posts[2].AllIn);

  // Heads-up: posting starts after the big blind, so the button's small blind
  // comes first.
  plan = AssignBlinds(Picture("pp"), 0, false, false);
  posts = PostBlinds(plan, bets);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].Seat, 1);
  EXPECT_TRUE(posts[0].SmallBlind);
  EXPECT_EQ(posts[1].Seat, 0);
  EXPECT_TRUE(posts[1].BigBlind);
}

TEST(BettingBlindsTest, SixPlusButtonBlind) {
  TForcedBets bets;
  bets.ButtonBlind = A(2);
  // The first hand: nobody played the previous one; the button goes to the
  // next playing seat and posts alone.
  TBlindPlan plan = AssignButtonBlind(Picture("pppp"), -1);
  ASSERT_FALSE(plan.Cancelled);
  EXPECT_EQ(plan.Button, 0);
  for (const TBlindSeat& s : plan.Seats) EXPECT_TRUE(s.Prev6);
  auto posts = PostButtonBlinds(plan, bets);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Seat, 0);
  EXPECT_EQ(posts[0].Live, A(2));

  // The button passes a newcomer (who did not play the last hand) and a
  // sitting-out seat, which now owes the button blind.
  auto seats = Picture("pnsp");
  for (TBlindSeat& s : seats) s.Prev6 = s.HasPlayed;
  plan = AssignButtonBlind(seats, 0);
  EXPECT_EQ(plan.Button, 3);
  EXPECT_TRUE(plan.Seats[2].OweB6);
  EXPECT_EQ(plan.OfferedReady, (std::vector<int>{2}));
  EXPECT_TRUE(plan.Seats[1].Prev6);

  // A seat that owes the button blind posts it with the button; a short one
  // is all-in.
  seats = Picture("pppp");
  for (TBlindSeat& s : seats) s.Prev6 = true;
  seats[3].OweB6 = true;
  seats[3].Stack = A(1);
  plan = AssignButtonBlind(seats, 0);
  EXPECT_EQ(plan.Button, 1);
  posts = PostButtonBlinds(plan, bets);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].Seat, 3);
  EXPECT_EQ(posts[0].Live, A(1));
  EXPECT_TRUE(posts[0].AllIn);
  EXPECT_EQ(posts[1].Seat, 1);

  // The button seat wants to sit out before his blind: he sits out owing it
  // and the button moves on; with one player left there is no hand.
  seats = Picture("pop");
  for (TBlindSeat& s : seats) s.Prev6 = true;
  plan = AssignButtonBlind(seats, 0);
  EXPECT_EQ(plan.Button, 2);
  EXPECT_EQ(plan.SatOut, (std::vector<int>{1}));
  EXPECT_TRUE(plan.Seats[1].OweB6);
  EXPECT_TRUE(AssignButtonBlind(Picture("os"), 1).Cancelled);
}

}  // namespace
}  // namespace q7
