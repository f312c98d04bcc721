/*
 * Holds one account's values as editable properties and moves them between an account and its
 * editor, API listing and database row. The constructor expands AcctSettings.def into the four
 * name lists and checks that DBList matches the account field list entry for entry. LoadFrom and
 * SaveTo pair DBList index i with AccountFields()[i]. SaveTo routes both balances through the
 * master house account rather than the plain field setters. Validate1 and Validate2 each stop at
 * the first failing check. The only shared state is the live reader, which sits behind a shared
 * mutex so that concurrent readers do not block each other.
 */
#include "accounts/AcctSettings.h"

#include <filesystem>

#include "accounts/AccountData.h"
#include "accounts/AccountFields.h"
#include "accounts/AccountName.h"
#include "accounts/AccountRules.h"
#include "accounts/AccountsManager.h"
#include "accounts/AmountStore.h"
#include "accounts/PasswordHash.h"
#include "core/AccountText.h"
#include "core/AmountText.h"
#include "core/DateTime.h"
#include "core/Mutex.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "language/LanguageCaptions.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Readers take this lock shared in LiveValues, and only SetAcctLiveReader takes it exclusively.
TSharedMutex gLiveLock;
TAcctLiveReader gLiveReader GUARDED_BY(gLiveLock);

TAcctLiveValues LiveValues(const std::string& player) {
  TReadLock lock(gLiveLock);
  // An empty std::function tests false, so until a reader is set the result is a value-initialised
  // TAcctLiveValues.
  return gLiveReader ? gLiveReader(player) : TAcctLiveValues{};
}

// An amount as the editor reads it: every stored digit kept, else rounded
// to cents; `fallback` when it is no amount at all.
Amount ReadAmount(std::string_view text, Amount fallback) {
  if (std::optional<Amount> exact = StoreTextToAmount(text)) return *exact;
  return StrToAmount(text, fallback);
}

bool IsAmountText(std::string_view text) {
  if (StoreTextToAmount(text)) return true;
  // StrToAmount returns its fallback for text it cannot read, so two different fallbacks give
  // different results only then: "abc" yields raw 1 and raw 2 and fails, while "12.5" yields the
  // same amount twice and passes.
  return StrToAmount(text, Amount::FromRaw(1)) == StrToAmount(text, Amount::FromRaw(2));
}

// A player's own avatar: an absolute path, or a name in the data folder's
// Graphics folder or in the data folder itself.
bool AvatarFileExists(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path path(name);
  // The error_code overloads do not throw, and a filesystem error reads as a missing file.
  if (path.is_absolute()) return std::filesystem::is_regular_file(path, ec);
  const std::string folder = RunState().DataFolder();
  // The data folder is joined by plain concatenation, so its text must already end in a separator;
  // Graphics is tried before the folder itself.
  return std::filesystem::is_regular_file(folder + "Graphics/" + name, ec) ||
         std::filesystem::is_regular_file(folder + name, ec);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Each comma-separated item, trimmed, is a token without a leading "-".
bool TokensValid(std::string_view list) {
  for (const std::string& item : SplitText(list, ","))
    if (!IsPermissionToken(Trim(item), false)) return false;
  return true;
}

bool IsDateOrForever(std::string_view text) {
  return text == kForever || IsDateTimeText(text);
}

}  // namespace

// The exclusive lock means a concurrent LiveValues call runs either the old reader or the new one,
// never a half-assigned one.
void SetAcctLiveReader(TAcctLiveReader reader) {
  TWriteLock lock(gLiveLock);
  gLiveReader = std::move(reader);
}

