#pragma once
// Account operations shared by the admin console and the HTTP API: create,
// edit, delete, balance changes booked against the master house account,
// password, permission and ticket tokens. Every check comes before the
// first change, so a refusal changes nothing.
//
// `source` names who acts ("API", the administrator's name); `log` is the
// caller's free text, appended to the balance and ticket sources as
// source + ": " + log when not empty (the caller passes "" when its log
// setting is off).
#include <functional>
#include <string>
#include <string_view>

#include "accounts/AccountRecord.h"
#include "accounts/Currency.h"
#include "core/Amount.h"
#include "core/ErrorText.h"
#include "core/Packet.h"
#include "core/Result.h"
#include "operations/OpsContext.h"

namespace q7 {

class TAcctSettings;

// "API", or "API: text" with a log text.
std::string OpSource(std::string_view source, std::string_view log);

// Creates the account `settings.Player` from `settings`: a non-empty
// Password is hashed first, else PasswordHash must have the stored form
// ("No password (or invalid hash) specified"); then the account rules
// (Validate1, with the duplicate e-mail check when `checkDupeEmail`, and
// Validate2), a
// free name ("Account already exists"), every stored transaction of the
// name deleted, the values copied in with the starting balances booked
// against the master account, the row queued, "Add" on the accounts GUI
// queue and the "NewAccount" callback when wanted.
TResult AddAccount(const TOpsContext& ops, TAcctSettings& settings, bool checkDupeEmail,
                   std::string_view source, std::string_view log);

// Changes `player`'s account: `change` gets the settings loaded from the
// account and sets the values it changes (marking them canEdit); a non-empty
// Password becomes a new hash. Refusals: "Account not found", the error text
// `change` returns, "Invalid password hash", the account rules. Writes the
// event "Account" / name + " edited (" + actor + ")" (`actor` empty: the
// source) and queues "Ref".
TResult EditAccount(const TOpsContext& ops, std::string_view player,
                    const std::function<TErrorText(TAcctSettings&)>& change,
                    std::string_view source, std::string_view log,
                    std::string_view actor = {});

// Deletes the account; its balances go back to the master accounts.
// Refusals in order: "Player currently logged in", "Player currently seated
// at one or more tables", "Unknown account".
TResult DeleteAccount(const TOpsContext& ops, std::string_view player, std::string_view source);

struct TBalanceChange {
  Amount Taken;    // what a decrease actually took
  Amount Balance;  // the balance after the change
  std::string Player;  // the stored spelling
};

// Adds `amount` (above 0, else "Invalid Amount") to the balance of
// `currency`, paid from the master house account in one batch. "Unknown
// account" when there is no such player.
TResult IncreaseBalance(const TOpsContext& ops, std::string_view player, TCurrency currency,
                        Amount amount, std::string_view source, std::string_view log,
                        TBalanceChange* change = nullptr);
// Takes up to `amount` as `allowNeg` says into the master house account.
TResult DecreaseBalance(const TOpsContext& ops, std::string_view player, TCurrency currency,
                        Amount amount, TAllowNegative allowNeg, std::string_view source,
                        std::string_view log, TBalanceChange* change = nullptr);

// Sets a new salted password hash ("Unknown player").
TResult SetAccountPassword(const TOpsContext& ops, std::string_view player,
                           std::string_view password);

// The notes `author` wrote, as one record: {"Player":author,"Count":n,
// "Label":[...],"Subject":[...],"Color":[...],"Chat":[...],"Note":[...]},
// the labels without their stored placeholder, the texts still scrambled.
// Empty when the player data is not open.
std::string AccountNotesRecord(const TOpsContext& ops, std::string_view author);
// Stores notes `author` wrote from such a record (Count and the arrays;
// Label may be missing): "Array count mismatch" when an array's length is
// not Count, "Player data is not open". With `replace` the author's notes
// go first. Labels, when given, are padded to 10 and kept (readable) under
// the labels subject; texts are scrambled unless `encrypted` says they
// already are.
TResult SaveAccountNotes(const TOpsContext& ops, std::string_view author, const TPacket& record,
                         bool replace, bool encrypted);

// Permission and ticket tokens. `action` is "add", "remove" or "query"
// (lower case). A query changes nothing and sets `count` to the copies held
// (1 or 0 for a permission). Refusals: "No Permission specified" ("No Ticket
// specified"), "No Action specified", "Unknown Player specified",
// "Permission is invalid", "Permission already assigned", "Permission not
// found", "Action parameter is invalid" (and the ticket forms).
enum TTokenKind { tkPermission, tkTicket };
TResult AccountToken(const TOpsContext& ops, TTokenKind kind, std::string_view player,
                     std::string_view token, std::string_view action, std::string_view source,
                     std::string_view log, int* count = nullptr);

}  // namespace q7
