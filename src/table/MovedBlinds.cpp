/*
 * Works out the button, the blinds and which newly seated players sit out for one tournament hand.
 * It works on a copy of the seats, which it returns in the plan. Next and NextOccupied walk the
 * seats clockwise with wrap-around. The button search runs first, then the small-blind search;
 * both skip moved seats and clear every Moved mark when they find no other seat. Only after both
 * searches are the seats still marked taken out of the hand and listed to play later.
 */
#include "table/MovedBlinds.h"

#include <algorithm>

namespace q7 {
namespace {

int Next(int from, int step, int count) {
  // The double modulo keeps the result in 0..count-1 even when from + step is negative: from 5,
  // step 1, count 6 gives 0.
  return ((from + step) % count + count) % count;
}

// The first occupied seat after `from` passing `test`; -1 when none, `from`
// itself when the walk comes back to it.
template <class TTest>
int NextOccupied(const std::vector<TBlindSeat>& seats, int from, TTest&& test) {
  const int count = static_cast<int>(seats.size());
  // Steps run up to count inclusive, so the last seat tried is `from` itself; callers compare the
  // result with `from` to detect a full lap.
  for (int step = 1; step <= count; ++step) {
    const int seat = Next(from, step, count);
    if (seats[static_cast<size_t>(seat)].Occupied && test(seats[static_cast<size_t>(seat)]))
      return seat;
  }
  return -1;
}

void ClearMarks(std::vector<TBlindSeat>& seats) {
  for (TBlindSeat& s : seats) s.Moved = false;
}

}  // namespace

TBlindPlan AssignMovedBlinds(std::span<const TBlindSeat> seats, int oldButton) {
  TBlindPlan plan;
  plan.Seats.assign(seats.begin(), seats.end());
  std::vector<TBlindSeat>& s = plan.Seats;
  const int count = static_cast<int>(s.size());
  const auto any = [](const TBlindSeat&) { return true; };
  const auto settled = [](const TBlindSeat& b) { return !b.Moved; };
  for (TBlindSeat& b : s) {
    b.Playing = b.Occupied;
    b.OweSB = b.OweBB = b.OweStraddle = false;
  }
  // With fewer than two occupied seats there is no hand, but the returned seats already have
  // Playing reset and every owe flag cleared.
  if (std::count_if(s.begin(), s.end(), [](const TBlindSeat& b) { return b.Occupied; }) < 2) {
    plan.Cancelled = true;
    return plan;
  }
  // An unknown or out-of-range old button starts the walk at the last seat, so the search begins
  // at seat 0.
  const int start = oldButton < 0 || oldButton >= count ? count - 1 : oldButton;
  int button = NextOccupied(s, start, settled);
  if (button == start) {
    ClearMarks(s);
  } else if (button < 0) {
    ClearMarks(s);
    button = NextOccupied(s, start, any);
  }
  const int occupied =
      static_cast<int>(std::count_if(s.begin(), s.end(), [](const TBlindSeat& b) { return b.Occupied; }));
  int small = button;
  if (occupied > 2) {
    small = NextOccupied(s, button, settled);
    if (small == button) {
      ClearMarks(s);
      small = NextOccupied(s, button, any);
    }
  }
  // The seats after the small blind up to the button play at once.
  for (int step = 1; step < count; ++step) {
    const int seat = Next(small, step, count);
    s[static_cast<size_t>(seat)].Moved = false;
    // Example with six seats, small blind 4 and button 1: seats 5, 0 and 1 are cleared. When the
    // small blind is the button, the break is never reached and every other seat is cleared.
    if (seat == button) break;
  }
  if (small == button) ClearMarks(s);
  for (int seat = 0; seat < count; ++seat) {
    TBlindSeat& b = s[static_cast<size_t>(seat)];
    if (!b.Occupied || !b.Moved) continue;
    b.Playing = false;
    plan.PlaysAfter.push_back(seat);
  }
  int big = NextOccupied(s, small, [](const TBlindSeat& b) { return b.Playing; });
  // This happens only when just the small blind and the button play; the swap makes the button
  // post the small blind and the other seat the big blind.
  if (big == button) std::swap(small, big);
  plan.Button = button;
  plan.SmallBlind = small;
  plan.BigBlind = big;
  s[static_cast<size_t>(small)].OweSB = true;
  s[static_cast<size_t>(big)].OweBB = true;
  return plan;
}

}  // namespace q7
