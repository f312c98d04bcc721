// Login, logout and reconnection of a player session.
//
// The password never reaches the server: the account keeps Salt + "-" + H
// and the browser, given the salt, sends a proof whose SHA-256 is H together
// with the next stored hash (a new salt), so every proof works once. Proof
// check and hash rotation run under FLoginLock, so two logins with the same
// proof cannot both pass.
#include <chrono>
#include <cstdio>
#include <thread>

#include "accounts/AccountsManager.h"
#include "accounts/PasswordHash.h"
#include "accounts/PlayerData.h"
#include "cards/Generator.h"
#include "core/DateTime.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/NetText.h"
#include "core/PeerLineLimit.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "player/DataFilePath.h"
#include "platform/ThreadName.h"
#include "player/PlayerSessions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Longer names than any account can have are refused before a look-up,
// and not repeated back.
constexpr size_t kMaxFieldLength = 256;

// The current local time in the account's date-text form; CheckLogin writes this one value to both
// the last-login and the first-login fields.
std::string NowText16(const TServiceContext& context) {
  return DateTimeToText(16, ToLocal(context.Now()));
}

// Eight upper-case hex digits with zero padding, so 0x1A2B gives "00001A2B". The buffer holds the
// eight digits plus the terminator.
std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// The suspension message, "" when the account may log in.
std::string SuspensionError(const TServiceContext& context, const std::string& suspend, int lang) {
  // This exact text is checked before any parsing and gives the plain suspended message, with no
  // time left shown.
  if (suspend == "9999-99-99 99:99") return context.Text("AccountSuspended", lang);
  // Both an empty field and the all-zero text mean the account is not suspended.
  if (suspend.empty() || suspend == "0000-00-00 00:00") return {};
  std::chrono::system_clock::time_point until;
  // A text that does not convert to an instant lets the login through rather than refusing it.
  if (!LocalToInstant(TextToDateTime(suspend), until)) return {};
  const auto left = until - context.Now();
  // A suspension whose end has already passed no longer blocks the login.
  if (left <= std::chrono::seconds(0)) return {};
  const int64_t minutesLeft = std::chrono::duration_cast<std::chrono::minutes>(left).count();
  // Worked case: 1501 minutes left gives 1 day, 1 hour (1501 / 60 = 25, and 25 % 24 = 1) and 1
  // minute.
  const int64_t days = minutesLeft / 1440, hours = minutesLeft / 60 % 24;
  int64_t minutes = minutesLeft % 60;
  // Less than a minute left truncates to 0, 0 and 0. Showing 1 minute keeps the message from
  // reading zero while the login is still refused.
  if (days == 0 && hours == 0 && minutes == 0) minutes = 1;
  // The message receives the stored text first, then the days, hours and minutes.
  return context.Format(
      "AccountSuspendedUntil", lang,
      {suspend, std::to_string(days), std::to_string(hours), std::to_string(minutes)});
}

// The stored hash's H part (after the first "-", at most 64 characters).
std::string StoredProof(const std::string& stored) {
  // Only the first dash splits the text, so "ab-cd" gives "cd". Text with no dash gives "", which
  // CheckCredentials treats as a wrong proof.
  const size_t dash = stored.find('-');
  return dash == std::string::npos ? std::string() : stored.substr(dash + 1, 64);
}

}  // namespace

// Names longer than kMaxFieldLength are left out of the message entirely. Shorter names are
// HTML-escaped before they are put into the text the browser shows.
std::string TPlayerSessions::UnknownPlayer(const std::string& player, int lang) const {
  return FContext.Format("MessageUnknownPlayer", lang,
                         {player.size() <= kMaxFieldLength ? HTMLEscape(player) : std::string()});
}

