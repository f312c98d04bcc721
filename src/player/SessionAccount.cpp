// Accounts made and changed from the player client, with the e-mailed
// validation codes.
#include <algorithm>
#include <memory>

#include "accounts/AccountsManager.h"
#include "accounts/PasswordHash.h"
#include "accounts/PlayerData.h"
#include "cards/Generator.h"
#include "core/AccountText.h"
#include "core/DateTime.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "core/Utf8.h"
#include "player/PlayerSessions.h"
#include "settings/ChatFilters.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// The settings of the five custom fields; StoreProfile keeps the packet's "Custom1" to "Custom5"
// only for the fields whose setting text is not blank.
constexpr TVarType kCustomFields[] = {vtCustomField1, vtCustomField2, vtCustomField3,
                                      vtCustomField4, vtCustomField5};

// A packet value with surrounding white space trimmed; an absent field gives an empty string.
std::string Field(const TPacket& p, std::string_view name) {
  return std::string(Trim(p.Value(name)));
}

bool EmailTaken(const TServiceContext& context, const std::string& email,
                const std::string& player) {
  // With duplicate addresses allowed, or no address given, no address ever counts as taken.
  if (context.Settings->bValue(vtAllowDupeEmails) || email.empty()) return false;
  return context.Accounts->EmailUsedByOther(email, player);
}

// The account a request names; none for a name longer than any account's.
TObjRef<TAccountData> NamedAccount(const TServiceContext& context, const std::string& player) {
  // Empty as well when no accounts manager is set, so callers answer such a request as an unknown
  // player.
  if (!context.Accounts || player.size() > 256) return {};
  return context.Accounts->GetAccount(player);
}

// The avatar a client asked for when it is one of the site's pictures (or the
// player's own uploaded one, which only a change can keep); otherwise the
// current one stays, and a new account starts with the first picture.
int32_t ChosenAvatar(const TServiceContext& context, const TAccountData& account, int64_t wanted,
                     bool change) {
  // The count is at least 1, so picture 1 is valid even when the site reports no avatars. Example:
  // count 12, wanted 5 gives 5; wanted 0 on a change with an uploaded file gives 0; a missing
  // "Avatar" (-1) keeps the current one on a change and gives 1 to a new account.
  const int64_t count = std::max<int64_t>(1, context.Run->AvatarCount());
  if (wanted >= 1 && wanted <= count) return static_cast<int32_t>(wanted);
  if (change && wanted == 0 && !account.GetAvatarFile().empty()) return 0;
  return change ? account.GetAvatar() : 1;
}

// Real name, location, gender, avatar and custom fields as the client gave them.
void StoreProfile(const TServiceContext& context, TAccountData& account, const TPacket& p,
                  bool change) {
  // A new account takes every field from the packet; a change overwrites a field only when its
  // Enable setting is on, so a disabled field keeps its stored value.
  const TSystemSettings& set = *context.Settings;
  if (!change || set.bValue(vtRealNameEnable))
    account.SetRealName(Utf8Left(Field(p, "RealName"), kRealNameMax));
  if (!change || set.bValue(vtLocationEnable))
    account.SetLocation(Utf8Left(Field(p, "Location"), kLocationMax));
  if (!change || set.bValue(vtGenderEnable)) {
    // Cut like the other texts: a client may send anything here.
    std::string gender = Utf8Left(Field(p, "Gender"), kGenderMax);
    // An empty or missing gender is stored as "Unspecified".
    account.SetGender(gender.empty() ? "Unspecified" : gender);
  }
  // -1 is the default for a missing "Avatar", which ChosenAvatar treats as no valid choice.
  account.SetAvatar(ChosenAvatar(context, account, p.Integer("Avatar", -1), change));
  for (int i = 0; i < 5; ++i)
    if (!Trim(set.sValue(kCustomFields[i])).empty())
      account.SetCustom(i + 1,
                        Utf8Left(Field(p, "Custom" + std::to_string(i + 1)), kCustomFieldMax));
}

}  // namespace

