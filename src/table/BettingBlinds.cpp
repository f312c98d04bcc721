/*
 * Works out a hand's button, blinds and straddle on a copy of the seats, then turns a finished
 * plan into what each seat posts. AssignBlinds copies the seats into a TBlindPlan and drives
 * TBlindWalk, a circular cursor over that copy, through ChooseButton, ChooseSmallBlind and
 * ChooseBigBlind in that order. Each of those starts from the seat the one before it picked. As it
 * goes, the walk marks owed blinds, skips waiting seats and records offers in the plan.
 * AssignButtonBlind does the same for the button blind alone, and the two post functions only read
 * a plan, returning nothing when it is cancelled.
 */
#include "table/BettingBlinds.h"

#include <algorithm>

namespace q7 {
namespace {

class TBlindWalk {
 public:
  explicit TBlindWalk(TBlindPlan& plan)
      : FPlan(plan), FCount(static_cast<int>(plan.Seats.size())) {}

  TBlindSeat& At(int seat) { return FPlan.Seats[static_cast<size_t>(seat)]; }
  // Wraps both ways: with 6 seats, Seat(0, -1) is ((-1 % 6) + 6) % 6 = 5 and Seat(5, 2) is 1. The
  // extra + FCount absorbs the negative remainder C++ gives for a negative sum. FCount must be
  // above 0, which AssignBlinds checks before any walk.
  int Seat(int from, int step) const { return ((from + step) % FCount + FCount) % FCount; }
  int Playing() const {
    return static_cast<int>(std::count_if(FPlan.Seats.begin(), FPlan.Seats.end(),
                                          [](const TBlindSeat& s) { return s.Playing; }));
  }
  // The next playing seat after `from` that passes `test`, -1 when none.
  template <class TTest>
  int NextPlaying(int from, TTest&& test) {
    // Visits every seat once and ends on `from` itself, so `from` is a candidate only after every
    // other seat.
    for (int step = 1; step <= FCount; ++step) {
      const int seat = Seat(from, step);
      if (At(seat).Playing && test(At(seat))) return seat;
    }
    return -1;
  }
  int NextPlaying(int from) {
    return NextPlaying(from, [](const TBlindSeat&) { return true; });
  }
  void Skip(int seat) {
    At(seat).Playing = false;
    FPlan.Skipped.push_back(seat);
  }
  // Keeps OfferedReady free of duplicates, since the small-blind and big-blind rounds can pass the
  // same sitting-out seat.
  void Offer(int seat) {
    if (std::find(FPlan.OfferedReady.begin(), FPlan.OfferedReady.end(), seat) ==
        FPlan.OfferedReady.end())
      FPlan.OfferedReady.push_back(seat);
  }
  int Count() const { return FCount; }

