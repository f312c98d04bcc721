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
#include "core/Log.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "core/Utf8.h"
#include "platform/Clock.h"
#include "player/PlayerSessions.h"
#include "settings/ChatFilters.h"
#include "settings/GlobalVar.h"
#include "language/LanguageCaptions.h"
#include "language/LanguageStrings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr TVarType kCustomFields[] = {vtCustomField1, vtCustomField2, vtCustomField3,
                                      vtCustomField4, vtCustomField5};

// The first `count` characters (code points).
std::string Utf8Left(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

std::string Field(const TPacket& p, std::string_view name) {
  return std::string(Trim(p.Value(name)));
}

bool EmailTaken(const std::string& email, const std::string& player) {
  if (Settings().bValue(vtAllowDupeEmails) || email.empty()) return false;
  return EmailInUse(email, player, [](const TAccountVisitor& visit) {
    auto view = Accounts()->List().LockList();
    for (int i = 0; i < view.Count(); ++i)
      if (!visit(view.Key(i), view.Object(i)->GetEmail())) return;
  });
}

// The avatar a client asked for when it is one of the site's pictures (or the
// player's own uploaded one, which only a change can keep); otherwise the
// current one stays, and a new account starts with the first picture.
int32_t ChosenAvatar(const TAccountData& account, int64_t wanted, bool change) {
  const int64_t count = std::max<int64_t>(1, GlobalVar().AvatarCount());
  if (wanted >= 1 && wanted <= count) return static_cast<int32_t>(wanted);
  if (change && wanted == 0 && !account.GetAvatarFile().empty()) return 0;
  return change ? account.GetAvatar() : 1;
}

// Real name, location, gender, avatar and custom fields as the client gave them.
void StoreProfile(TAccountData& account, const TPacket& p, bool change) {
  const TSystemSettings& set = Settings();
  if (!change || set.bValue(vtRealNameEnable))
    account.SetRealName(Utf8Left(Field(p, "RealName"), 50));
  if (!change || set.bValue(vtLocationEnable))
    account.SetLocation(Utf8Left(Field(p, "Location"), 50));
  if (!change || set.bValue(vtGenderEnable)) {
    std::string gender = Field(p, "Gender");
    account.SetGender(gender.empty() ? "Unspecified" : gender);
  }
  account.SetAvatar(ChosenAvatar(account, p.Integer("Avatar", -1), change));
  for (int i = 0; i < 5; ++i)
    if (!Trim(set.sValue(kCustomFields[i])).empty())
      account.SetCustom(i + 1, Utf8Left(Field(p, "Custom" + std::to_string(i + 1)), 100));
}

}  // namespace

std::string TPlayerSessions::CheckAccountFields(const TPacket& p, const std::string& name, int lang,
                                                bool newAccount) {
  const std::string hash = Field(p, "Hash");
  const std::string email = Field(p, "Email");
  // A change may keep the hash, and the e-mail address is optional unless
  // codes are mailed to it: the text check then sees well-formed stand-ins.
  const bool emailNeeded = newAccount && Settings().bValue(vtValidateEmails);
  std::string error =
      ValidateAccountText(name, hash.empty() && !newAccount ? "-" : hash,
                          email.empty() && !emailNeeded ? "-@-." : email, lang, newAccount);
  if (!error.empty()) return error;
  // The hash is what later logins are checked against: it must be one.
  if (!hash.empty() && !IsPasswordHash(hash)) return LangText("AccountPWLength", lang);
  if (newAccount && HasProfanity(LowerCase(name))) return LangText("AccountBadName", lang);
  if (HasProfanity(LowerCase(Field(p, "RealName")))) return LangText("AccountBadRealName", lang);
  if (HasProfanity(LowerCase(Field(p, "Location")))) return LangText("AccountBadLocation", lang);
  if (EmailTaken(email, newAccount ? "" : name))
    return LangFormat("AccountDupeEmail", lang, {email});
  return {};
}

void TPlayerSessions::MailCode(TPlayerSession& s, const std::string& name, const std::string& email,
                               const std::string& subject, const std::string& body,
                               bool passwordCode, const std::string& sentText) {
  const int lang = s.Language();
  // The answer comes when the mail server has spoken; the session may be gone
  // by then, or reconnected: the reference keeps the object, and the message
  // goes to its connection of that moment.
  auto session = std::make_shared<TObjRef<TPlayerSession>>(FList.GetKeyObject(s.ID()));
  if (*session && session->Get() != &s) session->Reset();
  TMailDone done = [session, name, email, passwordCode, sentText,
                    title = LangText("DialogMessage", lang),
                    failText =
                        LangFormat("ValCodeError", lang, {email})](const std::string& error) {
    const std::string what = passwordCode ? "password change code" : "validation code";
    if (!error.empty())
      AddError("Email failure (" + error + ") sending " + what + " to " + name + " at " + email);
    else
      AddEvent("Account", (passwordCode ? "Password change code" : "Validation code") +
                              std::string(" emailed to ") + name + " at " + email);
    if (*session && !(*session)->IsKilled())
      (*session)->SendMessage(title, error.empty() ? sentText : failText);
  };
  if (!FConfig.SendMail) return done("Mail is not set up");
  FConfig.SendMail(email, subject, body, std::move(done));
}

