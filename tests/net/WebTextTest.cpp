// URL decoding, host checks and address patterns.
#include <gtest/gtest.h>

#include "net/WebText.h"

namespace q7 {
namespace {

TEST(WebText, URLDecode) {
  EXPECT_EQ(URLDecode("a+b%20c"), "a b c");
  EXPECT_EQ(URLDecode("Player=J%C3%BCrgen"), "Player=J\xC3\xBCrgen");
  EXPECT_EQ(URLDecode("%zz!"), "?!") << "not hex: a question mark";
  EXPECT_EQ(URLDecode("100%"), "100?");
  EXPECT_EQ(URLDecode("%41%4a%4A"), "AJJ");
  EXPECT_EQ(URLDecode("%FF"), "\xEF\xBF\xBD") << "a malformed byte becomes U+FFFD";
  EXPECT_EQ(PercentDecode("a+b%2Fc%zz%4"), "a+b/c%zz%4");
  EXPECT_EQ(PathEncode("/a b/\xC3\xA9?#"), "/a%20b/%C3%A9%3F%23");
  EXPECT_EQ(HTMLEscape("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

TEST(WebText, HostChecks) {
  struct TCase {
    const char* Host;
    bool Domain;
    bool Local;
  };
  for (const TCase& test : {
           TCase{"poker.example.com", true, false},
           TCase{"poker.example.com:8080", true, false},
           TCase{"localhost", false, true},
           TCase{"localhost:80", false, true},
           TCase{"127.0.0.1", false, true},
           TCase{"127.0.0.1:8080", false, true},
           TCase{"[::1]", false, true},
           TCase{"[::1]:80", false, true},
           TCase{"[0:0:0:0:0:0:0:1]", false, true},
           TCase{"10.0.0.7", false, false},
           TCase{"example.", false, false},
           TCase{"example.123", false, false},
           TCase{"example.1a", true, false},
           TCase{"", false, false},
       }) {
    SCOPED_TRACE(test.Host);
    EXPECT_EQ(IsDomainName(test.Host), test.Domain);
    EXPECT_EQ(IsLocalHost(test.Host), test.Local);
  }
  EXPECT_EQ(HostOfURL("https://a.example:8443/x?y"), "a.example");
  EXPECT_EQ(HostOfURL("a.example/x"), "a.example");
  EXPECT_EQ(IPWithProxy("1.2.3.4", ""), "1.2.3.4");
  EXPECT_EQ(IPWithProxy("1.2.3.4", "10.0.0.1"), "1.2.3.4 (proxy 10.0.0.1)");
}

TEST(WebText, MatchIP) {
  struct TCase {
    const char* Address;
    const char* Pattern;
    bool Match;
  };
  for (const TCase& test : {
           TCase{"10.1.2.3", "10.1.*.*", true},
           TCase{"10.2.2.3", "10.1.*.*", false},
           TCase{"10.1.2.3", "10.1.2.3", true},
           TCase{"10.1.2.3", "10.1.2.30", false},
           TCase{"10.1.2.3", "*.*.*.3", true},
           TCase{"10.1.2.3", "10.1.*", false},
           TCase{"0:0:0:0:0:0:0:1", "0:0:0:0:0:0:0:1", true},
           TCase{"2001:db8:0:0:0:0:0:5", "2001:db8:*:*:*:*:*:*", true},
           TCase{"10.1.2.3", "2001:db8:*:*:*:*:*:*", false},
           TCase{"0:0:0:0:0:0:0:1", "127.0.0.1", false},
           TCase{"127.0.0.1", "localhost", true},
           TCase{"127.0.0.1", "no-such-host.invalid", false},
           TCase{"", "*.*.*.*", false},
       }) {
    SCOPED_TRACE(std::string(test.Address) + " ~ " + test.Pattern);
    EXPECT_EQ(MatchIP(test.Address, test.Pattern), test.Match);
  }
  const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(IPv6Text(loopback), "0:0:0:0:0:0:0:1");
}

}  // namespace
}  // namespace q7
