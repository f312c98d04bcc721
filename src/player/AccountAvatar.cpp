#include "player/AccountAvatar.h"

#include "accounts/AccountsManager.h"

namespace q7 {

TAvatarLookup AccountAvatarLookup() {
  return [](const std::string& player, std::string& file) {
    TAccountsManager* accounts = Accounts();
    if (!accounts) return false;
    TObjRef<TAccountData> account = accounts->GetAccount(player);
    if (!account) return false;
    file = account->GetAvatarFile();
    return true;
  };
}

}  // namespace q7
