/*
 * Builds an avatar look-up that asks the context's accounts manager for the player's account each
 * time it is called.
 */
#include "player/AccountAvatar.h"

#include "accounts/AccountsManager.h"

namespace q7 {

TAvatarLookup AccountAvatarLookup(const TServiceContext& context) {
  return [&context](const std::string& player, std::string& file) {
    // Accounts is read on every call, so a manager opened or closed later is seen.
    TAccountsManager* accounts = context.Accounts;
    if (!accounts) return false;
    TObjRef<TAccountData> account = accounts->GetAccount(player);
    if (!account) return false;
    file = account->GetAvatarFile();
    return true;
  };
}

}  // namespace q7
