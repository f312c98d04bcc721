#pragma once
// The plain values of one player account. TAccountData keeps one of these
// behind its lock; the field list (AccountFields.h) reads and writes it as
// the stored texts, and a copy of it is a consistent snapshot of an account.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/Currency.h"
#include "accounts/TokenList.h"
#include "core/Amount.h"

namespace q7 {

inline constexpr const char* kNoDate = "0000-00-00 00:00";
inline constexpr const char* kForever = "9999-99-99 99:99";

struct TAccountRecord {
  std::string Player;        // the key; up to 12 characters
  std::string AdminProfile;  // empty: no admin rights
  int32_t Avatar = 0;        // 0 selects AvatarFile
  std::string AvatarFile;
  std::array<Amount, kCurrencyCount> Balance{};  // [curPrimary], [curSecondary]
  std::string Chat = kNoDate;                    // chat ban until; kForever: permanent
  std::string ChatColor1, ChatColor2;            // "#RRGGBB" seated / observing; "" default
  std::vector<uint32_t> ChatTimes;               // tick counts of recent chat lines
  std::array<bool, kCurrencyCount> ChipsAccept{true, true};
  std::array<bool, kCurrencyCount> ChipsTransfer{true, true};
  std::string Creator;  // administrator who created it; "" self-created
  std::array<std::string, 5> Custom;
  std::string Email;
  std::array<Amount, kCurrencyCount> ERake{};  // rake contributed, equal shares
  std::array<Amount, kCurrencyCount> PRake{};  // rake contributed, proportional
  std::array<Amount, kCurrencyCount> TFees{};  // tournament entry fees paid
  std::string FirstLogin, LastLogin;
  std::string Gender;  // "Male", "Female", "Unspecified"
  std::array<std::string, kCurrencyCount> LastReset;
  std::string Level;
  std::string Location;
  int32_t Logins = 0;
  std::string Note;
  std::string PasswordHash;  // PasswordHash.h
  TTokenList PermList{false};
  std::string RealName;
  std::string SessionKey;
  std::string Suspend;  // login suspended until; kNoDate: not; kForever: indefinite
  TTokenList TicketList{true};
  std::string Title;
  std::string ValCode;  // a code containing "P" resets the password
  bool LoggedIn = false;
  bool Modified = false;  // changed since last queued for saving
};

}  // namespace q7
