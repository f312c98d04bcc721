/*
 * Checks SHA-256 hashing against standard vectors and against OpenSSL's one-shot SHA256, both
 * through the free function SHA256Digest and through TSHAObject fed in pieces. The object is used
 * as a series of HashBuffer calls, then FinalizeHash, then Hash, and Create resets it to start a
 * new digest.
 */
#include "cards/SHAObject.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <random>
#include <string>

namespace q7 {
namespace {

// Lower-case hex, high nibble first and two characters per byte, so digests compare as text and
// print readably on failure.
std::string Hex(const TSHA256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

TEST(SHAObjectTest, StandardVectors) {
  struct TCase {
    std::string Input;
    const char* Digest;
  };
  const TCase cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Hex(SHA256Digest(c.Input)), c.Digest) << c.Input.size();
}

// Lengths around the 55/56/64-byte padding edges, fed in uneven pieces,
// against OpenSSL's digest.
TEST(SHAObjectTest, MatchesOpenSSLAcrossLengthsAndSplits) {
  std::mt19937 random(7);
  // Lengths 0 to 300 cross the 64-byte block and padding edges several times. Each input is fed in
  // random pieces of 1 to 70 bytes, the last one clipped to what is left, so block boundaries fall
  // both inside and between calls.
  for (size_t length = 0; length <= 300; ++length) {
    std::string input(length, '\0');
    for (char& ch : input) ch = static_cast<char>(random());
    TSHA256Digest expected{};
    SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), expected.data());
    TSHAObject sha;
    size_t at = 0;
    while (at < input.size()) {
      const size_t piece = std::min<size_t>(input.size() - at, 1 + random() % 70);
      sha.HashBuffer(input.data() + at, piece);
      at += piece;
    }
    sha.FinalizeHash();
    ASSERT_EQ(Hex(sha.Hash()), Hex(expected)) << "length " << length;
  }
}

// Bytes hashed before Create must not reach the digest: the result has to equal the plain digest
// of the bytes fed after it.
TEST(SHAObjectTest, CreateStartsOver) {
  TSHAObject sha;
  sha.HashBuffer("garbage", 7);
  sha.Create();
  sha.HashBuffer("abc", 3);
  sha.FinalizeHash();
  EXPECT_EQ(Hex(sha.Hash()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace q7