// First step of a login: replies with the account's salt so the browser can build the proof it
// sends with the Login packet. A missing accounts manager, an over-long name or an unknown player
// all get the same unknown-player error.
void TPlayerSessions::ProcessLoginRequest(TPlayerSession& s, const TPacket& p,
                                          const TWsConnectionPtr&) {
  const std::string player = p.Value("Player");
  TObjRef<TAccountData> account;
  if (FContext.Accounts && player.size() <= kMaxFieldLength)
    account = FContext.Accounts->GetAccount(player);
  if (!account) {
    s.SendLoginError(UnknownPlayer(player, s.Language()));
    return;
  }
  const std::string stored = account->GetPasswordHash();
  TPacket packet;
  // The salt is everything before the first dash. With no dash, find returns npos and substr
  // returns the whole stored text.
  packet.AddQuoted("Command", "LoginSalt").AddQuoted("Salt", stored.substr(0, stored.find('-')));
  s.SendPacket(packet);
}

// Returns "" on success or the error text. On success, seed holds the used session key or the new
// stored hash. usedKey reports whether a key was sent, even when that key is rejected. CheckLogin
// calls this while holding FLoginLock.
std::string TPlayerSessions::CheckCredentials(TPlayerSession& s, const TPacket& p,
                                              const std::string& player, int lang, bool& usedKey,
                                              std::string& seed) {
  auto account = FContext.Accounts->GetAccount(player);
  if (!account) return UnknownPlayer(player, lang);
  std::string error = SuspensionError(FContext, account->GetSuspend(), lang);
  if (!error.empty()) return error;
  const std::string sessionKey = p.Value("SessionKey");
  usedKey = !sessionKey.empty();
  if (usedKey) {
    // The key must match the account's stored key exactly. It is cleared once it matches.
    if (sessionKey != account->GetSessionKey()) return FContext.Text("AccountKeyExpired", lang);
    account->SetSessionKey("");  // a key works once
    seed = sessionKey;
    return {};
  }
  // When session keys are required, the password path is closed, and only the key branch above can
  // succeed.
  if (FContext.Settings->bValue(vtRequireSessionKeys)) return FContext.Text("AccountNoKey", lang);
  const std::string valCode = account->GetValCode();
  bool byResetCode = false;
  // A code starting with 'P' is a password-reset code. When recovery is off it is discarded and
  // saved, so it cannot be used later. Codes with any other first letter are validation codes,
  // which CheckLogin handles.
  if (!valCode.empty() && valCode[0] == 'P') {
    if (FContext.Settings->bValue(vtAllowPasswordRecovery)) {
      // The entry is trimmed and upper-cased, then compared with the stored code as it is stored.
      // A match replaces the proof check below.
      byResetCode = UpperCase(Trim(p.Value("ValCode"))) == valCode;
    } else {
      account->SetValCode("");
      account->SaveAccount();
    }
  }
  const std::string nextHash = p.Value("NextHash");
  // A next hash that is not a stored-hash form would lock the player out.
  if (!IsPasswordHash(nextHash)) return FContext.Text("AccountBadPW", lang);
  if (!byResetCode) {
    const std::string proof = StoredProof(account->GetPasswordHash());
    // The hex SHA-256 of the sent Hash is compared with H, ignoring case. An empty H never passes.
    if (proof.empty() || !SameText(SHA256Hex(p.Value("Hash")), proof)) {
      // Only a wrong proof is counted against the IP. Unknown, suspended and key failures above
      // return without touching the guard or the throttle.
      if (FConfig.Guard.AddFailure) FConfig.Guard.AddFailure(s.IP());
      FLoginThrottle.Failed(s.IP(), FContext.TickCount());
      return FContext.Text("AccountBadPW", lang);
    }
  }
  // The next hash replaces the stored one on both the proof path and the reset-code path. A used
  // reset code is cleared in the same save.
  account->SetPasswordHash(nextHash);
  if (!account->GetValCode().empty() && account->GetValCode()[0] == 'P') account->SetValCode("");
  account->SaveAccount();
  // This seed is what the session keeps as Seed(), which ProcessReconnect hashes with the session
  // ID.
  seed = nextHash;
  return {};
}

// Ends a session of the same player that is not the current one. The steps run under that other
// session's PlayerLock: logout record, event, callback, ClearLogin and removal.
void TPlayerSessions::EndOtherLogin(TPlayerSession& current, const std::string& player) {
  auto other = FindPlayerSession(player);
  if (!other || other.Get() == &current) return;
  TLock guard(other->PlayerLock);
  FLogins.NewLogout(other->Player());
  FContext.Event("Logout",
                 other->Player() + " logged out session " + other->ID() + ", PC " + other->PC());
  Callback(vtCallbackLogout, "Logout", {{"Player", other->Player()}});
  other->ClearLogin();
  Remove(*other);
}

