// Thousands of malformed requests from a browser (missing, oversized,
// non-UTF-8, wrong-typed or hostile fields, requests in any order, packet
// numbers out of sequence) against the session layer: nothing throws, every
// answer is well-formed JSON, and no account is left half made or with a
// password hash that could never log in again.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "SessionFixture.h"
#include "accounts/AccountName.h"

namespace q7::test {
namespace {

class RequestRobustnessTest : public SessionFixture {
 protected:
  std::string Pick(const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(FRandom)];
  }
  std::string Value() {
    static const std::vector<std::string> kValues = {
        "",
        "Alice",
        "alice",
        "Bob_7",
        "pw",
        std::string(70000, 'A'),
        "\xff\xfe\xfd",
        "caf\xc3",
        "<script>alert(1)</script>",
        "line\nbreak|pipe=equals",
        "[1,2,3]",
        "{\"a\":1}",
        "-1",
        "99999999999999999999",
        "0A1B2C3D",
        PasswordHashWithSalt("pw", "11112222"),
        "11112222-" + std::string(64, 'G'),
        Proof("pw", "0A1B2C3D"),
        "bob@example.com",
        "P1234ABCD",
        "Male",
        "3",
    };
    return Pick(kValues);
  }
  // A sound request of a random kind with up to three fields dropped,
  // replaced or added, so that both the checks and the work behind them run.
  TPacket RandomRequest() {
    static const std::vector<std::string> kFields = {
        "Player",   "Hash",    "NextHash", "ValCode", "SessionKey", "RealName", "Location",
        "Email",    "Avatar",  "Gender",   "Custom1", "Custom5",    "PWHash",   "ReconKey",
        "Language", "Version", "PC",       "AdminID", "Info"};
    const std::string name = "P" + std::to_string(FNext++ % 500);
    const std::vector<std::pair<std::string, std::map<std::string, std::string>>> kinds = {
        {"LoginRequest", {{"Player", "Alice"}}},
        {"Login",
         {{"Player", "Alice"},
          {"Hash", Proof("pw", FAccounts->GetAccount("Alice")->GetPasswordHash().substr(0, 8))},
          {"NextHash", PasswordHashWithSalt("pw", "0A1B2C3D")}}},
        {"NewAccount",
         {{"Player", name},
          {"Hash", PasswordHashWithSalt("pw", "01020304")},
          {"Email", name + "@example.com"},
          {"RealName", "Real " + name},
          {"Location", "Town"},
          {"Gender", "Female"},
          {"Avatar", "5"}}},
        {"ChangeAccount", {{"Location", "Elsewhere"}, {"Email", "alice@example.com"}}},
        {"ResendValCode", {{"Player", name}}},
        {"ResetPassword", {{"Player", "Alice"}}},
        {"LogoutRequest", {}},
        {"Logout", {}},
        {"Reconnect", {{"Player", ""}, {"ReconKey", "00"}}},
        {"Session", {{"Version", "7.30"}, {"PC", "pc"}}},
        {"Pong", {}},
        {"Debug", {{"AdminID", "A1"}, {"Info", "x"}}},
        {"Nonsense", {}},
    };
    const auto& [response, base] =
        kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(FRandom)];
    std::map<std::string, std::string> fields = base;
    const int changes = std::uniform_int_distribution<int>(0, 3)(FRandom);
    for (int i = 0; i < changes; ++i) {
      const std::string field = Pick(kFields);
      if (std::uniform_int_distribution<int>(0, 3)(FRandom) == 0)
        fields.erase(field);
      else
        fields[field] = Value();
    }
    TPacket p;
    p.Add("Response", response);
    for (const auto& [field, value] : fields) p.Add(field, value);
    return p;
  }

  std::mt19937 FRandom{20261212};
  std::map<std::string, int> FSeen;
  int FNext = 0;
};

TEST_F(RequestRobustnessTest, MalformedRequestsBreakNothing) {
  Set(vtValidateEmails, "Yes");
  Set(vtAllowPasswordRecovery, "Yes");
  Set(vtBadPasswordMax, "0");
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  for (int i = 0; i < 4000; ++i) {
    SCOPED_TRACE(i);
    if (!FSessions->List().IsObject(id) || conn->Closing()) {
      conn = std::make_shared<TFakeConnection>("10.9." + std::to_string(i % 250) + ".1");
      id = Open(conn);
    }
    TPacket request = RandomRequest();
    // Now and then the packet number or the session ID is wrong too.
    const int twist = std::uniform_int_distribution<int>(0, 19)(FRandom);
    if (twist == 0) {
      request.Add("ID", "00000000").Add("PNum", 1);
      EXPECT_NO_THROW(FSessions->ProcessPacket(id, request, conn));
    } else if (twist == 1) {
      request.Add("ID", id).Add("PNum", "not a number");
      EXPECT_NO_THROW(FSessions->ProcessPacket(id, request, conn));
    } else {
      EXPECT_NO_THROW(Send(id, conn, request));
    }
    FClock.Advance(std::chrono::milliseconds(1500));  // past any wrong-password pause
    for (const TPacket& answer : conn->Take()) {
      EXPECT_FALSE(answer.Value("Command").empty());
      FSeen[answer.Value("Command") + ":" + answer.Value("Status")]++;
    }
  }
  // Every account there is can be logged into: a valid name and a stored hash.
  auto view = FAccounts->List().LockList();
  for (int i = 0; i < view.Count(); ++i) {
    SCOPED_TRACE(view.Key(i));
    EXPECT_EQ(AccountNameError(view.Key(i)), "");
    const std::string hash = view.Object(i)->GetPasswordHash();
    EXPECT_TRUE(IsPasswordHash(hash)) << hash;
  }
  EXPECT_EQ(Errors().find("ProcessPacket error"), std::string::npos) << Errors();
  // The mix reached the work behind the checks, not only the refusals.
  EXPECT_GT(FSeen["Login:Ok"], 0);
  EXPECT_GT(FSeen["ValidateAccount:"], 0);
  EXPECT_GT(view.Count(), 1);
}

}  // namespace
}  // namespace q7::test
