// The API's front door: the checks in their order with their exact texts,
// the lockout after wrong passwords, the whitelist, parameter and command
// names without regard to case, and the API log line.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "accounts/AccountsManager.h"
#include "core/EventLog.h"

namespace q7::test {
namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class ApiRequestTest : public ApiFixture {};

// Every refusal in text form starts with these two CRLF-ended lines, so each case only has to
// supply what follows "Error=".
constexpr const char* kErrorPrefix = "Result=Error\r\nError=";

TEST_F(ApiRequestTest, RefusalsComeInOrderWithTheirTexts) {
  struct TCase {
    std::string Setting, Value;  // a setting to change first ("" none)
    TParams Params;
    std::string Error;
  };
  // Call adds the right password whenever a case gives none, so each case fails only on what it
  // names. A missing command is reported as "Command parameter missing". An empty command still
  // passes the name check and shows an empty name after "Invalid Command: ". The last case clears
  // the stored hash, so even "secret" is refused.
  const TCase cases[] = {
      {"EnableAPI", "No", {{"Command", "SystemBalance"}}, "API access is not enabled"},
      {"", "", {{"Password", "secret"}}, "Command parameter missing"},
      {"", "", {{"Command", "SystemBalance"}, {"Password", ""}}, "Password is incorrect"},
      {"", "", {{"Command", ""}}, "Invalid Command: "},
      {"", "", {{"Command", "AccountsFly"}}, "Invalid Command: AccountsFly"},
      {"APIHash", "", {{"Command", "SystemBalance"}}, "Password is incorrect"},
  };
  for (const TCase& c : cases) {
    // FindAny looks a setting up by its name as text; the change is undone right after the check
    // below.
    if (!c.Setting.empty()) FSettings->FindAny(c.Setting)->SetsValue(c.Value);
    EXPECT_EQ(Text(c.Params), kErrorPrefix + c.Error) << c.Error;
    // All cases share one fixture, so both settings are put back after every case; otherwise
    // "EnableAPI=No" or the cleared hash would carry over into the next case.
    Set(vtEnableAPI, "Yes");
    Set(vtAPIHash, SaltedPasswordHash("secret"));
  }
  // Built by hand because Call would add the right password, and the point here is a request with
  // no Password at all.
  TPacket noPassword;
  noPassword.Add("Command", "SystemBalance");
  EXPECT_EQ(FApi->ProcessAPI(noPassword, "10.1.1.1", "").Text,
            std::string(kErrorPrefix) + "Password parameter missing");
  // Besides the reply, an unknown command is written to the error log with the caller's address
  // and the name it sent.
  EXPECT_NE(FLog->GetAllErrors().find("Failed API attempt from 10.1.1.1 (invalid command: "
                                      "AccountsFly)"),
            std::string::npos);
}

// Three wrong passwords reach the fixture's lockout limit of three; each of those refusals carries
// the fixed hold-back delay.
TEST_F(ApiRequestTest, WrongPasswordsAreHeldBackAndLockTheAddressOut) {
  for (int i = 0; i < 3; ++i) {
    const TApiReply reply = Call({{"Command", "SystemBalance"}, {"Password", "guess"}});
    EXPECT_EQ(reply.Text, std::string(kErrorPrefix) + "Password is incorrect");
    EXPECT_EQ(reply.HoldBack, TApi::kWrongPasswordHold);
  }
  // This fourth request has the right password, because Call adds it, and is still refused; the
  // lockout answer comes without a hold-back.
  const TApiReply locked = Call({{"Command", "SystemBalance"}});
  EXPECT_EQ(locked.Text, std::string(kErrorPrefix) + "Bad password max exceeded");
  EXPECT_EQ(locked.HoldBack.count(), 0);
  // Another address is not affected.
  EXPECT_TRUE(Text({{"Command", "SystemBalance"}}, "10.1.1.2").starts_with("Result=Ok"));
  // A wrong password from a fresh address is refused with the ordinary text, here in the JSON
  // shape; "YES" in capitals is taken as yes.
  EXPECT_EQ(Call({{"Command", "SystemBalance"}, {"Password", "x"}, {"JSON", "YES"}}, "10.9.9.9")
                .Text,
            "{\"Result\":\"Error\",\"Error\":\"Password is incorrect\"}");
}

TEST_F(ApiRequestTest, TheWhitelistAdmitsPatternsAndTheLocalHost) {
  // Entries are separated by a comma and a space, and "*" stands in for the last part of an
  // address.
  Set(vtAPIWhitelist, "10.0.0.*, 192.168.1.5");
  const std::pair<std::string, bool> cases[] = {
      {"10.0.0.7", true}, {"192.168.1.5", true}, {"127.0.0.1", true}, {"192.168.1.6", false}};
  for (const auto& [ip, admitted] : cases) {
    const std::string answer = Text({{"Command", "SystemBalance"}}, ip);
    if (admitted) {
      EXPECT_TRUE(answer.starts_with("Result=Ok")) << ip << ": " << answer;
    } else {
      EXPECT_EQ(answer,
                std::string(kErrorPrefix) + "Your IP (" + ip + ") is not whitelisted for API access");
    }
  }
}

TEST_F(ApiRequestTest, NamesIgnoreCaseAndTheLogLineNamesTheCaller) {
  TPacket p;
  // Add returns the packet, so calls chain; "command", "PASSWORD" and "log" show that parameter
  // names are matched without case.
  p.Add("command", "systembalance").Add("PASSWORD", "secret").Add("log", "nightly");
  EXPECT_TRUE(FApi->ProcessAPI(p, "10.1.1.1", "10.2.2.2").Text.starts_with("Result=Ok"));
  EXPECT_NE(FLog->GetAllEvents().find("systembalance from 10.1.1.1"), std::string::npos);
  EXPECT_NE(FLog->GetAllEvents().find("(nightly)"), std::string::npos);
  // With LogAPIExempt on, a request that sends Log=No writes no event, so the event text keeps
  // exactly the length it had before.
  Set(vtLogAPIExempt, "Yes");
  const size_t before = FLog->GetAllEvents().size();
  EXPECT_TRUE(Text({{"Command", "SystemBalance"}, {"Log", "No"}}).starts_with("Result=Ok"));
  EXPECT_EQ(FLog->GetAllEvents().size(), before);
}

// The restart is the operator's configured command: without one the
// request is refused, with one it runs and the answer is Ok.
TEST_F(ApiRequestTest, SystemRebootRunsTheConfiguredCommandOrRefuses) {
  // The fixture's services set no Reboot, so the request is refused with a text that points at
  // RestartCommand.
  EXPECT_EQ(Text({{"Command", "SystemReboot"}}),
            "Result=Error\r\nError=Restart is not set up: add RestartCommand to the config file");
  int runs = 0;
  std::string refusal;
  // A new TApi is built whose Reboot lambda counts its runs and returns the text held in refusal;
  // while that text is empty the request answers Ok.
  TApiServices services;
  services.Ops = FOps;
  services.Settings = FSettings.get();
  services.Reboot = [&] {
    ++runs;
    return refusal;
  };
  FApi = std::make_unique<TApi>(std::move(services), &FLockout);
  EXPECT_EQ(Text({{"Command", "SystemReboot"}}), "Result=Ok");
  // A non-empty text from Reboot comes back word for word as the error; runs reaching 2 shows the
  // command ran for both requests, the refused one included.
  refusal = "Restart command could not be started (No such file or directory)";
  EXPECT_EQ(Text({{"Command", "SystemReboot"}}), "Result=Error\r\nError=" + refusal);
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace q7::test
