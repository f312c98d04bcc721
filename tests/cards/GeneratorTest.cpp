/*
 * Checks the random source behind the deals. Raw ARC4 output is compared with published
 * keystreams, and the keyed process generator is shown to start 256 bytes in. Bounded draws are
 * traced on scripted bytes, and shuffles are checked for staying permutations, for uniformity by
 * chi-square and for taking hand numbers in order across threads. The generator and the
 * hand-number source are shared by the whole process, so each test that relies on exact bytes
 * seeds with a fixed key first, and the fixture installs and removes the hand-number source around
 * each shuffle test.
 */
#include "cards/Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cards/Arc4Stream.h"
#include "cards/SHAObject.h"

namespace q7 {
namespace {

// Reads two hex digits per byte. A trailing odd digit is ignored.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t at = 0; at + 1 < hex.size(); at += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
  return bytes;
}

struct TKeystreamCase {
  const char* Key;
  int Offset;
  const char* Bytes;
};

// Published ARC4 keystreams (RFC 6229).
const TKeystreamCase kKeystreams[] = {
    {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
    {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 0,
     "eaa6bd25880bf93d3f5d1e4ca2611d91"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 256,
     "02e1e7056b0f623900496422943e97b6"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 4096,
     "f3e4c0a2e02d1d01f7f0a74618af2b48"},
    {"1ada31d5cf688221c109163908ebe51debb46227c6cc8b37641910833222772a", 256,
     "f8cb6274db99b80b1d2012a98ed48f0e"},
    {"1ada31d5cf688221c109163908ebe51debb46227c6cc8b37641910833222772a", 4096,
     "370b1c1fe655916d97fd0d47ca1d72b8"},
};

// Each case skips Offset bytes of the keystream and then compares the next 16.
TEST(Arc4StreamTest, PublishedKeystreams) {
  for (const TKeystreamCase& c : kKeystreams) {
    TArc4Stream stream(FromHex(c.Key));
    stream.Skip(c.Offset);
    std::vector<uint8_t> bytes(16);
    for (auto& byte : bytes) byte = stream.NextByte();
    EXPECT_EQ(bytes, FromHex(c.Bytes)) << c.Key << " at " << c.Offset;
  }
}

// The process generator discards the first 256 bytes, so its output starts
// at keystream offset 256.
TEST(GeneratorTest, KeyedGeneratorYieldsKeystreamFromOffset256) {
  SeedGeneratorWithKey(FromHex("0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20"));
  ASSERT_TRUE(IsGeneratorKeyed());
  std::vector<uint8_t> bytes(16);
  RandomBytes(bytes);
  EXPECT_EQ(bytes, FromHex("02e1e7056b0f623900496422943e97b6"));
}

// The first RandomHex(4) takes keystream bytes 256 to 259 and prints them in upper case (f8cb6274
// becomes F8CB6274). RandomHex(0) takes nothing, so the following eight bytes continue directly
// with db99b80b1d2012a9.
TEST(GeneratorTest, RandomHexIsTheNextBytesInUpperCaseHex) {
  const std::vector<uint8_t> key =
      FromHex("1ada31d5cf688221c109163908ebe51debb46227c6cc8b37641910833222772a");
  SeedGeneratorWithKey(key);
  EXPECT_EQ(RandomHex(4), "F8CB6274");
  EXPECT_EQ(RandomHex(0), "");
  const std::string salt = RandomHex(8);
  EXPECT_EQ(salt, "DB99B80B1D2012A9");
  for (int k = 0; k < 200; ++k) {
    const std::string text = RandomHex(10);
    ASSERT_EQ(text.size(), 20u);
    ASSERT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
  }
}

// A byte source that plays back given bytes and counts what was taken.
struct TScriptedBytes {
  std::vector<int> Bytes;
  size_t Taken = 0;
  // at() throws if the code under test asks for more bytes than were scripted, which shows up as a
  // failed case.
  int operator()() { return Bytes.at(Taken++); }
};

// Two bytes form a 16-bit value, high byte first, so 0xFF 0xEF gives 65519. Values from 65536 -
// 65536 mod n upward are drawn again, and an accepted value is divided by the bucket size (limit /
// n). For n = 52 the limit is 65520 and buckets hold 1260, so 65519 / 1260 gives 51. For n = 256
// the limit is 65536 and buckets hold 256, so 0x1234 gives 0x12.
TEST(GeneratorTest, RandomBelowRejectsOnlyAboveTheLastWholeBucket) {
  struct TCase {
    int N;
    std::vector<int> Bytes;
    int Expected;
    size_t BytesTaken;
  };
  const TCase cases[] = {
      {1, {0xFF, 0xFF}, 0, 2},  // n = 1: always 0, still two bytes
      {1, {0x00, 0x00}, 0, 2},
      {52, {0xFF, 0xEF, 0, 0}, 51, 2},       // 65519: the last accepted value
      {52, {0xFF, 0xF0, 0x00, 0x05}, 0, 4},  // 65520 = 65536 - 65536 mod 52: drawn again
      {52, {0xFF, 0xFF, 0xFF, 0xF0, 0x04, 0xEC}, 1, 6},  // 1260 / 1260 = 1
      {52, {0x04, 0xEB}, 0, 2},                          // 1259: still bucket 0
      {65535, {0xFF, 0xFF, 0xFF, 0xFE}, 65534, 4},
      {256, {0x12, 0x34}, 0x12, 2},  // a power of two never rejects
  };
  for (const TCase& c : cases) {
    TScriptedBytes bytes{c.Bytes};
    EXPECT_EQ(RandomBelowFrom(c.N, bytes), c.Expected) << "n=" << c.N;
    EXPECT_EQ(bytes.Taken, c.BytesTaken) << "n=" << c.N;
  }
}

// SetUp gives every shuffle test the same key and a hand counter that starts at 1. TearDown
// removes the source so later tests start without one. The counter is atomic because the
// concurrent test calls it from several threads.
class TShuffleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedGeneratorWithKey(
        FromHex("0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20"));
    SetHandNumberSource([this] { return ++FLastHand; });
  }
  void TearDown() override { SetHandNumberSource(nullptr); }

