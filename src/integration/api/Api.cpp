/*
 * Answers one API request. The checks run in a fixed order: API enabled, lockout, whitelist,
 * parameters, password. Only after all of them pass is the named command dispatched with a
 * TApiCall. Each refusal is logged with the client and proxy address and answered through APIError
 * with the request's JSON flag. A wrong password also counts against the IP's lockout and puts a
 * hold-back on the reply.
 */
#include "integration/api/Api.h"

#include "core/Hashes.h"
#include "core/Log.h"
#include "core/NetText.h"
#include "core/Strings.h"
#include "integration/api/ApiCommands.h"
#include "protection/InvalidLogins.h"
#include "settings/SystemSettings.h"

namespace q7 {

TApi::TApi(TApiServices services, TInvalidLogins* lockout)
    : FServices(std::move(services)), FLockout(lockout ? *lockout : InvalidLogins()) {}

bool TApi::PasswordOk(const std::string& password) const {
  std::string salt, hash;
  // The stored setting splits into salt and hash; when no hash is stored, no password passes. A
  // password passes when the hex SHA-256 of the hex SHA-256 of password plus salt equals the hash.
  if (!HashSplit(FServices.Settings->sValue(vtAPIHash), salt, hash) || hash.empty()) return false;
  return SHA256Hex(SHA256Hex(password + salt)) == hash;
}

bool TApi::Whitelisted(const std::string& clientIP) const {
  std::string list = FServices.Settings->sValue(vtAPIWhitelist);
  if (Trim(list).empty() || clientIP == "127.0.0.1" || clientIP == "0:0:0:0:0:0:0:1" ||
      clientIP == "::1")
    return true;
  std::string_view rest = list;
  while (true) {
    // Entries are separated by exactly ", "; each piece, and last the rest of the list, goes to
    // MatchIP.
    const size_t cut = rest.find(", ");
    if (MatchIP(clientIP, rest.substr(0, cut))) return true;
    if (cut == std::string_view::npos) return false;
    rest.remove_prefix(cut + 2);
  }
}

TApiReply TApi::ProcessAPI(const TPacket& params, const std::string& clientIP,
                           const std::string& proxyIP) const {
  const std::string address = IPWithProxy(clientIP, proxyIP);
  const bool json = SameText(params.Value("JSON"), "yes");
  auto refuse = [&](std::string_view why, std::string_view message) {
    AddError("Failed API attempt from " + address + " (" + std::string(why) + ")");
    return TApiReply{APIError(json, message)};
  };
  if (!FServices.Settings || !FServices.Settings->bValue(vtEnableAPI))
    return refuse("API not enabled", "API access is not enabled");
  if (FLockout.IsBlocked(clientIP)) return refuse("bad password max", "Bad password max exceeded");
  if (!Whitelisted(clientIP))
    return refuse("not in whitelist",
                  "Your IP (" + clientIP + ") is not whitelisted for API access");
  if (!params.Has("Command")) return refuse("no command", "Command parameter missing");
  if (!params.Has("Password")) return refuse("no password", "Password parameter missing");
  if (!PasswordOk(params.Value("Password"))) {
    FLockout.AddIP(clientIP);
    TApiReply reply = refuse("incorrect password", "Password is incorrect");
    reply.HoldBack = kWrongPasswordHold;
    return reply;
  }
  const std::string name = params.Value("Command");
  const TApiCommand* command = FindApiCommand(name);
  // The command is looked up only after the password passed, so an unknown name is reported only
  // to callers who know the password.
  if (!command) return refuse("invalid command: " + name, "Invalid Command: " + name);
  TApiCall call(params, address, json, FServices);
  return TApiReply{command->Handler(call)};
}

}  // namespace q7
