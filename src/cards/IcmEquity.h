#pragma once
// The Independent Chip Model: each player's expected prize from the chip
// stacks alone. A player finishes first with the probability of his share of
// all chips; among the players left, the next place goes the same way. The
// expectation is exact (up to double rounding) for up to 10 players: it runs
// over the subsets of players still unplaced (2^n sets, each visited once),
// never over the n! finishing orders. Pure; any thread.
//
// Floating point lives here only. The chop shares (TourneyChop.h) turn these
// figures into exact Amounts.
#include <cstdint>
#include <span>
#include <vector>

#include "core/ErrorText.h"

namespace q7 {

inline constexpr int kIcmMinPlayers = 2;
inline constexpr int kIcmMaxPlayers = 10;

struct TIcmEquity {
  TErrorText Error;            // empty on success
  std::vector<double> Prizes;  // expected prize of each player, in the order of the stacks
};

// `stacks`: 2 to 10 chip stacks, each above 0 (any order; the results keep
// it). `prizes`: the prizes of places 1 to k (k from 1 to the number of
// players), each finite and not below 0, in any unit. The results add up to
// the sum of the prizes.
[[nodiscard]] TIcmEquity IcmEquity(std::span<const int64_t> stacks, std::span<const double> prizes);

}  // namespace q7