  std::atomic<int64_t> FLastHand{0};
};

// Reseeding replays the same draws. The reversed deck holds 53 - c wherever the new deck held c,
// so after both shuffles every position must still pair up as 53 - c. This shows the moves depend
// only on the draws, not on the cards.
TEST_F(TShuffleTest, ShufflePermutesTheOrderTheLastHandLeft) {
  TCardDeck fromNew = NewDeck52();
  Shuffle52(fromNew);
  TCardDeck reversed = NewDeck52();
  std::reverse(reversed.begin(), reversed.end());
  SeedGeneratorWithKey(FromHex("0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20"));
  Shuffle52(reversed);
  // The same draws move positions the same way, whatever the cards were.
  for (size_t p = 0; p < 52; ++p) EXPECT_EQ(reversed[p], 53 - fromNew[p]);
  EXPECT_NE(fromNew, NewDeck52());
}

// The count of 200 after 100 rounds of two shuffles shows that each shuffle takes exactly one hand
// number.
TEST_F(TShuffleTest, DecksStayPermutationsOfTheirCards) {
  TCardDeck deck = NewDeck52();
  TCardDeck6 deck6 = NewDeck36();
  for (int k = 0; k < 100; ++k) {
    Shuffle52(deck);
    Shuffle36(deck6);
  }
  TCardDeck sorted = deck;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, NewDeck52());
  TCardDeck6 sorted6 = deck6;
  std::sort(sorted6.begin(), sorted6.end());
  EXPECT_EQ(sorted6, NewDeck36());
  EXPECT_EQ(FLastHand.load(), 200);
}

// Chi-square of the position-by-card table of many shuffles. With a fixed
// key the run is deterministic; the bound is the 0.9999 quantile of the
// statistic (normal approximation): a fair shuffle stays below it, while a
// shuffle with the classic modulo bias lands far above.
template <size_t N, class TShuffle>
double PositionCardChiSquare(int shuffles, TShuffle&& shuffle,
                             const std::array<TCardCode, N>& deck) {
  // The first card code maps cards to columns 0..N-1: code 1 for the 52-card deck and code 17 for
  // the 36-card deck.
  const TCardCode first = deck[0];
  std::vector<std::array<int, N>> counts(N);
  for (auto& row : counts) row.fill(0);
  for (int k = 0; k < shuffles; ++k) {
    // From the same order every time: the table then shows where each
    // starting position ends up, bias included.
    std::array<TCardCode, N> dealt = deck;
    shuffle(dealt);
    for (size_t p = 0; p < N; ++p) ++counts[p][dealt[p] - first];
  }
  // Each of the N by N cells expects shuffles / N counts, for example 60000 / 52, about 1153.8.
  const double expected = static_cast<double>(shuffles) / N;
  double chi = 0;
  for (const auto& row : counts)
    for (int observed : row) chi += (observed - expected) * (observed - expected) / expected;
  return chi;
}

