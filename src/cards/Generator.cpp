/*
 * Keeps one lazily built state that holds the keyed byte stream and the hand-number source behind
 * a single lock. Keying builds a new stream from a 32-byte key and drops its first 256 bytes;
 * SeedGenerator gathers that key from timing jitter and the kernel. Every draw takes the lock,
 * gets the stream through KeyedStream and reads it one byte at a time, so concurrent callers get
 * disjoint runs of one sequence. A shuffle also takes its hand number before it releases the lock.
 */
#include "cards/Generator.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "cards/Arc4Stream.h"
#include "cards/SHAObject.h"
#include "core/ErrorText.h"
#include "core/Log.h"
#include "core/Mutex.h"

namespace q7 {
namespace {

struct TGeneratorState {
  TMutex Lock;
  std::optional<TArc4Stream> Stream GUARDED_BY(Lock);
  THandNumberSource HandNumbers GUARDED_BY(Lock);
};

// A function-local static, so the state is built on first use and that construction is
// thread-safe.
TGeneratorState& State() {
  static TGeneratorState state;
  return state;
}

// The caller must already hold state.Lock; drawing from an unkeyed stream is treated as a start-up
// fault, not an empty result.
TArc4Stream& KeyedStream(TGeneratorState& state) REQUIRES(state.Lock) {
  Q7_CHECK(state.Stream.has_value() && "random generator used before it was keyed at start-up");
  return *state.Stream;
}

void KeyLocked(std::span<const uint8_t> key) {
  TGeneratorState& state = State();
  TLock lock(state.Lock);
  // emplace builds a new stream from the key and replaces any existing one; Skip(256) then runs
  // before any other thread can draw under the lock.
  state.Stream.emplace(key);
  state.Stream->Skip(256);
}

// Lowest byte of a nanosecond counter after each of 32 sleeps of 1 to 3 ms:
// the scheduler's jitter makes these bytes hard to predict.
std::array<uint8_t, 32> TimingSamples() {
  const auto now = [] { return std::chrono::steady_clock::now().time_since_epoch().count(); };
  // The sleep lengths come from a clock-seeded generator, so the intervals between samples vary as
  // well.
  std::minstd_rand sleepLengths(static_cast<uint32_t>(now()));
  std::uniform_int_distribution<int> oneToThree(1, 3);
  std::array<uint8_t, 32> samples{};
  for (auto& sample : samples) {
    // The cast keeps only the lowest byte of the nanosecond count, which is the part most affected
    // by jitter.
    sample = static_cast<uint8_t>(now());
    std::this_thread::sleep_for(std::chrono::milliseconds(oneToThree(sleepLengths)));
  }
  return samples;
}

bool KernelRandomBytes(std::span<uint8_t, 32> bytes) {
  size_t filled = 0;
  while (filled < bytes.size()) {
    // Short reads are added up. EINTR and a zero return loop again; any other error ends the loop
    // and leaves the fallback below.
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) {
      filled += static_cast<size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      break;
    }
  }
  if (filled == bytes.size()) return true;
  // The fallback reads all 32 bytes again from the start and returns true only if the whole read
  // succeeds.
  std::ifstream device("/dev/urandom", std::ios::binary);
  return device.read(reinterpret_cast<char*>(bytes.data()), bytes.size()).good();
}

template <size_t N>
int64_t ShuffleDeck(std::array<TCardCode, N>& deck) {
  TGeneratorState& state = State();
  TLock lock(state.Lock);
  TArc4Stream& stream = KeyedStream(state);
  Q7_CHECK(state.HandNumbers &&
           "shuffle before the house accounts registered the hand-number source");
  // Fisher-Yates from the top. With N = 52, the first pass picks k in 1..52 and swaps deck[k-1]
  // with deck[51], which fixes the last slot; m = 2 is the last pass, which leaves slot 0 to the
  // remaining card.
  for (int m = static_cast<int>(N); m >= 2; --m) {
    const int k = RandomBelowFrom(m, [&] { return stream.NextByte(); }) + 1;
    std::swap(deck[k - 1], deck[m - 1]);
  }
  // The hand number is taken while the lock is still held, so its order matches the order of the
  // shuffles.
  return state.HandNumbers();
}

}  // namespace

TGeneratorKey MakeGeneratorKey(std::span<const uint8_t, 32> timingSamples,
                               std::span<const uint8_t, 32> kernelBytes) {
  TSHAObject sha;
  // Timing bytes come first and kernel bytes second; swapping them gives a different key.
  sha.HashBuffer(timingSamples.data(), timingSamples.size());
  sha.HashBuffer(kernelBytes.data(), kernelBytes.size());
  sha.FinalizeHash();
  return sha.Hash();
}

void SeedGenerator() {
  const std::array<uint8_t, 32> samples = TimingSamples();
  std::array<uint8_t, 32> kernel{};
  // On failure the key is still built, from whatever the kernel array holds, and the error is only
  // recorded.
  if (!KernelRandomBytes(kernel))
    AddError(
        "Random generator: the kernel's random source could not be read; keyed from timing only");
  const TGeneratorKey key = MakeGeneratorKey(samples, kernel);
  KeyLocked(key);
}

void SeedGeneratorWithKey(std::span<const uint8_t> key) {
  KeyLocked(key);
}

bool IsGeneratorKeyed() {
  TGeneratorState& state = State();
  TLock lock(state.Lock);
  return state.Stream.has_value();
}

void SetHandNumberSource(THandNumberSource source) {
  TGeneratorState& state = State();
  TLock lock(state.Lock);
  // Setting the source under the generator lock means a running shuffle never sees it change.
  state.HandNumbers = std::move(source);
}

int64_t Shuffle52(TCardDeck& deck) {
  return ShuffleDeck(deck);
}
int64_t Shuffle36(TCardDeck6& deck) {
  return ShuffleDeck(deck);
}

int RandomBelow(int n) {
  // The range is checked before the lock is taken.
  Q7_CHECK(n >= 1 && n <= 65535);
  TGeneratorState& state = State();
  TLock lock(state.Lock);
  TArc4Stream& stream = KeyedStream(state);
  return RandomBelowFrom(n, [&] { return stream.NextByte(); });
}

std::string RandomHex(int count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // The max() keeps a negative count from becoming a huge reservation; such a count yields an
  // empty string.
  text.reserve(2 * static_cast<size_t>(std::max(count, 0)));
  TGeneratorState& state = State();
  TLock lock(state.Lock);
  TArc4Stream& stream = KeyedStream(state);
  for (int k = 0; k < count; ++k) {
    const uint8_t byte = stream.NextByte();
    // High nibble first: a byte of 167 gives "A7".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

void RandomBytes(std::span<uint8_t> bytes) {
  TGeneratorState& state = State();
  TLock lock(state.Lock);
  TArc4Stream& stream = KeyedStream(state);
  for (auto& byte : bytes) byte = stream.NextByte();
}

}  // namespace q7