// The checks run in a fixed order and the first failure is returned, so ValidateAccountText's
// message wins over the profanity and duplicate e-mail checks.
std::string TPlayerSessions::CheckAccountFields(const TPacket& p, const std::string& name, int lang,
                                                bool newAccount) {
  const std::string hash = Field(p, "Hash");
  const std::string email = Field(p, "Email");
  // A change may keep the hash, and the e-mail address is optional unless
  // codes are mailed to it: the text check then sees well-formed stand-ins.
  const bool emailNeeded = newAccount && FContext.Settings->bValue(vtValidateEmails);
  std::string error = ValidateAccountText(name, hash.empty() && !newAccount ? "-" : hash,
                                          email.empty() && !emailNeeded ? "-@-." : email, lang,
                                          newAccount, FContext.Readers());
  if (!error.empty()) return error;
  // The hash is what later logins are checked against: it must be one.
  if (!hash.empty() && !IsPasswordHash(hash)) return FContext.Text("AccountPWLength", lang);
  // The same chat filter screens the name (new accounts only, since a change cannot rename), the
  // real name and the location, each lower-cased first.
  const std::string filter = FContext.Settings->sValue(vtChatFilter);
  if (newAccount && HasProfanity(LowerCase(name), filter))
    return FContext.Text("AccountBadName", lang);
  if (HasProfanity(LowerCase(Field(p, "RealName")), filter))
    return FContext.Text("AccountBadRealName", lang);
  if (HasProfanity(LowerCase(Field(p, "Location")), filter))
    return FContext.Text("AccountBadLocation", lang);
  // For a new account the owner is "", so any account with this address counts; for a change, the
  // player's own account is not counted.
  if (EmailTaken(FContext, email, newAccount ? "" : name))
    return FContext.Format("AccountDupeEmail", lang, {email});
  return {};
}

// Sending is asynchronous: `done` runs when SendMail reports, or at once when mail is not set up.
void TPlayerSessions::MailCode(TPlayerSession& s, const std::string& name, const std::string& email,
                               const std::string& subject, const std::string& body,
                               bool passwordCode, const std::string& sentText) {
  const int lang = s.Language();
  // The answer comes when the mail server has spoken; the session may be gone
  // by then, or reconnected: the reference keeps the object, and the message
  // goes to its connection of that moment.
  auto session = std::make_shared<TObjRef<TPlayerSession>>(FList.GetKeyObject(s.ID()));
  // The ID lookup may find a different object under this session's ID; the reference is then
  // dropped and no message is shown when the mail finishes.
  if (*session && session->Get() != &s) session->Reset();
  // The dialog title and the failure text are built now, in the session's language at request
  // time, and captured by value, so `done` needs nothing but the kept session reference.
  TMailDone done = [&context = FContext, session, name, email, passwordCode, sentText,
                    title = FContext.Text("DialogMessage", lang),
                    failText =
                        FContext.Format("ValCodeError", lang, {email})](const std::string& error) {
    const std::string what = passwordCode ? "password change code" : "validation code";
    if (!error.empty())
      context.Error("Email failure (" + error + ") sending " + what + " to " + name + " at " +
                    email);
    else
      context.Event("Account", (passwordCode ? "Password change code" : "Validation code") +
                                   std::string(" emailed to ") + name + " at " + email);
    // A session that was killed, or whose lookup found nothing, gets no message; the log line is
    // written anyway.
    if (*session && !(*session)->IsKilled())
      (*session)->SendMessage(title, error.empty() ? sentText : failText);
  };
  // Calls `done` at once with this error, so the failure is logged and ValCodeError is shown
  // before this returns.
  if (!FContext.SendMail) return done("Mail is not set up");
  FContext.SendMail(email, subject, body, std::move(done));
}