 private:
  // Holds a reference, so the walk must not outlive the plan; the seat count is fixed at
  // construction.
  TBlindPlan& FPlan;
  int FCount;
};

// Moves the button one playing seat on from the old one; with holdButton it starts a seat earlier,
// so the same seat gets it again if still playing. An old button out of range starts the search at
// the last seat, so seat 0 is tried first. A seat that has never played gives way to the next one
// that has, and a seat owing a blind passes the button on to the next playing seat not owing the
// small blind.
int ChooseButton(TBlindWalk& walk, int oldButton, bool holdButton) {
  const int count = walk.Count();
  const int start = oldButton < 0 || oldButton >= count ? count - 1
                    : holdButton                        ? walk.Seat(oldButton, -1)
                                                        : oldButton;
  int button = walk.NextPlaying(start);
  if (button < 0) return -1;
  if (!walk.At(button).HasPlayed) {
    const int veteran = walk.NextPlaying(button, [](const TBlindSeat& s) { return s.HasPlayed; });
    if (veteran >= 0) button = veteran;
  }
  if (walk.At(button).OweSB || walk.At(button).OweBB) {
    const int clear = walk.NextPlaying(button, [](const TBlindSeat& s) { return !s.OweSB; });
    if (clear >= 0) button = clear;
  }
  walk.At(button).WaitForBigBlind = false;
  return button;
}

// Round from the button to the first playing seat that will post: seats
// owing or waiting for the big blind sit this hand out, every occupied seat
// passed owes the small blind.
int ChooseSmallBlind(TBlindWalk& walk, int button) {
  for (int step = 1; step < walk.Count(); ++step) {
    const int seat = walk.Seat(button, step);
    TBlindSeat& s = walk.At(seat);
    if (!s.Occupied) continue;
    // Example: button 0, seat 1 playing and owing the big blind: it also gets OweSB, so it later
    // posts both, and it is skipped. Seat 2, if playing and not sitting out, then becomes the
    // small blind.
    if (s.Playing && (s.OweBB || s.WaitForBigBlind)) {
      if (s.OweBB) s.OweSB = true;
      walk.Skip(seat);
      continue;
    }
    s.OweSB = true;
    if (!s.Playing) {
      walk.Offer(seat);
      continue;
    }
    // A seat sitting out before its blind keeps OweSB and the round moves on; it is taken out
    // after the big blind is chosen.
    if (!s.SitoutNextBlind) return seat;
  }
  // No seat after the button posts the small blind, so the button itself stands as the small
  // blind.
  return button;
}

// Every occupied seat passed from the small blind onward owes the big blind. The chosen seat drops
// any owed small blind and its wait, since posting the big blind settles both. Returns -1 when no
// playing seat willing to post is found.
int ChooseBigBlind(TBlindWalk& walk, int smallBlind) {
  for (int step = 1; step < walk.Count(); ++step) {
    const int seat = walk.Seat(smallBlind, step);
    TBlindSeat& s = walk.At(seat);
    if (!s.Occupied) continue;
    s.OweBB = true;
    if (!s.Playing) {
      walk.Offer(seat);
      continue;
    }
    if (s.SitoutNextBlind) continue;
    s.OweSB = false;
    s.WaitForBigBlind = false;
    return seat;
  }
  return -1;
}

}  // namespace

TBlindPlan AssignBlinds(std::span<const TBlindSeat> seats, int oldButton, bool holdButton,
                        bool allowStraddle) {
  TBlindPlan plan;
  plan.Seats.assign(seats.begin(), seats.end());
  TBlindWalk walk(plan);
  const auto cancel = [&plan] {
    plan.Cancelled = true;
    return plan;
  };
  if (walk.Count() == 0) return cancel();
  const int button = ChooseButton(walk, oldButton, holdButton);
  if (button < 0) return cancel();
  plan.Button = button;
  int smallBlind = button;
  // With exactly two players the button posts the small blind and the big blind goes to the next
  // seat.
  if (walk.Playing() == 2) {
    walk.At(button).OweSB = true;
  } else {
    smallBlind = ChooseSmallBlind(walk, button);
    // Skipping seats in ChooseSmallBlind can leave two players; the heads-up rule then applies,
    // and the button owes only the small blind.
    if (walk.Playing() == 2) {
      walk.At(button).OweSB = true;
      walk.At(button).OweBB = false;
    }
  }
  plan.SmallBlind = smallBlind;
  plan.BigBlind = ChooseBigBlind(walk, smallBlind);
  // Waiting seats the big blind did not reach are skipped, and seats sitting out before a blind
  // they now owe leave the hand. Both lower Playing(), which is why the cancel and heads-up checks
  // come after this loop.
  for (int seat = 0; seat < walk.Count(); ++seat) {
    TBlindSeat& s = walk.At(seat);
    if (s.Playing && s.WaitForBigBlind) walk.Skip(seat);
    if (s.Playing && s.SitoutNextBlind && (s.OweSB || s.OweBB)) {
      s.Playing = false;
      plan.SatOut.push_back(seat);
    }
  }
  // A button seat that sat out now could not be dealt to: no hand either.
  if (walk.Playing() < 2 || !walk.At(button).Playing || plan.BigBlind < 0) return cancel();
  // Heads-up after the removals: every occupied seat is marked as owing the big blind, then the
  // button is corrected to owe only the small blind and the next playing seat only the big blind.
  if (walk.Playing() == 2) {
    plan.SmallBlind = button;
    plan.BigBlind = walk.NextPlaying(button);
    for (int seat = 0; seat < walk.Count(); ++seat)
      if (walk.At(seat).Occupied) walk.At(seat).OweBB = true;
    walk.At(button).OweSB = true;
    walk.At(button).OweBB = false;
    walk.At(plan.BigBlind).OweSB = false;
  }
  // A straddle needs at least four players. The first playing seat after the big blind straddles
  // only if it ticked Straddle and owes no blind this hand.
  if (allowStraddle && walk.Playing() > 3) {
    const int next = walk.NextPlaying(plan.BigBlind);
    TBlindSeat& s = walk.At(next);
    if (s.Straddle && !s.OweSB && !s.OweBB) {
      s.OweStraddle = true;
      plan.Straddle = next;
    }
  }
  return plan;
}

// When any playing seat has Prev6, seats without it are passed over, so the button lands only on a
// seat from the last hand. Sitting-out seats passed owe the button blind and are offered ready,
// and a button seat that wants to sit out is removed while the walk continues.
TBlindPlan AssignButtonBlind(std::span<const TBlindSeat> seats, int oldButton) {
  TBlindPlan plan;
  plan.Seats.assign(seats.begin(), seats.end());
  TBlindWalk walk(plan);
  const int count = walk.Count();
  const int start = oldButton < 0 || oldButton >= count ? count - 1 : oldButton;
  const bool anyPrevious = std::any_of(seats.begin(), seats.end(),
                                       [](const TBlindSeat& s) { return s.Playing && s.Prev6; });
  for (int step = 1; step <= count && plan.Button < 0; ++step) {
    const int seat = walk.Seat(start, step);
    TBlindSeat& s = walk.At(seat);
    if (!s.Occupied) continue;
    if (!s.Playing) {
      s.OweB6 = true;
      walk.Offer(seat);
      continue;
    }
    if (anyPrevious && !s.Prev6) continue;
    if (s.SitoutNextBlind) {
      s.Playing = false;
      s.OweB6 = true;
      plan.SatOut.push_back(seat);
      continue;
    }
    plan.Button = seat;
  }
  if (plan.Button < 0 || walk.Playing() < 2) {
    plan.Cancelled = true;
    return plan;
  }
  // Prev6 is refreshed only when the hand goes ahead, so a cancelled plan keeps last hand's marks.
  for (TBlindSeat& s : plan.Seats) s.Prev6 = s.Playing;
  return plan;
}

std::vector<TBlindPost> PostButtonBlinds(const TBlindPlan& plan, const TForcedBets& bets) {
  std::vector<TBlindPost> posts;
  if (plan.Cancelled) return posts;
  const int count = static_cast<int>(plan.Seats.size());
  for (int step = 1; step <= count; ++step) {
    const int seat = (plan.Button + step) % count;
    const TBlindSeat& s = plan.Seats[static_cast<size_t>(seat)];
    // Seats with no chips are passed. The post is min(bet, stack), all-in when it equals the
    // stack: a button blind of 5 with a stack of 3 posts 3 all-in.
    if (!s.Playing || (seat != plan.Button && !s.OweB6) || s.Stack <= Amount()) continue;
    TBlindPost post;
    post.Seat = seat;
    post.ButtonBlind = true;
    post.Live = std::min(bets.ButtonBlind, s.Stack);
    post.AllIn = post.Live == s.Stack;
    posts.push_back(post);
  }
  return posts;
}

std::vector<TBlindPost> PostBlinds(const TBlindPlan& plan, const TForcedBets& bets) {
  std::vector<TBlindPost> posts;
  if (plan.Cancelled) return posts;
  const int count = static_cast<int>(plan.Seats.size());
  const bool headsUp = std::count_if(plan.Seats.begin(), plan.Seats.end(),
                                     [](const TBlindSeat& s) { return s.Playing; }) == 2;
  // Heads-up the round starts after the big blind, so the button, which holds the small blind,
  // posts first.
  const int from = headsUp ? plan.BigBlind : plan.Button;
  for (int step = 1; step <= count; ++step) {
    const int seat = (from + step) % count;
    const TBlindSeat& s = plan.Seats[static_cast<size_t>(seat)];
    if (!s.Playing || !(s.OweSB || s.OweBB || s.OweStraddle)) continue;
    TBlindPost post;
    post.Seat = seat;
    Amount stack = s.Stack;
    if (s.OweSB) {
      const Amount small = std::min(bets.SmallBlind, stack);
      stack -= small;
      // Example: blinds 1/2 and a returning seat owing both with stack 10: 1 dead, leaving 9, then
      // 2 live, leaving 7. With a stack of 1, the small blind takes every chip, stays live, and
      // the big blind is not posted.
      const bool dead = (s.OweBB || seat != plan.SmallBlind) && stack > Amount();
      (dead ? post.Dead : post.Live) += small;
      post.SmallBlind = true;
    }
    if (s.OweBB && stack > Amount()) {
      const Amount big = std::min(bets.BigBlind, stack);
      stack -= big;
      post.Live += big;
      post.BigBlind = true;
    }
    // A straddle needs the full amount; a shorter stack skips it rather than posting part.
    if (s.OweStraddle && stack >= bets.Straddle) {
      stack -= bets.Straddle;
      post.Live += bets.Straddle;
      post.Straddle = true;
    }
    // A seat whose only owed bet was a straddle it cannot afford posts nothing.
    if (!post.SmallBlind && !post.BigBlind && !post.Straddle) continue;
    post.AllIn = stack.IsZero();
    posts.push_back(post);
  }
  return posts;
}

}  // namespace q7