bool TPlayerSessions::IsDupeIP(const TPlayerSession& s) const {
  const std::string ip = s.IP();
  // Loopback addresses never count as duplicates.
  if (ip == "127.0.0.1" || ip == "0:0:0:0:0:0:0:1" || ip == "::1") return false;
  // Carriage returns are dropped, then the whitelist is split into lines and each line split
  // again. Each entry is trimmed, blank entries are skipped, and the IP is tested against each one
  // with MatchIP.
  std::string list = ReplaceAll(FContext.Settings->sValue(vtDupeIPWhitelist), "\r", "");
  for (const std::string& line : SplitText(list, "\n"))
    for (const std::string& entry : SplitText(line, ", "))
      if (!Trim(entry).empty() && MatchIP(ip, Trim(entry))) return false;
  // LockList holds the session list for the whole scan. Only other sessions with the same IP that
  // are logged in count.
  auto view = FList.LockList();
  for (int i = 0; i < view.Count(); ++i) {
    const TPlayerSession* other = view.Object(i);
    if (other != &s && other->IP() == ip && other->IsLoggedIn()) return true;
  }
  return false;
}

// The same scan as IsDupeIP but on the PC text, with no whitelist or loopback exception. Two
// logged-in sessions with the same empty PC text also count as duplicates.
bool TPlayerSessions::IsDupePC(const TPlayerSession& s) const {
  const std::string pc = s.PC();
  auto view = FList.LockList();
  for (int i = 0; i < view.Count(); ++i) {
    const TPlayerSession* other = view.Object(i);
    if (other != &s && other->PC() == pc && other->IsLoggedIn()) return true;
  }
  return false;
}

// With no IsBlocked guard set, nothing is locked out. Otherwise a blocked IP gets an event and the
// max-attempts error.
bool TPlayerSessions::RefuseLockedOut(TPlayerSession& s, const std::string& player) {
  if (!FConfig.Guard.IsBlocked || !FConfig.Guard.IsBlocked(s.IP())) return false;
  FContext.Event("Login", "Login denied to " + player + " due to bad password max from IP " +
                              s.AddressText());
  s.SendLoginError(FContext.Text("MessageMaxLoginAttempts", s.Language()));
  return true;
}

// The gates run in order: blacklist, lock-out, login rate per IP, throttle. CheckLogin then runs
// at once, or after the wait the throttle returns.
void TPlayerSessions::ProcessLogin(TPlayerSession& s, const TPacket& p,
                                   const TWsConnectionPtr& conn) {
  const int lang = s.Language();
  const std::string player = p.Value("Player");
  if (FConfig.Guard.IsBlacklisted && FConfig.Guard.IsBlacklisted(player, s.IP(), s.PC())) {
    FContext.Event("Login", "Login denied to " + player + " due to blacklisting");
    s.SendLoginError(FContext.Text("AccountBanned", lang));
    return;
  }
  if (RefuseLockedOut(s, player)) return;
  if (!FLoginRate.Allow(s.IP(), FContext.TickCount(),
                        static_cast<uint32_t>(FContext.Settings->iValue(vtMaxLoginsIP)))) {
    FContext.PeerEvent("Login", "Login rate",
                       "Login denied to " + ClipForLog(player, kMaxLoggedName) +
                           " due to too many logins from IP " + s.AddressText());
    s.SendLoginError(FContext.Text("MessageMaxLogins", lang));
    return;
  }
  // Reserve gives kRefused, 0 for no wait, or a wait in milliseconds. A refusal is reported as a
  // bad password.
  const uint32_t wait = FLoginThrottle.Reserve(s.IP(), FContext.TickCount());
  if (wait == TLoginThrottle::kRefused) {
    s.SendLoginError(FContext.Text("AccountBadPW", lang));
    return;
  }
  if (wait == 0) return CheckLogin(s, p);
  // Only the session ID is captured, not the session, so the callback looks the session up again.
  // The packet and connection are captured by value.
  conn->RunAfter(std::chrono::milliseconds(wait), [this, id = s.ID(), p, conn] {
    // Runs on the connection's strand; the listeners stop before the
    // sessions go. The session may have gone, or moved to another
    // connection, meanwhile.
    auto ref = FList.GetKeyObject(id);
    if (!ref || ref->Connection() != conn) return;
    TThreadNameScope threadName(ref->ThreadLabel());
    // An exception inside the delayed call is logged with the session ID instead of escaping the
    // callback.
    try {
      CheckLogin(*ref, p);
    } catch (const std::exception& e) {
      FContext.Error(std::string("ProcessPacket error: ") + e.what() + ", ID=" + id +
                     ", Response=Login");
    }
  });
}

