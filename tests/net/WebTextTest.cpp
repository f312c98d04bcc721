// The HTTP side's own text helpers.
#include <gtest/gtest.h>

#include "net/WebText.h"

namespace q7 {
namespace {

TEST(WebText, PathBytesEncodingAndEscapes) {
  EXPECT_EQ(PathDecode("/a%20b/%C3%A9"), "/a b/\xC3\xA9") << "bytes, not code points";
  // '+' is kept as it is, %2F becomes '/', and the malformed "%zz" and the truncated "%4" pass
  // through unchanged.
  EXPECT_EQ(PathDecode("/a+b%2Fc%zz%4"), "/a+b/c%zz%4");
  EXPECT_EQ(PathDecode("%41"), "A");
  EXPECT_EQ(PathDecode("%4"), "%4");
  EXPECT_EQ(PathEncode("/a b/\xC3\xA9?#"), "/a%20b/%C3%A9%3F%23");
  // %25 decodes to '%', which encoding turns back into %25, so the round trip is exact.
  EXPECT_EQ(PathEncode(PathDecode("/x%25y")), "/x%25y");
  EXPECT_EQ(HTMLEscape("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
  const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // Groups are printed without leading zeros and without collapsing runs of zero groups.
  EXPECT_EQ(IPv6Text(loopback), "0:0:0:0:0:0:0:1");
  const unsigned char doc[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xab, 0xcd};
  EXPECT_EQ(IPv6Text(doc), "2001:db8:0:0:0:0:0:abcd");
}

}  // namespace
}  // namespace q7
