/*
 * Checks the text-level network helpers: matching an address against an allow pattern, taking the
 * host out of "host:port" text and URLs, recognizing domain names and local hosts, and writing an
 * address with its proxy.
 */
#include "core/NetText.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(NetTextTest, MatchIP) {
  struct TCase {
    const char* Address;
    const char* Pattern;
    bool Match;
  };
  // IPv4 patterns are dot-separated parts compared as text, "*" matching any one part, and a
  // shorter pattern matches as a prefix of whole parts; blanks around the address are trimmed.
  // IPv6 matches in full or "::" form, with hex case and leading zeros ignored, and an address
  // never matches a pattern of the other family.
  const TCase cases[] = {
      {"1.2.3.4", "1.2.3.4", true},
      {"1.2.3.4", "1.2.*.4", true},
      {"1.2.3.4", "1.2.*.*", true},
      {"1.2.3.4", "*.*.*.*", true},
      {"1.2.3.4", "1.2.3.5", false},
      {"1.2.3.45", "1.2.3.4", false},
      {"1.2.3.4", "1.2.3", true},   // a prefix of whole parts
      {"1.2.3.4", "1.2.*", true},   // only the pattern's own parts count
      {"1.2.3.4", "*", true},
      {"1.3.3.4", "1.2.*", false},
      {"1.2.3.4", "01.2.3.4", false},  // parts compare as text
      {"1.2.3.4.5", "1.2.3.4", false},
      {" 1.2.3.4 ", "1.2.3.4", true},
      {"1.2.3.4", "", false},
      {"", "*.*.*.*", false},
      {"0:0:0:0:0:0:0:1", "0:0:0:0:0:0:0:1", true},
      {"0:0:0:0:0:0:0:1", "::1", true},
      {"::1", "0:0:0:0:0:0:0:1", true},
      {"2001:db8::5", "2001:DB8:*:*:*:*:*:*", true},
      {"2001:db8::5", "2001:0db8:0:0:0:0:0:5", true},
      {"2001:db8::5", "2001:db9:*:*:*:*:*:*", false},
      {"1.2.3.4", "::1", false},  // families differ
      {"::1", "127.0.0.1", false},
      {"::1", "*.*.*.*", false},
      {"127.0.0.1", "localhost", true},  // a host name is resolved (from /etc/hosts)
      {"10.0.0.1", "localhost", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Address) + " ~ " + c.Pattern);
    EXPECT_EQ(MatchIP(c.Address, c.Pattern), c.Match);
  }
}

TEST(NetTextTest, HostOfAddressAndURL) {
  // Without a colon there is no port, and the result is empty; ":80" has an empty host.
  EXPECT_EQ(HostOfAddress("example.com:8080"), "example.com");
  EXPECT_EQ(HostOfAddress("example.com"), "");
  EXPECT_EQ(HostOfAddress(":80"), "");
  // The host lies between any scheme and user info and the first port, path, query or fragment,
  // and keeps its case and any IPv6 brackets.
  const std::pair<const char*, const char*> urls[] = {
      {"http://example.com/x", "example.com"},
      {"https://user:pw@Example.com:8443/p?q=1", "Example.com"},
      {"example.com", "example.com"},
      {"http://[::1]:8080/", "[::1]"},
      {"ws://host?x", "host"},
      {"http://host#frag", "host"},
      {"", ""},
  };
  for (const auto& [url, host] : urls) EXPECT_EQ(HostOfURL(url), host) << url;
}

TEST(NetTextTest, IsDomainNameAndIsLocalHost) {
  // A domain needs a dot and a last label that is not all digits, so "example.c0m" passes and
  // "example.123" and "localhost" do not; a path or port after it is allowed.
  const std::pair<const char*, bool> domains[] = {
      {"example.com", true}, {"example.com/path", true}, {"www.example.co.uk:8080", true},
      {"example.c0m", true}, {"localhost", false},       {"1.2.3.4", false},
      {"example.", false},   {"example.123", false},     {"", false},
      {"[::1]", false},
  };
  for (const auto& [text, domain] : domains) EXPECT_EQ(IsDomainName(text), domain) << text;
  const std::pair<const char*, bool> locals[] = {
      {"localhost", true},         {"LOCALHOST:8080/x", true},
      {"127.0.0.1", true},         {"[::1]:81", true},
      {"[0:0:0:0:0:0:0:1]", true}, {"127.0.0.2", false},
      {"example.com", false},      {"", false},
  };
  for (const auto& [text, local] : locals) EXPECT_EQ(IsLocalHost(text), local) << text;
}

TEST(NetTextTest, IPWithProxy) {
  EXPECT_EQ(IPWithProxy("1.2.3.4", ""), "1.2.3.4");
  EXPECT_EQ(IPWithProxy("1.2.3.4", "10.0.0.1"), "1.2.3.4 (proxy 10.0.0.1)");
}

}  // namespace
}  // namespace q7