TAcctSettings::TAcctSettings() {
// Each .def row expands to up to four Adds, and the row order sets the order of every list.
// Password joins EditList without being stored, and `*grid` / `*api` skip rows whose grid or API
// name is "".
#define Q7_ACCT(member, db, grid, api, key, label, type, def, pick, help) \
  if (db) DBList.Add(#member, &member);                                   \
  if (db || &member == &Password) EditList.Add(#member, &member);         \
  if (*grid) GridList.Add(grid, &member);                                 \
  if (*api) APIList.Add(api, &member);
#include "accounts/AcctSettings.def"
#undef Q7_ACCT
  // The stored columns are the account field list's, in its order.
  Q7_CHECK(DBList.Count() == kAccountFieldCount);
  // Index-by-index name comparison, so reordering either the .def rows or the account field list
  // fails this check at construction.
  for (int i = 0; i < DBList.Count(); ++i)
    Q7_CHECK(DBList[i].Name == std::string_view(AccountFields()[i].Name));
  // These defaults depend on the current settings and clock, so they are set here rather than in
  // the .def rows. They are written as store text so that a new account's balance round-trips
  // exactly.
  Balance.Default = AmountToStoreText(Settings().cValue(vtBalanceStarting));
  Balance2.Default = AmountToStoreText(Settings().cValue(vtBalanceStarting2));
  // Both reset dates come from one LocalNow() call, so they are always equal on a fresh object.
  LastReset.Default = LastReset2.Default = DateTimeToText(16, LocalNow());
  for (TAcctProp* prop : {&Balance, &Balance2, &LastReset, &LastReset2})
    prop->Value = prop->Default;
}

void TAcctSettings::ResetDefaults() {
  // Only EditList entries are reset; API-only values such as the chips and SessionID keep whatever
  // they last held.
  for (const auto& entry : EditList) entry.Prop->Value = entry.Prop->Default;
}

void TAcctSettings::LoadFrom(const TAccountData& account, bool api) {
  // One snapshot, so every field below comes from the same consistent copy of the record.
  const TAccountRecord record = account.Snapshot();
  const auto fields = AccountFields();
  for (int i = 0; i < DBList.Count(); ++i) DBList[i].Prop->Value = fields[i].Get(record);
  LoggedIn.Value = YesNo(record.LoggedIn);
  // The stored credential is PasswordHash; Password only carries a new plain password for
  // PasswordToHash, so it never shows an old one.
  Password.Value.clear();
  if (!api) return;
  const bool chips =
      RingChips.apiInclude || RingChips2.apiInclude || RegChips.apiInclude || RegChips2.apiInclude;
  // The live reader is called only for an API load that asks for at least one live value.
  if (!chips && !SessionID.apiInclude) return;
  const TAcctLiveValues live = LiveValues(record.Player);
  // Values not asked for keep their previous contents rather than being cleared.
  const auto put = [](TAcctProp& prop, std::string value) {
    if (prop.apiInclude) prop.Value = std::move(value);
  };
  put(RingChips, AmountToStoreText(live.RingChips[curPrimary]));
  put(RingChips2, AmountToStoreText(live.RingChips[curSecondary]));
  put(RegChips, AmountToStoreText(live.RegChips[curPrimary]));
  put(RegChips2, AmountToStoreText(live.RegChips[curSecondary]));
  put(SessionID, live.SessionID);
}

void TAcctSettings::SaveTo(TAccountData& account, bool all, std::string_view source,
                           std::string_view log) const {
  const auto fields = AccountFields();
  const bool skipHeldTickets = !AllowDupeTickets();
  // All plain fields change inside one Edit callback. The balances are set afterwards, outside it,
  // through SetBalanceFromHouse.
  account.Edit([&](TAccountRecord& record) {
    for (int i = 0; i < DBList.Count(); ++i) {
      const TAcctProp& prop = *DBList[i].Prop;
      // The name is the account's key and the balances move money: neither
      // goes through the plain copy.
      if (!fields[i].Set || !(all || prop.canEdit)) continue;
      // Tickets go through TicketList.Assign with the duplicate setting read before the callback,
      // not through the field's setter.
      if (&prop == &Tickets) {
        record.TicketList.Assign(prop.Value, skipHeldTickets);
      } else {
        fields[i].Set(record, prop.Value);
      }
    }
  });
  // For example, source "Admin" and log "refund" give "Admin: refund", and the house side for
  // player Bob reads "Admin Bob".
  std::string balanceSource(source);
  if (!log.empty()) balanceSource += ": " + std::string(log);
  const std::string houseSource = std::string(source) + " " + account.GetPlayer();
  for (TCurrency c : {curPrimary, curSecondary}) {
    const TAcctProp& prop = c == curPrimary ? Balance : Balance2;
    if (!(all || prop.canEdit)) continue;
    // Unreadable text would become Amount(); Validate2 rejects such text first.
    account.SetBalanceFromHouse(c, ReadAmount(prop.Value, Amount()), balanceSource, haMaster,
                                houseSource);
  }
}

bool TAcctSettings::DBSave(TAccountsManager& manager) const {
  std::vector<std::string> entry;
  // One extra slot for the "PlayerUpdate" tag, followed by the values in DBList order, which is
  // the stored column order.
  entry.reserve(DBList.Count() + 1);
  entry.emplace_back("PlayerUpdate");
  for (const auto& item : DBList) entry.push_back(item.Prop->Value);
  return manager.QueueAdd(std::move(entry));
}

void TAcctSettings::PasswordToHash() {
  PasswordHash.Value = MakePasswordHash(Password.Value);
}

bool TAcctSettings::HashOK() const {
  return IsPasswordHash(PasswordHash.Value);
}

TErrorText TAcctSettings::CheckName() const {
  Q7_TRY(AccountNameError(Player.Value, PlayerNameMin(), AllowUnicodeNames()));
  // A name that passes the format checks is still refused when it matches a reserved name.
  if (IsReservedAccountName(Player.Value, LanguageReaders()))
    return Player.Value + " is a reserved player name";
  return {};
}

TErrorText TAcctSettings::Validate1(bool checkName, bool checkDupeEmail,
                                    TAccountsManager* accounts) const {
  // CR or LF in any stored value is refused, whichever field it is in.
  for (const auto& item : DBList)
    if (HasLineBreak(item.Prop->Value))
      return "Invalid line terminator character in " + std::string(item.Name);
  if (checkName) Q7_TRY(CheckName());
  // The limits are inclusive maxima written as >=: a 15-character title passes and a 16-character
  // one fails; Level likewise allows 50.
  if (Utf8Length(Title.Value) >= 16) return "Title cannot exceed 15 characters in length";
  if (Utf8Length(Level.Value) >= 51) return "Level cannot exceed 50 characters in length";
  // Only the presence of '@' and '.' anywhere is tested, so "a.b@c" passes.
  if (Email.Value.find('@') == std::string::npos || Email.Value.find('.') == std::string::npos)
    return "Email address is invalid or incomplete";
  // The duplicate search runs only when both the flag and a manager are given.
  if (checkDupeEmail && accounts && accounts->EmailUsedByOther(Email.Value, Player.Value))
    return "Email address already used by another player";
  const std::optional<int64_t> avatar = ParseInteger(Avatar.Value);
  if (!avatar || *avatar < 0 || *avatar > 64) return "Avatar index must be from 0 to 64";
  const std::string avatarFile(Trim(AvatarFile.Value));
  // Index 0 needs a file name; any other index in 1..64 may still name a file, which must then
  // exist.
  if (*avatar == 0 && avatarFile.empty())
    return "Must specify an avatar file when avatar index is 0";
  if (!avatarFile.empty() && !AvatarFileExists(avatarFile)) return "Avatar file not found";
  const TAcctProp* custom[] = {&Custom1, &Custom2, &Custom3, &Custom4, &Custom5};
  for (int i = 0; i < 5; ++i)
    if (Utf8Length(custom[i]->Value) > 100)
      return "Custom field " + std::to_string(i + 1) + " exceeds 100 character limit";
  if (Utf8Length(Note.Value) > 250) return "Note exceeds 250 character limit";
  // The texts a player can also set from the client are held to the client's
  // limits, so no path stores more than the others.
  const struct {
    const TAcctProp& Prop;
    int Limit;
    const char* Name;
  } texts[] = {{RealName, kRealNameMax, "Real name"},
               {Location, kLocationMax, "Location"},
               {Gender, kGenderMax, "Gender"},
               {Email, kEmailMax, "Email address"}};
  // These limits are the client's own, so an editor save cannot store a longer text than the
  // client could.
  for (const auto& text : texts)
    if (Utf8Length(text.Prop.Value) > static_cast<size_t>(text.Limit))
      return std::string(text.Name) + " exceeds " + std::to_string(text.Limit) +
             " character limit";
  return {};
}

TErrorText TAcctSettings::Validate2() const {
  if (!TokensValid(Permissions.Value)) return "Permissions contains invalid token";
  if (!TokensValid(Tickets.Value)) return "Tickets contains invalid token";
  if (!IsAmountText(Balance.Value)) return "Balance is not a valid number";
  // An unreadable secondary balance would be saved as 0.
  if (!IsAmountText(Balance2.Value)) return "Balance2 is not a valid number";
  const std::optional<int64_t> logins = ParseInteger(Logins.Value);
  // Logins must parse as an integer between 0 and INT32_MAX, inclusive.
  if (!logins || *logins < 0 || *logins > INT32_MAX) return "Logins is not a valid number";
  const struct {
    const TAcctProp& Prop;
    const char* Message;
  } dates[] = {
      {FirstLogin, "First Login must in the form: YYYY-MM-DD HH:MM"},
      {LastLogin, "Last Login must in the form: YYYY-MM-DD HH:MM"},
      {LastReset, "Last Reset must in the form: YYYY-MM-DD HH:MM"},
      {LastReset2, "Last Reset2 must in the form: YYYY-MM-DD HH:MM"},
  };
  for (const auto& date : dates)
    if (!IsDateTimeText(date.Prop.Value)) return date.Message;
  // Suspend and Chat also accept kForever; the four dates above must be real date-times.
  if (!IsDateOrForever(Suspend.Value)) return "Suspend date must in the form: YYYY-MM-DD HH:MM";
  if (!IsDateOrForever(Chat.Value)) return "Chat date must in the form: YYYY-MM-DD HH:MM";
  return {};
}

}  // namespace q7
