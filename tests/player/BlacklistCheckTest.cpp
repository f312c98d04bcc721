// The blacklist as the sessions use it: at the opening exchange on address
// and PC, at login on player, address and PC.
#include <gtest/gtest.h>

#include <utility>

#include "SessionFixture.h"

namespace q7::test {
namespace {

class BlacklistCheckTest : public SessionFixture {
 protected:
  void Ban(const std::string& what) {
    std::lock_guard lock(FGuardLock);
    FBanned.insert(what);
  }
  void Unban(const std::string& what) {
    std::lock_guard lock(FGuardLock);
    FBanned.erase(what);
  }
  std::vector<std::string> Checks() {
    std::lock_guard lock(FGuardLock);
    return std::exchange(FBlacklistChecks, {});
  }
};

TEST_F(BlacklistCheckTest, BlacklistedConnectionGetsTheFarewell) {
  Ban("pc-bad");
  auto conn = std::make_shared<TFakeConnection>("10.1.2.3");
  std::string id = FSessions->CreateSession(conn);
  TPacket p;
  // Refused before the version is looked at.
  p.Add("Response", "Session").Add("SitePassword", "").Add("PC", "pc-bad");
  p.Add("Version", "6.00").Add("PNum", "1");
  FSessions->ProcessPacket(id, p, conn);
  auto out = conn->Take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Text"), LangText("AccountBanned", 0));
  EXPECT_EQ(out[0].Value("Disconnect"), "Yes");
  EXPECT_TRUE(conn->Closing());
  EXPECT_FALSE(FSessions->List().IsObject(id));
  EXPECT_EQ(Checks(), std::vector<std::string>{"|10.1.2.3|pc-bad"});
  EXPECT_NE(Events().find("Connection denied to IP 10.1.2.3, PC pc-bad due to blacklisting"),
            std::string::npos);
  EXPECT_EQ(Errors().find("version mismatch"), std::string::npos);

  // Another browser from the same address is let in.
  auto other = std::make_shared<TFakeConnection>("10.1.2.3");
  Open(other);
  EXPECT_FALSE(other->Closing());
  EXPECT_EQ(Checks(), std::vector<std::string>{"|10.1.2.3|pc-10.1.2.3"});
}

TEST_F(BlacklistCheckTest, BlacklistedLoginIsRefusedBeforeAnythingElse) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  Checks();
  Ban("Alice");
  {
    std::lock_guard lock(FGuardLock);
    FFailures["10.1.1.1"] = 3;  // the lockout comes second
  }
  TPacket refused = Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222");
  EXPECT_EQ(refused.Value("Status"), "Error");
  EXPECT_EQ(refused.Value("Text"), LangText("AccountBanned", 0));
  EXPECT_EQ(Checks(), std::vector<std::string>{"Alice|10.1.1.1|pc-10.1.1.1"});
  EXPECT_NE(Events().find("Login denied to Alice due to blacklisting"), std::string::npos);
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "0A1B2C3D"));
  EXPECT_FALSE(conn->Closing());  // the session stays, anonymous

  // Lifted, the same session logs in.
  Unban("Alice");
  {
    std::lock_guard lock(FGuardLock);
    FFailures.clear();
  }
  EXPECT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
}

}  // namespace
}  // namespace q7::test
