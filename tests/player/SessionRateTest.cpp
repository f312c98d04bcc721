// What one address may do per window: create accounts (an hour) and try to
// log in (a minute). Other addresses are never held back by it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "SessionFixture.h"
#include "player/AddressRate.h"

namespace q7::test {
namespace {

using namespace std::chrono_literals;
using TConn = std::shared_ptr<TFakeConnection>;

TEST(AddressRateTest, CountsPerAddressAndWindow) {
  TAddressRate rate(1000);
  struct TStep {
    const char* Address;
    uint32_t Tick;
    uint32_t Limit;
    bool Allowed;
  } steps[] = {
      {"a", 0, 2, true},     {"a", 10, 2, true},    {"a", 20, 2, false},   // third in the window
      {"b", 20, 2, true},                                                    // another address
      {"a", 999, 2, false},  {"a", 1000, 2, true},  {"a", 1001, 2, true},  // a new window
      {"a", 1002, 2, false}, {"a", 1002, 0, true},                          // 0: no limit
      {"c", 0xFFFFFFF0u, 1, true}, {"c", 5, 1, false}, {"c", 1000, 1, true},  // across the wrap
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(std::string(s.Address) + " at " + std::to_string(s.Tick));
    EXPECT_EQ(rate.Allow(s.Address, s.Tick, s.Limit), s.Allowed);
  }
}

TEST(AddressRateTest, PastWindowsAreForgotten) {
  TAddressRate rate(1000);
  // A flood of addresses whose windows are over is dropped once the table
  // has doubled: what stays are the addresses of the windows still open.
  for (int i = 0; i < 10000; ++i) rate.Allow("10.0." + std::to_string(i), 0, 5);
  for (int i = 0; i < 7000; ++i) rate.Allow("10.1." + std::to_string(i), 5000, 5);
  EXPECT_EQ(rate.Addresses(), 7000u);
}

class SessionRateTest : public SessionFixture {
 protected:
  std::vector<TPacket> NewAccount(const std::string& id, const TConn& conn,
                                  const std::string& name) {
    TPacket p;
    p.Add("Response", "NewAccount").Add("Player", name).Add("RealName", "R");
    p.Add("Hash", PasswordHashWithSalt("pw", "01020304")).Add("Email", "");
    Send(id, conn, p);
    return conn->Take();
  }
};

TEST_F(SessionRateTest, NewAccountsPerAddressAreLimitedForAnHour) {
  Set(vtMaxNewAccountsIP, "3");
  auto conn = std::make_shared<TFakeConnection>("10.1.1.1");
  std::string id = Open(conn);
  for (const char* name : {"Ann", "Bea", "Cal"})
    EXPECT_EQ(NewAccount(id, conn, name).at(1).Value("Text"),
              LangFormat("AccountCreated", 0, {name}));
  auto refused = NewAccount(id, conn, "Dan");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].Value("Status"), "Error");
  EXPECT_EQ(refused[0].Value("Text"), LangText("AccountNewMaxIP", 0));
  EXPECT_FALSE(FAccounts->GetAccount("Dan"));
  // A second session from the same address counts against the same limit.
  auto again = std::make_shared<TFakeConnection>("10.1.1.1");
  std::string againID = Open(again);
  EXPECT_EQ(NewAccount(againID, again, "Dan").at(0).Value("Text"),
            LangText("AccountNewMaxIP", 0));
  auto other = std::make_shared<TFakeConnection>("10.2.2.2");
  std::string otherID = Open(other);
  EXPECT_EQ(NewAccount(otherID, other, "Eve").at(1).Value("Text"),
            LangFormat("AccountCreated", 0, {"Eve"}));
  FClock.Advance(1h);
  EXPECT_EQ(NewAccount(id, conn, "Dan").at(1).Value("Text"),
            LangFormat("AccountCreated", 0, {"Dan"}));
}

TEST_F(SessionRateTest, LoginsPerAddressAreLimitedForAMinute) {
  Set(vtMaxLoginsIP, "3");
  AddAccount("Ann", "pw", "00000000");
  auto conn = std::make_shared<TFakeConnection>("10.1.1.1");
  std::string id = Open(conn);
  const char* salts[] = {"00000000", "00000001", "00000002", "00000003", "00000004"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Login(id, conn, "Ann", "pw", salts[i], salts[i + 1]).Value("Status"), "Ok");
  TPacket refused = Login(id, conn, "Ann", "pw", salts[3], salts[4]);
  EXPECT_EQ(refused.Value("Status"), "Error");
  EXPECT_EQ(refused.Value("Text"), LangText("MessageMaxLogins", 0));
  EXPECT_NE(Events().find("Login denied to Ann due to too many logins from IP 10.1.1.1"),
            std::string::npos);
  auto other = std::make_shared<TFakeConnection>("10.2.2.2");
  std::string otherID = Open(other);
  EXPECT_EQ(Login(otherID, other, "Ann", "pw", salts[3], salts[4]).Value("Status"), "Ok");
  // The first session was ended by that login; a new one from the first
  // address may log in once the minute is over.
  FClock.Advance(60s);
  auto later = std::make_shared<TFakeConnection>("10.1.1.1");
  std::string laterID = Open(later);
  EXPECT_EQ(Login(laterID, later, "Ann", "pw", salts[4], salts[0]).Value("Status"), "Ok");
}

}  // namespace
}  // namespace q7::test
