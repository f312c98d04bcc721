#pragma once
// The process's one source of randomness for everything that matters to
// fairness or security: deck shuffles, random tournament seats, session keys,
// password salts and one-time codes. It is an ARC4 byte stream keyed once at
// start-up from SHA-256 of 32 timing samples and 32 bytes of the kernel's
// random source, with the first 256 output bytes discarded; it is never
// re-keyed. Every operation holds the single generator lock for its whole
// duration, so draws from all threads form one sequence.
//
// Lock order: the generator lock is taken before the house-accounts lock
// (the hand-number source runs inside a shuffle), never the other way round.
// No caller holds the generator lock while calling in here.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "cards/Cards.h"

namespace q7 {

using TGeneratorKey = std::array<uint8_t, 32>;

// Start-up only, before any game, session or listener starts. Takes about
// 64 ms (32 samples with sleeps of 1 to 3 ms between them).
void SeedGenerator();
// Keys with a given key instead of the gathered one (tests, tools); the
// first 256 bytes are still discarded.
void SeedGeneratorWithKey(std::span<const uint8_t> key);
// Any thread.
bool IsGeneratorKeyed();
// The key the start-up keying uses: SHA-256 of the timing samples followed
// by the kernel's random bytes.
TGeneratorKey MakeGeneratorKey(std::span<const uint8_t, 32> timingSamples,
                               std::span<const uint8_t, 32> kernelBytes);

// Hands out the next global hand number; the house accounts register it at
// start-up (and clear it at shutdown with an empty function). It runs under
// the generator lock. Any thread.
using THandNumberSource = std::function<int64_t()>;
void SetHandNumberSource(THandNumberSource source);

// Fisher-Yates from the top over the deck as it stands (the order the last
// hand left), then the next global hand number, both under the generator
// lock so hand numbers follow the order of the shuffles. Any thread; a
// missing hand-number source or an unkeyed generator is a start-up fault and
// stops the process with a message.
int64_t Shuffle52(TCardDeck& deck);
int64_t Shuffle36(TCardDeck6& deck);

// Uniform in 0..n-1 for n in 1..65535. Any thread.
int RandomBelow(int n);
// 2 x count upper-case hexadecimal digits of count fresh bytes. Any thread.
std::string RandomHex(int count);
// Raw output bytes (statistics tools). Any thread.
void RandomBytes(std::span<uint8_t> bytes);

// The generator as the subsystems receive it (TServiceContext::Generator):
// every call draws from the one process stream above, so draws from all
// holders still form one sequence. Its methods are virtual so that a test
// can deal prepared cards. Any thread.
class TGenerator {
 public:
  virtual ~TGenerator() = default;
  virtual int64_t Shuffle52(TCardDeck& deck) { return q7::Shuffle52(deck); }
  virtual int64_t Shuffle36(TCardDeck6& deck) { return q7::Shuffle36(deck); }
  virtual int RandomBelow(int n) { return q7::RandomBelow(n); }
  virtual std::string RandomHex(int count) { return q7::RandomHex(count); }
  virtual void RandomBytes(std::span<uint8_t> bytes) { q7::RandomBytes(bytes); }
};

}  // namespace q7