void TPlayerSessions::ProcessNewAccount(TPlayerSession& s, const TPacket& p,
                                        const TWsConnectionPtr&) {
  const int lang = s.Language();
  // Every refusal here goes out as a login error, since the client is still on its login screen.
  if (!FContext.Settings->bValue(vtAllowNewAccounts))
    return s.SendLoginError(FContext.Text("AccountNoNew", lang));
  // A logged-in session cannot create an account; the message names its current player.
  if (s.IsLoggedIn()) return s.SendLoginError(FContext.Format("AccountLogged", lang, {s.Player()}));
  if (!FContext.Accounts) return s.SendLoginError(FContext.Text("AccountNoNew", lang));
  const std::string name = Field(p, "Player");
  std::string error = CheckAccountFields(p, name, lang, true);
  // A new account must carry a hash: an empty Hash, which CheckAccountFields lets through, is
  // refused here.
  if (error.empty() && Field(p, "Hash").empty()) error = FContext.Text("AccountPWLength", lang);
  if (!error.empty()) return s.SendLoginError(error);
  // The per-address rate is checked only after the fields pass, with MaxNewAccountsIP as the limit
  // per hour of FNewAccountRate's window.
  if (!FNewAccountRate.Allow(s.IP(), FContext.TickCount(),
                             static_cast<uint32_t>(FContext.Settings->iValue(vtMaxNewAccountsIP)))) {
    FContext.PeerEvent("Account", "New account rate",
                       "New account " + name + " refused: too many new accounts from IP " +
                           s.AddressText());
    return s.SendLoginError(FContext.Text("AccountNewMaxIP", lang));
  }
  TErrorText createError;
  auto account = FContext.Accounts->CreateAccount(name, createError);
  // Any failure to create is answered as a duplicate name, whatever createError holds.
  if (!account) return s.SendLoginError(FContext.Format("AccountDupeName", lang, {name}));
  // A name used before starts with an empty history.
  if (TPlayerData* data = FContext.PlayerData) data->DeleteTransactions(name);
  FContext.Event("Account", "New account created for " + name);
  // The callback is queued before the password, e-mail and profile are stored.
  Callback(vtCallbackNewAccount, "NewAccount", {{"Player", name}, {"Source", "Client"}});
  const std::string email = Field(p, "Email");
  account->SetPasswordHash(Field(p, "Hash"));
  account->SetEmail(email);
  StoreProfile(FContext, *account, p, false);
  const std::string now = DateTimeToText(16, ToLocal(FContext.Now()));
  // Both currencies share one reset time, taken from the service clock in local time.
  account->SetLastReset(curPrimary, now);
  account->SetLastReset(curSecondary, now);
  // The starting balances come from the house, like a balance reset; the
  // reset's waiting time starts now, so a new player could not ask for them.
  for (const auto& [currency, setting] :
       {std::pair{curPrimary, vtBalanceStarting}, std::pair{curSecondary, vtBalanceStarting2}}) {
    // A zero starting balance moves nothing; a nonzero one comes from the house with the reason
    // "New".
    const Amount starting = FContext.Settings->cValue(setting);
    if (!starting.IsZero())
      account->SetBalanceFromHouse(currency, starting, "New", haMaster, "New account " + name);
  }
  // ValidateAccount goes out ahead of the AccountCreated dialog.
  TPacket validate;
  validate.AddQuoted("Command", "ValidateAccount");
  s.SendPacket(validate);
  const std::string title = FContext.Text("DialogMessage", lang);
  s.SendMessage(title, FContext.Format("AccountCreated", lang, {name}));
  if (FContext.Settings->bValue(vtValidateEmails)) {
    // The code is stored and saved before the mail is sent; the save at the end writes the account
    // again in either case.
    const std::string code = FContext.Generator->RandomHex(4);
    account->SetValCode(code);
    account->SaveAccount();
    MailCode(s, name, email,
             FContext.Settings->sValue(vtSiteName) + " - " + name + " " +
                 FContext.Text("ValCodeSubject", lang),
             FContext.Format("ValCodeActivate", lang, {code}), false,
             FContext.Text("ValCodeSent", lang));
  }
  account->SaveAccount();
}

