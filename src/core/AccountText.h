#pragma once
// Checks of the texts a player gives when creating or changing an account.
// They read settings and language strings through narrow readers so that the core stays below
// those subsystems. Any thread (the readers must be too).
#include <string_view>

#include "core/ErrorText.h"
#include "core/PlayerName.h"
#include "core/TextReaders.h"

namespace q7 {

// The longest texts an account keeps, in characters: an e-mail address is
// refused beyond its limit, the others are cut to theirs.
inline constexpr int kEmailMax = 100;
inline constexpr int kRealNameMax = 50;
inline constexpr int kLocationMax = 50;
inline constexpr int kGenderMax = 20;
inline constexpr int kCustomFieldMax = 100;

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

}  // namespace q7