// Finishes a login under FLoginLock: credentials, ending any other session of the player,
// duplicate checks, validation code, then SetLogin and the account stamps. The lock is released
// before any packet is sent.
void TPlayerSessions::CheckLogin(TPlayerSession& s, const TPacket& p) {
  const int lang = s.Language();
  const std::string player = p.Value("Player");
  // Checked again because a delayed call runs after a wait in which the IP may have become
  // blocked.
  if (RefuseLockedOut(s, player)) return;
  // An unknown or over-long name is refused before FLoginLock is taken.
  if (!FContext.Accounts || player.empty() || player.size() > kMaxFieldLength ||
      !FContext.Accounts->GetAccount(player)) {
    s.SendLoginError(UnknownPlayer(player, lang));
    return;
  }
  TLock loginGuard(FLoginLock);
  bool usedKey = false;
  std::string seed;
  std::string error = CheckCredentials(s, p, player, lang, usedKey, seed);
  if (!error.empty()) {
    // The lock is released before the send, on this path and on the later error path alike.
    loginGuard.Unlock();
    s.SendLoginError(error);
    return;
  }
  // This runs before the duplicate checks, so the player's own earlier session is gone and does
  // not count as a duplicate. If a check below fails, that earlier session stays ended.
  EndOtherLogin(s, player);
  if (!FContext.Settings->bValue(vtAllowDupeIPs) && IsDupeIP(s))
    error = FContext.Text("AccountDupeIP", lang);
  else if (!FContext.Settings->bValue(vtAllowDupePCs) && IsDupePC(s))
    error = FContext.Text("AccountDupePC", lang);
  // The account is looked up a second time here. An account missing now gives the unknown-player
  // error.
  auto account = FContext.Accounts->GetAccount(player);
  if (error.empty() && !account) error = UnknownPlayer(player, lang);
  // A validation code (one not starting with 'P') blocks the login only while email validation is
  // on. An empty entry gives AccountNoVal and a wrong one AccountBadVal. With validation off, the
  // code is simply cleared at this login.
  if (error.empty() && !account->GetValCode().empty() && account->GetValCode()[0] != 'P') {
    if (FContext.Settings->bValue(vtValidateEmails)) {
      const std::string given = UpperCase(Trim(p.Value("ValCode")));
      if (given.empty())
        error = FContext.Text("AccountNoVal", lang);
      else if (given != account->GetValCode())
        error = FContext.Text("AccountBadVal", lang);
    }
    if (error.empty()) {
      account->SetValCode("");
      account->SaveAccount();
    }
  }
  if (!error.empty()) {
    loginGuard.Unlock();
    s.SendLoginError(error);
    return;
  }
  // The name stored on the account is used from here on, not the typed one.
  const std::string name = account->GetPlayer();
  // A session that changes player leaves the previous one logged out.
  const std::string previous = s.Player();
  // Only the logged-in flag of the account the session held before is cleared. That account is not
  // saved here.
  if (!previous.empty() && previous != name)
    if (auto old = FContext.Accounts->GetAccount(previous)) old->SetLoggedIn(false);
  {
    // The session's login fields are written under its PlayerLock.
    TLock guard(s.PlayerLock);
    s.SetLogin(name, FContext.Generator->RandomHex(10), seed, account->GetRealName(),
               account->GetLocation(), FContext.Now());
  }
  // The previous last-login text is kept before it is overwritten, for the news check at the end.
  const std::string previousLogin = account->GetLastLogin();
  const std::string now = NowText16(FContext);
  account->SetLastLogin(now);
  // An empty or all-zero first-login text counts as never logged in, so both get the current time.
  if (account->GetFirstLogin().empty() || account->GetFirstLogin() == "0000-00-00 00:00")
    account->SetFirstLogin(now);
  account->IncLogins();
  account->SetLoggedIn(true);
  account->SaveAccount();
  loginGuard.Unlock();

  const TSystemSettings& set = *FContext.Settings;
  TPacket packet;
  packet.AddQuoted("Command", "Login").AddQuoted("Status", "Ok");
  packet.AddQuoted("Player", name).AddQuoted("PlayerKey", s.PlayerKey());
  packet.Add("Avatar", account->GetAvatar());
  const std::string avatarFile = account->GetAvatarFile();
  uint32_t avatarCrc = 0;
  std::string avatarPath;
  // The CRC is computed only when ResolveDataFile returns no error text. Otherwise it stays 0 and
  // is sent as "00000000".
  if (!avatarFile.empty() &&
      ResolveDataFile(FContext.Run->DataFolder(), avatarFile, avatarPath).empty())
    avatarCrc = FileCRC32(avatarPath);
  // "Yes" is sent for any file name on the account, even when the file could not be resolved.
  packet.AddQuoted("AvatarFile", avatarFile.empty() ? "No" : "Yes");
  packet.AddQuoted("AvatarCrc", Hex8(avatarCrc));
  packet.AddQuoted("Permissions", account->GetPermissions());
  if (set.bValue(vtGenderEnable)) packet.AddQuoted("Gender", account->GetGender());
  if (set.bValue(vtLocationEnable)) packet.AddQuoted("Location", account->GetLocation());
  if (set.bValue(vtRealNameEnable)) packet.AddQuoted("RealName", account->GetRealName());
  packet.AddQuoted("Email", account->GetEmail());
  static constexpr TVarType kFields[] = {vtCustomField1, vtCustomField2, vtCustomField3,
                                         vtCustomField4, vtCustomField5};
  // Only fields whose caption setting is not blank are sent, as Custom1 to Custom5.
  for (int i = 0; i < 5; ++i)
    if (!Trim(set.sValue(kFields[i])).empty())
      packet.AddQuoted("Custom" + std::to_string(i + 1), account->GetCustom(i + 1));
  s.SendPacket(packet);
  // The Login packet goes first, then the player data, the seats, both lobbies and the login-list
  // entry.
  SendPlayerData(s, name);
  // The seats and waiting lists, which also opens every table where the
  // player is seated again.
  LoadSeated(s);
  SendRingGameLobby(s);
  SendTournamentLobby(s);
  FLogins.NewLogin(s);

  FContext.Event("Login", name + " logged into session " + s.ID() + " from IP " + s.AddressText() +
                              ", PC " + s.PC());
  Callback(vtCallbackLogin, "Login", {{"Player", name}, {"SessionID", s.ID()}});
  const std::string news = set.sValue(vtSiteNews);
  const std::string showNews = set.sValue(vtSiteNewsShow);
  // News is never sent when empty or when the show setting is "No". It is always sent when the
  // setting is "Yes". Otherwise it is sent only when the news date text sorts after the previous
  // last login, which is a plain text comparison.
  if (!news.empty() && showNews != "No" &&
      (showNews == "Yes" || set.sValue(vtSiteNewsDate) > previousLogin)) {
    TPacket newsPacket;
    newsPacket.AddQuoted("Command", "News").AddQuoted("Text", ReplaceAll(news, "\n", "<br>"));
    s.SendPacket(newsPacket);
  }
}

