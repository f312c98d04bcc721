// The login exchange. The password never travels: the console proves it
// knows the stored salted hash (it sends SHA256Hex(password + salt), whose
// SHA256Hex is the stored part after the "-") and supplies the next stored
// hash itself, with a fresh salt, so a recorded login cannot be replayed.
//
// The Administrator's hash is the AdminHash setting (also written to the
// config file, where --set-admin-password keeps it). A player account that
// carries an admin rights profile logs in the same way with its own
// password hash, which rotates just the same (the password stays valid:
// the stored form is the one the player login checks).
#include "accounts/AccountsManager.h"
#include "admin/AdminSessions.h"
#include "core/GUIUpdate.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/NetText.h"
#include "core/Strings.h"
#include "protection/InvalidLogins.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr size_t kMaxUserName = 64;
constexpr size_t kMaxHash = 200;

bool IsAdministrator(std::string_view name) {
  return SameText(name, TAdminSession::kAdministrator);
}

// The account's admin profile when it has one that exists, else "".
std::string AccountProfile(const TServiceContext& context, const std::string& name,
                           std::string* storedHash = nullptr, std::string* accountName = nullptr) {
  if (!context.Accounts) return {};
  TObjRef<TAccountData> account = context.Accounts->GetAccount(name);
  if (!account) return {};
  const std::string profile = account->GetAdminProfile();
  if (profile.empty() || !context.Accounts->Rights().ProfileExists(profile)) return {};
  if (storedHash) *storedHash = account->GetPasswordHash();
  if (accountName) *accountName = account->GetPlayer();
  return profile;
}

// A hash text of the stored form: salt, "-", 64 hex digits.
bool WellFormedHash(const std::string& text) {
  std::string salt, hash;
  return text.size() <= kMaxHash && HashSplit(text, salt, hash) && !salt.empty() &&
         hash.size() == 64;
}

}  // namespace

bool TAdminSessions::Whitelisted(const std::string& ip) const {
  const std::string whitelist = FContext.Settings->sValue(vtAdminWhitelist);
  if (whitelist.empty() || ip == "127.0.0.1" || ip == "0:0:0:0:0:0:0:1" || ip == "::1") return true;
  for (const std::string& line : SplitText(ReplaceAll(ReplaceAll(whitelist, "\r\n", "\n"), ", ", "\n"), "\n")) {
    const std::string_view entry = Trim(line);
    if (!entry.empty() && MatchIP(ip, entry)) return true;
  }
  return false;
}

// A refusal after the pause that slows down guessing; the strand does not
// wait for it.
void TAdminSessions::Refuse(TAdminSession& session, const std::string& message) {
  if (FConfig.FailurePause.count() <= 0) {
    session.AdminMessage(message);
    return;
  }
  session.Connection()->RunAfter(FConfig.FailurePause,
                                 [conn = session.Connection(), message] {
                                   TPacket packet;
                                   packet.AddQuoted("Command", "AdminMessage");
                                   packet.Add("Message", JSONArray({message}, true));
                                   conn->Push(JSONObject(packet));
                                 });
}

void TAdminSessions::LoginRequest(TAdminSession& session, const TPacket& packet) {
  const std::string name(Trim(packet.Value("UserName")));
  const std::string& ip = session.IP();
  if (name.empty()) return session.AdminMessage("No user name specified");
  if (!Whitelisted(ip)) {
    FContext.Error("Failed Admin Console login attempt from " + ip + " (not in whitelist)");
    return session.AdminMessage("Your IP (" + ip + ") is not whitelisted for admin console access");
  }
  std::string stored, salt, hash;
  std::string user(TAdminSession::kAdministrator);
  if (IsAdministrator(name)) {
    stored = FContext.Settings->sValue(vtAdminHash);
    if (!HashSplit(stored, salt, hash)) return session.AdminMessage("Administrator account is currently disabled");
  } else if (name.size() > kMaxUserName ||
             AccountProfile(FContext, name, &stored, &user).empty() ||
             !HashSplit(stored, salt, hash)) {
    return Refuse(session, "User name " + name.substr(0, kMaxUserName) + " not found");
  }
  TPacket answer;
  answer.AddQuoted("Command", "AdminLoginSalt");
  answer.AddQuoted("SessionID", session.ID());
  answer.AddQuoted("UserName", user);
  answer.AddQuoted("Salt", salt);
  session.SendPacket(answer);
}