// The bound is the degrees of freedom plus 3.72 standard deviations, sqrt(2 * df). For a 52-card
// table df = 51 * 51 = 2601, so the bound is 2601 + 3.72 * 72.1, about 2869.3.
double ChiSquareBound(double degrees) {
  return degrees + 3.72 * std::sqrt(2 * degrees);
}

TEST_F(TShuffleTest, PositionByCardCountsAreUniform) {
  const double chi52 = PositionCardChiSquare<52>(
      60000, [](TCardDeck& deck) { Shuffle52(deck); }, NewDeck52());
  EXPECT_LT(chi52, ChiSquareBound(51.0 * 51.0));
  const double chi36 = PositionCardChiSquare<36>(
      60000, [](TCardDeck6& deck) { Shuffle36(deck); }, NewDeck36());
  EXPECT_LT(chi36, ChiSquareBound(35.0 * 35.0));
  // The same statistic catches a draw of one byte modulo m (no rejection).
  const double biased = PositionCardChiSquare<52>(
      60000,
      [](TCardDeck& deck) {
        // One byte modulo m is uneven whenever 256 is not a multiple of m. For m = 52, 256 = 4 *
        // 52 + 48, so residues 0 to 47 come from five byte values each and residues 48 to 51 from
        // only four.
        for (int m = 52; m >= 2; --m) {
          uint8_t byte = 0;
          RandomBytes({&byte, 1});
          std::swap(deck[byte % m], deck[m - 1]);
        }
      },
      NewDeck52());
  EXPECT_GT(biased, ChiSquareBound(51.0 * 51.0));
}

// Each thread shuffles its own deck. The numbers a thread gets must rise, and all 2000 together
// must be distinct and cover exactly 1 to 2000.
TEST_F(TShuffleTest, ConcurrentShufflesGetDistinctNumbersInShuffleOrder) {
  constexpr int kThreads = 4, kShuffles = 500;
  std::vector<std::vector<int64_t>> numbers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&numbers, t] {
      TCardDeck deck = NewDeck52();
      for (int k = 0; k < kShuffles; ++k) numbers[t].push_back(Shuffle52(deck));
    });
  for (auto& thread : threads) thread.join();
  std::set<int64_t> all;
  for (const auto& list : numbers) {
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    all.insert(list.begin(), list.end());
  }
  EXPECT_EQ(all.size(), size_t{kThreads * kShuffles});
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), kThreads * kShuffles);
}

// The "threadsafe" style runs the death statement in a freshly started child. The generator is
// keyed first so that only the hand-number source is missing when Shuffle52 must stop with a
// message naming it.
TEST(GeneratorDeathTest, ShuffleWithoutHandNumberSourceStopsWithAClearMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SeedGeneratorWithKey(FromHex("0102030405"));
  SetHandNumberSource(nullptr);
  TCardDeck deck = NewDeck52();
  EXPECT_DEATH(Shuffle52(deck), "hand-number source");
}

// The key must equal SHA-256 of the timing bytes followed by the kernel bytes. Flipping one bit of
// the last kernel byte must change it.
TEST(GeneratorTest, KeyHashesTimingSamplesWithKernelBytes) {
  std::array<uint8_t, 32> timing{}, kernel{};
  for (int k = 0; k < 32; ++k) {
    timing[k] = static_cast<uint8_t>(k);
    kernel[k] = static_cast<uint8_t>(200 + k);
  }
  std::string both(timing.begin(), timing.end());
  both.append(kernel.begin(), kernel.end());
  EXPECT_EQ(MakeGeneratorKey(timing, kernel), SHA256Digest(both));
  kernel[31] ^= 1;
  EXPECT_NE(MakeGeneratorKey(timing, kernel), SHA256Digest(both));
}

}  // namespace
}  // namespace q7
