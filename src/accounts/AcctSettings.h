#pragma once
// TAcctSettings: a detached property list of one account (a TAcctProp per
// field, AcctSettings.def). Whoever creates, shows, edits, imports, exports,
// lists or stores an account works on one of these: LoadFrom fills it from
// the account, the caller changes values and marks them supplied (canEdit),
// Validate1 and Validate2 check them, SaveTo copies them back.
//
// Money stays exact: amounts are written with all their digits (whole cents
// as AmountToStr writes them), so loading and saving an account unchanged
// never moves a balance; a balance change is made in one step with its
// counterpart in the master house account of that currency.
//
// A settings object belongs to the thread that made it (not locked). It
// cannot be copied: its name lists point at its own properties.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/Currency.h"
#include "core/Amount.h"
#include "core/ErrorText.h"
#include "settings/PropList.h"
#include "settings/PropRecord.h"

namespace q7 {

class TAccountData;
class TAccountsManager;

using TAcctPropList = TPropList<TAcctProp>;

// What an API listing shows of a player beyond his account: chips on ring
// tables and in tournament registrations per currency, and his session.
struct TAcctLiveValues {
  Amount RingChips[kCurrencyCount];
  Amount RegChips[kCurrencyCount];
  std::string SessionID;
};
using TAcctLiveReader = std::function<TAcctLiveValues(const std::string& player)>;

// Set by the start routine once the tables and sessions exist; while unset
// the chips read "0" and the session "". Any thread.
void SetAcctLiveReader(TAcctLiveReader reader);

class TAcctSettings {
 public:
  // Create: every property at its default (the starting balances from the
  // settings, the reset dates from the clock now) and the four lists.
  TAcctSettings();
  TAcctSettings(const TAcctSettings&) = delete;
  TAcctSettings& operator=(const TAcctSettings&) = delete;

  // Every editor property back to its default.
  void ResetDefaults();

  // Copies the account in: texts as held, flags "Yes"/"No", amounts exact,
  // Logins and Avatar in decimal, Password emptied. With `api`, the
  // API-only values asked for (apiInclude) are filled too.
  void LoadFrom(const TAccountData& account, bool api);

  // Copies the values supplied (canEdit), or all of them with `all`, into
  // the account, with the editor's trimming, cutting and defaults. Balances
  // are set with their change charged to the master house account ("Source
  // player"); the balance's own source is `source`, or source + ": " + log.
  // The name (the account's key) is never changed here. The caller saves
  // the account (SaveAccount) afterwards.
  void SaveTo(TAccountData& account, bool all, std::string_view source, std::string_view log) const;

  // Queues the values as the account's stored row ("PlayerUpdate" and the
  // stored columns in order). False when the manager is not ready.
  bool DBSave(TAccountsManager& manager) const;

  // PasswordHash := a fresh salted hash of Password.
  void PasswordToHash();
  // PasswordHash has the stored form (73 characters, hex salt, "-", 64 hex).
  bool HashOK() const;

  // The first failing check's message, empty when the values pass.
  // `accounts` is searched for a duplicate e-mail address (none: no search).
  [[nodiscard]] TErrorText Validate1(bool checkName, bool checkDupeEmail,
                                     TAccountsManager* accounts) const;
  [[nodiscard]] TErrorText Validate2() const;

  // The stored columns, in stored order, under their column names.
  TAcctPropList DBList;
  // The admin grid's columns ("Player", "Online", "Creator", "Admin", ...).
  TAcctPropList GridList;
  // The editor's rows: the stored columns with Password after RealName.
  TAcctPropList EditList;
  // The HTTP API's field names: the editor's rows ("PW", "PWHash" for the
  // password fields), then RingChips, RingChips2, RegChips, RegChips2, SessionID.
  TAcctPropList APIList;

#define Q7_ACCT(member, db, grid, api, key, label, type, def, pick, help) \
  TAcctProp member{type, key, label, def, pick, help};
#include "accounts/AcctSettings.def"
#undef Q7_ACCT

 private:
  TErrorText CheckName() const;
};

}  // namespace q7
