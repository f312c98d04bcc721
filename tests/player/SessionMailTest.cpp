// Mail answers that come after the request: the session is told when the
// mail server has spoken, and a session gone by then is left alone.
#include <gtest/gtest.h>

#include "SessionFixture.h"

namespace q7::test {
namespace {

class SessionMailTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    Set(vtValidateEmails, "Yes");
    FDeferMail = true;
  }
  void NewAccount(const std::string& id, const std::shared_ptr<TFakeConnection>& conn) {
    TPacket p;
    p.Add("Response", "NewAccount").Add("Player", "Bob").Add("Email", "bob@example.com");
    p.Add("Hash", PasswordHashWithSalt("pw", "01020304"));
    Send(id, conn, p);
  }
  void Answer(const std::string& error) {
    std::vector<TMailDone> pending;
    {
      std::lock_guard lock(FGuardLock);
      pending.swap(FPendingMail);
    }
    ASSERT_EQ(pending.size(), 1u);
    pending[0](error);
  }
};

TEST_F(SessionMailTest, TheOutcomeIsShownWhenKnown) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = Open(conn);
  NewAccount(id, conn);
  auto out = conn->Take();
  ASSERT_EQ(out.size(), 2u);  // "ValidateAccount" and AccountCreated, nothing about the mail yet
  EXPECT_EQ(Events().find("Validation code emailed"), std::string::npos);
  Answer("");
  out = conn->Take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Title"), LangText("DialogMessage", 0));
  EXPECT_EQ(out[0].Value("Text"), LangText("ValCodeSent", 0));
  EXPECT_NE(Events().find("Validation code emailed to Bob at bob@example.com"), std::string::npos);

  TPacket resend;
  resend.Add("Response", "ResendValCode").Add("Player", "Bob");
  Send(id, conn, resend);
  EXPECT_EQ(conn->Pending(), 0u);
  Answer("Timeout was reached");
  EXPECT_EQ(conn->Take().at(0).Value("Text"), LangFormat("ValCodeError", 0, {"bob@example.com"}));
  EXPECT_NE(Errors().find("Email failure (Timeout was reached) sending validation code to Bob"),
            std::string::npos);
}

TEST_F(SessionMailTest, ASessionGoneMeanwhileIsLeftAlone) {
  auto conn = std::make_shared<TFakeConnection>();
  const std::string id = Open(conn);
  NewAccount(id, conn);
  conn->Take();
  TPacket logout;
  logout.Add("Response", "Logout");
  Send(id, conn, logout);
  ASSERT_FALSE(FSessions->List().IsObject(id));
  conn->Take();
  Answer("");
  EXPECT_EQ(conn->Pending(), 0u);
  // The outcome is still logged: the code went out.
  EXPECT_NE(Events().find("Validation code emailed to Bob at bob@example.com"), std::string::npos);
}

}  // namespace
}  // namespace q7::test