void TPlayerSessions::SendPlayerData(TPlayerSession& s, const std::string& player) {
  TPlayerData* data = FContext.PlayerData;
  // Without PlayerData the settings are "{}".
  std::string settings = data ? data->GetSettings(player) : "{}";
  // The text goes into the packet as it is: anything but an object would
  // break the packet for the browser.
  const std::string_view shape = Trim(settings);
  // Only the first and last non-blank characters are checked. Anything that is not wrapped in
  // braces, including an empty text, becomes "{}" before it is stored in the session and sent.
  if (!shape.starts_with('{') || !shape.ends_with('}')) settings = "{}";
  s.SetClientSettings(settings);
  TPacket packet;
  packet.AddQuoted("Command", "PlayerSettings").Add("Settings", settings);
  s.SendPacket(packet);
  // Without PlayerData the notes are default-constructed and sent as they are.
  const TNotesJSON notes = data ? data->GetNotes(player) : TNotesJSON{};
  TPacket notesPacket;
  notesPacket.AddQuoted("Command", "PlayerNotes").Add("Subject", notes.Subject);
  notesPacket.Add("Color", notes.Color).Add("Chat", notes.Chat).Add("Note", notes.Note);
  s.SendPacket(notesPacket);
}

void TPlayerSessions::ProcessLogoutRequest(TPlayerSession& s, const TPacket&,
                                           const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string lines = GameLines(s.Player(), lang);
  TPacket packet;
  packet.AddQuoted("Command", "LogoutRequest");
  // "Ok" alone when the player has no game lines. Otherwise the logout warning is followed by
  // those lines.
  packet.AddQuoted(
      "Message", lines.empty() ? "Ok" : FContext.Text("MessageLogout", lang) + "<br><br>" + lines);
  s.SendPacket(packet);
}

