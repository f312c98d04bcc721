#pragma once
// Checks of the texts a player gives when creating or changing an account,
// and the duplicate e-mail test. They read settings, language strings and
// the account list through narrow readers so that the core stays below
// those subsystems. Any thread (the readers must be too).
#include <functional>
#include <string_view>

#include "core/ErrorText.h"
#include "core/PlayerName.h"
#include "core/TextReaders.h"

namespace q7 {

inline constexpr int kEmailMax = 100;

// The first failing message, in `language`, or empty:
//  with `checkName`: the rule of PlayerName.h under PlayerNameMin and
//  AllowUnicodeNames (a bad length: AccountNameLengths, %1% the minimum, %2%
//  "12"; a bad character: AccountNameChar); not the
//  ReservedAdmin/ReservedDealer/ReservedSystem caption of a language in use
//  (AccountNameReserved, %1% the name);
//  then an empty password (AccountPWLength); an e-mail longer than 100
//  characters (AccountEmailLength) or without "@" or "." (AccountEmailBad).
// Lengths count characters (code points), not bytes.
TErrorText ValidateAccountText(std::string_view name, std::string_view password,
                               std::string_view email, int language, bool checkName,
                               const TTextReaders& readers);

// True when `name` equals, without regard to case, the ReservedAdmin,
// ReservedDealer or ReservedSystem string of a language in use.
bool IsReservedAccountName(std::string_view name, const TTextReaders& readers);

// Calls `visit` with each account's name and e-mail until it returns false.
using TAccountVisitor = std::function<bool(std::string_view name, std::string_view email)>;
using TAccountWalker = std::function<void(const TAccountVisitor& visit)>;

// True when an account other than `player` (names compared without regard to
// case) has the same non-empty e-mail address (without regard to case).
bool EmailInUse(std::string_view email, std::string_view player, const TAccountWalker& accounts);

}  // namespace q7