void TPlayerSessions::ProcessChangeAccount(TPlayerSession& s, const TPacket& p,
                                           const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string title = FContext.Text("DialogMessage", lang);
  // A request from a session without a logged-in player gets no answer.
  if (!s.IsLoggedIn()) return;
  if (!FContext.Settings->bValue(vtAllowAccountChanges))
    return s.SendMessage(title, FContext.Text("AccountDisabled", lang));
  const std::string player = s.Player();
  auto account =
      FContext.Accounts ? FContext.Accounts->GetAccount(player) : TObjRef<TAccountData>();
  if (!account)
    return s.SendMessage(title, UnknownPlayer(player, lang));
  std::string error = CheckAccountFields(p, player, lang, false);
  if (!error.empty()) return s.SendMessage(title, error);
  TPacket validate;
  validate.AddQuoted("Command", "ValidateAccount");
  s.SendPacket(validate);
  // An empty Hash keeps the current password.
  const std::string hash = Field(p, "Hash");
  if (!hash.empty()) account->SetPasswordHash(hash);
  StoreProfile(FContext, *account, p, true);
  const std::string email = Field(p, "Email");
  // An empty Email keeps the stored address; a code is mailed only when the new one differs from
  // it by SameTextUnicode's comparison.
  const bool emailChanged = !email.empty() && !SameTextUnicode(email, account->GetEmail());
  if (!email.empty()) account->SetEmail(email);
  // With a changed address and validation on, the dialog comes from MailCode (ValCodeNew or
  // ValCodeError) instead of AccountUpdated.
  if (emailChanged && FContext.Settings->bValue(vtValidateEmails)) {
    const std::string code = FContext.Generator->RandomHex(4);
    account->SetValCode(code);
    account->SaveAccount();
    MailCode(s, player, email,
             FContext.Settings->sValue(vtSiteName) + " - " + FContext.Text("ValCodeSubject", lang),
             FContext.Format("ValCodeReactivate", lang, {code}), false,
             FContext.Text("ValCodeNew", lang));
  } else {
    s.SendMessage(title, FContext.Text("AccountUpdated", lang));
  }
  account->SaveAccount();
}

void TPlayerSessions::ProcessResendValCode(TPlayerSession& s, const TPacket& p,
                                           const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string title = FContext.Text("DialogMessage", lang);
  // Anyone may ask, logged in or not; only the player name in the request is used.
  if (!FContext.Settings->bValue(vtValidateEmails))
    return s.SendMessage(title, FContext.Text("ValCodeDisabled", lang));
  const std::string player = Field(p, "Player");
  auto account = NamedAccount(FContext, player);
  if (!account) return s.SendMessage(title, UnknownPlayer(player, lang));
  // The stored code is resent as it is; no new code is drawn.
  const std::string code = account->GetValCode();
  // A password change code is not a validation code: it is never resent here.
  if (code.empty() || code[0] == 'P')
    return s.SendMessage(title, FContext.Text("ValCodeBlank", lang));
  // The mail goes to the address on the account, and the account's own spelling of the name is
  // used.
  const std::string email = account->GetEmail();
  MailCode(s, account->GetPlayer(), email,
           FContext.Settings->sValue(vtSiteName) + " - " + FContext.Text("ValCodeSubject", lang),
           FContext.Format("ValCodeActivate", lang, {code}), false,
           FContext.Text("ValCodeSent", lang));
}

void TPlayerSessions::ProcessResetPassword(TPlayerSession& s, const TPacket& p,
                                           const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string title = FContext.Text("DialogMessage", lang);
  if (!FContext.Settings->bValue(vtAllowPasswordRecovery))
    return s.SendMessage(title, FContext.Text("ValCodeDisabled2", lang));
  const std::string player = Field(p, "Player");
  auto account = NamedAccount(FContext, player);
  if (!account) return s.SendMessage(title, UnknownPlayer(player, lang));
  // The "P" prefix marks a password change code, which ProcessResendValCode refuses to resend; it
  // replaces any pending validation code held in the same field.
  const std::string code = "P" + FContext.Generator->RandomHex(4);
  account->SetValCode(code);
  account->SaveAccount();
  // The code goes to the address on the account, never to one in the request.
  const std::string email = account->GetEmail();
  // MailCode is told this is a password code, so its log line reads "password change code".
  MailCode(s, account->GetPlayer(), email,
           FContext.Settings->sValue(vtSiteName) + " - " + FContext.Text("ValCodeSubject2", lang),
           FContext.Format("ValCodeActivate2", lang, {code}), true,
           FContext.Text("ValCodeSent2", lang));
}

}  // namespace q7