void TPlayerSessions::ProcessLogout(TPlayerSession& s, const TPacket&, const TWsConnectionPtr&) {
  // Logout and removal both run while the session's PlayerLock is held.
  TLock guard(s.PlayerLock);
  LogoutLocked(s);
  Remove(s);
}

void TPlayerSessions::ProcessReconnect(TPlayerSession& s, const TPacket& p,
                                       const TWsConnectionPtr& conn) {
  const std::string player = s.Player();
  // The name must match the session's player, and the reconnect key must be non-empty and equal to
  // the session's key.
  bool valid =
      p.Value("Player") == player && !s.ReconKey().empty() && p.Value("ReconKey") == s.ReconKey();
  // A logged-in session also needs PWHash equal to SHA256Hex of Seed() followed by ID(), ignoring
  // case. A session with no player skips this check.
  if (valid && !player.empty()) valid = SameText(p.Value("PWHash"), SHA256Hex(s.Seed() + s.ID()));
  if (!valid) {
    FContext.PeerError("Invalid reconnect attempt", "Invalid reconnect attempt from " + conn->PeerIP());
    // Only the new connection goes: a forged attempt must not end the
    // session it names.
    s.SetReconnection(nullptr);
    conn->Push(R"({"Command":"Message","Text":)" +
               JSONQuote(FContext.Text("MessageConnectionError", s.Language())) +
               R"(,"Disconnect":"Yes"})");
    conn->Finish(0);
    return;
  }
  TWsConnectionPtr old;
  {
    TLock guard(s.PlayerLock);
    // The session accepts the sent PNum (0 when absent). Bind swaps in the new connection and
    // returns the previous one, all under PlayerLock.
    s.AcceptPacket(p.Integer("PNum", 0));
    old = s.Bind(conn);
    conn->SetSessionID(s.ID());
  }
  // The old connection has its session ID cleared and is closed outside the lock. Nothing is done
  // when it is the same connection.
  if (old && old != conn) {
    old->SetSessionID("");
    old->Close();
  }
  FContext.Event("Connect", (player.empty() ? "IP " + s.AddressText() : player) +
                                " reconnects session " + s.ID());
  // A session with no player gets nothing more unless lurkers are allowed.
  if (player.empty() && !FContext.Settings->bValue(vtAllowLurkers)) return;
  // Logins are refreshed only for a session whose LogStage is above 0.
  if (s.LogStage() > 0) FLogins.RefreshLogins(s);
  SendRingGameLobby(s);
  SendTournamentLobby(s);
  TPacket packet;
  packet.AddQuoted("Command", "RefreshTables");
  s.SendPacket(packet);
}

}  // namespace q7
