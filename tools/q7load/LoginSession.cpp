/*
 * Runs one load session step by step. RunLoginSession connects a TLoadBrowser, then runs
 * OpenSession, CreateAccount and LogIn; each step sends one packet and waits for one of the named
 * answer commands. All steps share the one browser and a single error string, which the first
 * failing step fills. LoginMs times only the LogIn step, while TotalMs runs from the connect.
 * After a login a Logout is sent and the browser moves into the result; on failure it is destroyed
 * when the function returns.
 */
#include "LoginSession.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "accounts/PasswordHash.h"
#include "core/Hashes.h"

namespace q7::load {
namespace {

using namespace std::chrono;

// A fresh 8-hex-digit salt as the browser picks one.
std::string NewSalt() {
  // thread_local gives each session thread its own generator, seeded once from random_device, so
  // concurrent sessions need no lock.
  thread_local std::mt19937 generator{std::random_device{}()};
  char text[9];
  // "%08X" pads to eight upper-case hex digits, so 0x1A2B gives "00001A2B"; nine bytes hold the
  // eight digits and the terminator.
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(generator()));
  return text;
}

double MsSince(steady_clock::time_point start) {
  return duration<double, std::milli>(steady_clock::now() - start).count();
}

// "Login" with a Status other than "Ok" answers a refused request.
bool Refused(const TPacket& answer, std::string& error) {
  // An answer with any other command, such as "ValidateAccount" or "LoginSalt", is not a refusal,
  // so the caller goes on.
  if (answer.Value("Command") != "Login" || answer.Value("Status") == "Ok") return false;
  error = answer.Value("Text").empty() ? "refused without a text" : answer.Value("Text");
  return true;
}

}  // namespace

bool OpenSession(TLoadBrowser& browser, const TLoginTarget& target, int index, std::string& error) {
  TPacket p;
  p.Add("Response", "Session").Add("Language", "0").Add("SitePassword", target.SitePassword);
  p.Add("PC", "q7load-" + target.RunTag + "-" + std::to_string(index)).Add("Version", "7.30");
  TPacket answer;
  if (!browser.Send(p) || !browser.Await({"Session"}, answer, error)) return false;
  browser.SetID(answer.Value("ID"));
  // The ID is stored even when empty, but a "Session" answer without one still fails the step.
  if (answer.Value("ID").empty()) error = "no session ID";
  return error.empty();
}

bool CreateAccount(TLoadBrowser& browser, const std::string& name, const std::string& password,
                   std::string& error) {
  TPacket p;
  p.Add("Response", "NewAccount").Add("Player", name).Add("RealName", "Load " + name);
  p.Add("Hash", PasswordHashWithSalt(password, NewSalt())).Add("Location", "").Add("Email", "");
  TPacket answer;
  if (!browser.Send(p) || !browser.Await({"ValidateAccount", "Login"}, answer, error)) return false;
  return !Refused(answer, error);
}

bool LogIn(TLoadBrowser& browser, const std::string& name, const std::string& password,
           std::string& error) {
  TPacket request;
  request.Add("Response", "LoginRequest").Add("Player", name);
  TPacket answer;
  if (!browser.Send(request) || !browser.Await({"LoginSalt", "Login"}, answer, error)) return false;
  if (Refused(answer, error)) return false;
  TPacket login;
  login.Add("Response", "Login").Add("Player", name);
  // The hash is the SHA-256 hex of the password followed by the salt the server just sent.
  login.Add("Hash", SHA256Hex(password + answer.Value("Salt")));
  login.Add("NextHash", PasswordHashWithSalt(password, NewSalt()));
  // `answer` is reused, so Refused reads the second answer, not the salt answer.
  if (!browser.Send(login) || !browser.Await({"Login"}, answer, error)) return false;
  return !Refused(answer, error);
}

std::string LoadPlayerName(const TLoginTarget& target, int index) {
  return "ld" + target.RunTag + std::to_string(index);
}

TLoginResult RunLoginSession(const TLoginTarget& target, int index) {
  TLoginResult result;
  const std::string name = LoadPlayerName(target, index);
  const std::string password = "load-" + target.RunTag + "-" + std::to_string(index);
  // Kept on the heap so it can be moved into result.Browser after the logout.
  auto owned = std::make_unique<TLoadBrowser>(target);
  TLoadBrowser& browser = *owned;
  auto started = steady_clock::now();
  if (!browser.Connect(result.Error) || !OpenSession(browser, target, index, result.Error) ||
      !CreateAccount(browser, name, password, result.Error))
    return result;
  auto loginStarted = steady_clock::now();
  if (!LogIn(browser, name, password, result.Error)) return result;
  result.LoginMs = MsSince(loginStarted);
  result.TotalMs = MsSince(started);
  result.Ok = true;
  // Ends the session on the server at once, rather than leaving it
  // disconnected (and counted against MaxSessions) for minutes.
  TPacket logout;
  logout.Add("Response", "Logout");
  // If the Logout cannot be sent, Ok stays true but Browser stays empty and the connection closes
  // here.
  if (browser.Send(logout)) result.Browser = std::move(owned);
  return result;
}

}  // namespace q7::load