void TAdminSessions::Login(TAdminSession& session, const TPacket& packet) {
  const std::string name(Trim(packet.Value("UserName")));
  const std::string& ip = session.IP();
  TInvalidLogins& lockout = FConfig.Lockout ? *FConfig.Lockout : InvalidLogins();
  if (lockout.IsBlocked(ip)) {
    FContext.Event("Admin", "Login denied to " + name.substr(0, kMaxUserName) +
                                " due to bad password max from IP " + ip);
    return session.AdminMessage("Bad password maximum reached. Try again after 5 minutes.");
  }
  if (!Whitelisted(ip)) {
    FContext.Error("Failed Admin Console login attempt from " + ip + " (not in whitelist)");
    return session.AdminMessage("Your IP (" + ip + ") is not whitelisted for admin console access");
  }
  const std::string proof = packet.Value("Hash");
  const std::string next = packet.Value("NextHash");
  if (proof.empty() || next.empty()) return session.AdminMessage("Invalid password hash");
  // The next hash becomes the stored one: it must have the stored form, or
  // the account would be locked out for good.
  if (proof.size() > kMaxHash || !WellFormedHash(next)) return session.AdminMessage("Invalid password hash");

  const bool administrator = IsAdministrator(name);
  std::string stored, user(TAdminSession::kAdministrator), profile;
  if (administrator) {
    stored = FContext.Settings->sValue(vtAdminHash);
  } else if (name.size() <= kMaxUserName) {
    profile = AccountProfile(FContext, name, &stored, &user);
  }
  std::string salt, hash;
  if ((!administrator && profile.empty()) || !HashSplit(stored, salt, hash)) {
    lockout.AddIP(ip);
    return Refuse(session, administrator ? "Administrator account is currently disabled"
                                         : "User name " + name.substr(0, kMaxUserName) + " not found");
  }
  if (SHA256Hex(proof) != hash) {
    lockout.AddIP(ip);
    return Refuse(session, "Password is incorrect");
  }
  if (administrator) {
    TSysVar& var = FContext.Settings->Var(vtAdminHash);
    var.SetsValue(next);
    if (FConfig.StoreAdminHash) {
      const std::string error = FConfig.StoreAdminHash(next);
      if (!error.empty()) FContext.Error("Admin hash not stored in the config file: " + error);
    }
  } else if (TObjRef<TAccountData> account = FContext.Accounts->GetAccount(user)) {
    account->SetPasswordHash(next);
    FContext.Accounts->SaveAccounts(false);
  }
  CompleteLogin(session, user, administrator, profile);
}

TProfileRights TAdminSessions::RightsOf(const std::string& profile) const {
  if (profile.empty() || !FContext.Accounts) return {};
  return FContext.Accounts->Rights().GetProfileRights(profile);
}

void TAdminSessions::CompleteLogin(TAdminSession& session, const std::string& name,
                                   bool administrator, const std::string& profile) {
  session.LogIn(name, administrator, RightsOf(profile), FContext.Now());
  LoadLayouts(session);
  TPacket answer;
  answer.AddQuoted("Command", "AdminLogin");
  answer.AddQuoted("UserName", name);
  answer.AddQuoted("SessionID", session.ID());
  session.SendPacket(answer);
  FContext.Event("Admin", name + " logged into session " + session.ID() + " from IP " + session.IP());
  KillDuplicates(session);
}

void TAdminSessions::ReconnectSession(TAdminSession& session, const TPacket& packet) {
  const std::string name(Trim(packet.Value("UserName")));
  if (name.empty() || name.size() > kMaxUserName) return;
  const bool administrator = IsAdministrator(name);
  std::string stored, user(TAdminSession::kAdministrator), profile;
  if (administrator) {
    stored = FContext.Settings->sValue(vtAdminHash);
  } else {
    profile = AccountProfile(FContext, name, &stored, &user);
    if (profile.empty()) return;
  }
  std::string storedSalt, storedHash, salt, hash;
  const bool known = HashSplit(stored, storedSalt, storedHash);
  if (!known || !HashSplit(packet.Value("Hash"), salt, hash) || hash != storedHash) {
    FContext.Event("Admin", user + " hash mismatch on reconnect attempt from IP " + session.IP());
    return;
  }
  session.QueueClear();
  session.Reconnect(user, administrator, RightsOf(profile));
  LoadLayouts(session);
  TPacket answer;
  answer.AddQuoted("Command", "AdminReconnect");
  answer.AddQuoted("SessionID", session.ID());
  answer.AddQuoted("UserName", user);
  session.SendPacket(answer);
  FContext.Event("Admin", user + " reconnects into session " + session.ID() + " from IP " + session.IP());
  KillDuplicates(session);
}

}  // namespace q7