void TPlayerSessions::ProcessNewAccount(TPlayerSession& s, const TPacket& p,
                                        const TWsConnectionPtr&) {
  const int lang = s.Language();
  if (!Settings().bValue(vtAllowNewAccounts))
    return s.SendLoginError(LangText("AccountNoNew", lang));
  if (s.IsLoggedIn()) return s.SendLoginError(LangFormat("AccountLogged", lang, {s.Player()}));
  if (!Accounts()) return s.SendLoginError(LangText("AccountNoNew", lang));
  const std::string name = Field(p, "Player");
  std::string error = CheckAccountFields(p, name, lang, true);
  if (error.empty() && Field(p, "Hash").empty()) error = LangText("AccountPWLength", lang);
  if (!error.empty()) return s.SendLoginError(error);
  TErrorText createError;
  auto account = Accounts()->CreateAccount(name, createError);
  if (!account) return s.SendLoginError(LangFormat("AccountDupeName", lang, {name}));
  // A name used before starts with an empty history.
  if (TPlayerData* data = PlayerData()) data->DeleteTransactions(name);
  AddEvent("Account", "New account created for " + name);
  Callback(vtCallbackNewAccount, "NewAccount", {{"Player", name}, {"Source", "Client"}});
  const std::string email = Field(p, "Email");
  account->SetPasswordHash(Field(p, "Hash"));
  account->SetEmail(email);
  StoreProfile(*account, p, false);
  const std::string now = DateTimeToText(16, ToLocal(Clock().Now()));
  account->SetLastReset(curPrimary, now);
  account->SetLastReset(curSecondary, now);
  TPacket validate;
  validate.AddQuoted("Command", "ValidateAccount");
  s.SendPacket(validate);
  const std::string title = LangText("DialogMessage", lang);
  s.SendMessage(title, LangFormat("AccountCreated", lang, {name}));
  if (Settings().bValue(vtValidateEmails)) {
    const std::string code = RandomHex(4);
    account->SetValCode(code);
    account->SaveAccount();
    MailCode(s, name, email,
             Settings().sValue(vtSiteName) + " - " + name + " " + LangText("ValCodeSubject", lang),
             LangFormat("ValCodeActivate", lang, {code}), false, LangText("ValCodeSent", lang));
  }
  account->SaveAccount();
}

void TPlayerSessions::ProcessChangeAccount(TPlayerSession& s, const TPacket& p,
                                           const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string title = LangText("DialogMessage", lang);
  if (!s.IsLoggedIn()) return;
  if (!Settings().bValue(vtAllowAccountChanges))
    return s.SendMessage(title, LangText("AccountDisabled", lang));
  const std::string player = s.Player();
  auto account = Accounts() ? Accounts()->GetAccount(player) : TObjRef<TAccountData>();
  if (!account)
    return s.SendMessage(title, LangFormat("MessageUnknownPlayer", lang, {HTMLEscape(player)}));
  std::string error = CheckAccountFields(p, player, lang, false);
  if (!error.empty()) return s.SendMessage(title, error);
  TPacket validate;
  validate.AddQuoted("Command", "ValidateAccount");
  s.SendPacket(validate);
  const std::string hash = Field(p, "Hash");
  if (!hash.empty()) account->SetPasswordHash(hash);
  StoreProfile(*account, p, true);
  const std::string email = Field(p, "Email");
  const bool emailChanged = !email.empty() && !SameTextUnicode(email, account->GetEmail());
  if (!email.empty()) account->SetEmail(email);
  if (emailChanged && Settings().bValue(vtValidateEmails)) {
    const std::string code = RandomHex(4);
    account->SetValCode(code);
    account->SaveAccount();
    MailCode(s, player, email,
             Settings().sValue(vtSiteName) + " - " + LangText("ValCodeSubject", lang),
             LangFormat("ValCodeReactivate", lang, {code}), false, LangText("ValCodeNew", lang));
  } else {
    s.SendMessage(title, LangText("AccountUpdated", lang));
  }
  account->SaveAccount();
}

void TPlayerSessions::ProcessResendValCode(TPlayerSession& s, const TPacket& p,
                                           const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string title = LangText("DialogMessage", lang);
  if (!Settings().bValue(vtValidateEmails))
    return s.SendMessage(title, LangText("ValCodeDisabled", lang));
  const std::string player = Field(p, "Player");
  auto account =
      Accounts() && player.size() <= 256 ? Accounts()->GetAccount(player) : TObjRef<TAccountData>();
  if (!account)
    return s.SendMessage(title, LangFormat("MessageUnknownPlayer", lang, {HTMLEscape(player)}));
  const std::string code = account->GetValCode();
  // A password change code is not a validation code: it is never resent here.
  if (code.empty() || code[0] == 'P') return s.SendMessage(title, LangText("ValCodeBlank", lang));
  const std::string email = account->GetEmail();
  MailCode(s, account->GetPlayer(), email,
           Settings().sValue(vtSiteName) + " - " + LangText("ValCodeSubject", lang),
           LangFormat("ValCodeActivate", lang, {code}), false, LangText("ValCodeSent", lang));
}

void TPlayerSessions::ProcessResetPassword(TPlayerSession& s, const TPacket& p,
                                           const TWsConnectionPtr&) {
  const int lang = s.Language();
  const std::string title = LangText("DialogMessage", lang);
  if (!Settings().bValue(vtAllowPasswordRecovery))
    return s.SendMessage(title, LangText("ValCodeDisabled2", lang));
  const std::string player = Field(p, "Player");
  auto account =
      Accounts() && player.size() <= 256 ? Accounts()->GetAccount(player) : TObjRef<TAccountData>();
  if (!account)
    return s.SendMessage(title, LangFormat("MessageUnknownPlayer", lang, {HTMLEscape(player)}));
  const std::string code = "P" + RandomHex(4);
  account->SetValCode(code);
  account->SaveAccount();
  // The code goes to the address on the account, never to one in the request.
  const std::string email = account->GetEmail();
  MailCode(s, account->GetPlayer(), email,
           Settings().sValue(vtSiteName) + " - " + LangText("ValCodeSubject2", lang),
           LangFormat("ValCodeActivate2", lang, {code}), true, LangText("ValCodeSent2", lang));
}

}  // namespace q7
