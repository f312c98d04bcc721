#pragma once
// What the API reads of a player beyond his account: his chips at the ring
// tables and in tournament registrations, his session, and where he waits,
// sits or is registered.
#include <string>

namespace q7 {

class TAccountData;
class TAcctSettings;
class TApiCall;

// Loads the account into `s` with the computed fields asked for
// (apiInclude): the account and the ring chips are read together under the
// money lock, so a buy-in under way is counted once, at the table or in the
// account.
void LoadAccountLive(const TApiCall& call, const TAccountData& account, TAcctSettings& s);

// AccountsSearch's lines after LoggedIn: the four counts, then the games.
void WritePlayerGames(TApiCall& call, const std::string& player);

}  // namespace q7
