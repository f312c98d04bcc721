/*
 * Checks the hashing and encoding helpers against published test vectors: CRC-32 of strings and
 * files, SHA-256 as upper-case hex, Base64 both ways, the WebSocket accept key, splitting a salted
 * hash, and signed fixed-width hex codes.
 */
#include "core/Hashes.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace q7 {
namespace {

TEST(HashesTest, CRC32KnownValues) {
  EXPECT_EQ(CRC32("123456789"), 0xCBF43926u);
  EXPECT_EQ(CRC32(""), 0u);
  // Continuing from an earlier block gives the CRC of the whole.
  EXPECT_EQ(CRC32("56789", CRC32("1234")), 0xCBF43926u);
}

TEST(HashesTest, FileCRC32) {
  test::TTempDir dir;
  test::WriteFile(dir.Path() / "check.txt", "123456789");
  test::WriteFile(dir.Path() / "empty.txt", "");
  // A large file must hash to the same value as the same bytes held in memory.
  std::string big(200000, 'x');
  test::WriteFile(dir.Path() / "big.bin", big);
  EXPECT_EQ(FileCRC32(dir.File("check.txt")), 0xCBF43926u);
  EXPECT_EQ(FileCRC32(dir.File("empty.txt")), 0u);
  EXPECT_EQ(FileCRC32(dir.File("big.bin")), CRC32(big));
  // A missing file, an empty path and a directory each give 0, the same as an empty file, so 0
  // alone cannot tell a failure from empty content.
  EXPECT_EQ(FileCRC32(dir.File("missing.txt")), 0u);
  EXPECT_EQ(FileCRC32(""), 0u);
  EXPECT_EQ(FileCRC32(dir.Path().string()), 0u);
}

TEST(HashesTest, SHA256Hex) {
  EXPECT_EQ(SHA256Hex("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(SHA256Hex(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
  // Non-ASCII input is hashed as its bytes; only the length of the hex text is checked here.
  EXPECT_EQ(SHA256Hex("é").size(), 64u);
}

TEST(HashesTest, Base64BothWays) {
  // RFC 4648's vectors.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff", 2), "AP8="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    std::string back;
    EXPECT_TRUE(Base64Decode(text, back)) << text;
    EXPECT_EQ(back, bytes);
  }
  std::string out;
  EXPECT_TRUE(Base64Decode("Zm9v\r\nYmFy\r\n", out));  // line breaks are skipped
  EXPECT_EQ(out, "foobar");
  // Each is refused and leaves out empty: a short group, a character outside the alphabet, an
  // inner blank (only CR and LF are skipped), and padding before data.
  for (const char* bad : {"Zm9", "Zm9v!", "Zm 9v", "====x"}) {
    EXPECT_FALSE(Base64Decode(bad, out)) << bad;
    EXPECT_EQ(out, "");
  }
}

TEST(HashesTest, WebSocketAcceptKey) {
  // The example of RFC 6455, section 1.3.
  EXPECT_EQ(WebSocketAcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(HashesTest, HashSplit) {
  std::string salt = "old", hash = "old";
  // With no dash the split fails and both outputs are cleared rather than left at their old
  // values.
  EXPECT_FALSE(HashSplit("nodash", salt, hash));
  EXPECT_EQ(salt, "");
  EXPECT_EQ(hash, "");
  EXPECT_TRUE(HashSplit("ab12-CDEF-GH", salt, hash));
  EXPECT_EQ(salt, "ab12");
  EXPECT_EQ(hash, "CDEF-GH");
  // The salt ends at the first dash and the rest is the hash, later dashes included; here 70 'A'
  // come back as 64, so the hash part is cut to 64 characters.
  EXPECT_TRUE(HashSplit("-" + std::string(70, 'A'), salt, hash));
  EXPECT_EQ(salt, "");
  EXPECT_EQ(hash, std::string(64, 'A'));
}

TEST(HashesTest, HexCode) {
  EXPECT_EQ(HexCode(0), "00000000");
  EXPECT_EQ(HexCode(31), "0000001F");
  // A negative number prints the hex of its magnitude inside parentheses, and INT64_MIN, whose
  // magnitude does not fit in int64, prints as 8000000000000000.
  EXPECT_EQ(HexCode(-31), "(0000001F)");
  // Eight digits is a minimum, not a limit: 0x123456789 needs nine.
  EXPECT_EQ(HexCode(0x123456789), "123456789");
  EXPECT_EQ(HexCode(INT64_MIN), "(8000000000000000)");
  // Sort keys: fixed width keeps numeric order in text order.
  EXPECT_LT(HexCode(9), HexCode(10));
  EXPECT_LT(HexCode(255), HexCode(4096));
}

}  // namespace
}  // namespace q7
