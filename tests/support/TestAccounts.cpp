/*
 * Writes accounts into a data folder through the real TAccountsManager, each with the login seed
 * hash as its password hash and, when positive, a starting balance. It then flushes and stops the
 * manager so everything is on disk.
 */
#include "support/TestAccounts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/AccountsManager.h"
#include "accounts/PasswordHash.h"
#include "core/ErrorText.h"

namespace q7::test {

void WriteTestAccounts(const std::string& folder, const std::vector<std::string>& names,
                       Amount balance) {
  std::filesystem::create_directories(folder);
  TAccountsManager manager;
  ASSERT_EQ(manager.LoadAccounts(folder, false), "");
  for (const std::string& name : names) {
    TErrorText error;
    auto account = manager.CreateAccount(name, error);
    ASSERT_TRUE(account) << error;
    account->SetPasswordHash(TestLoginSeed());
    if (balance > Amount()) {
      ASSERT_TRUE(account->IncBalance(balance, "Test"));
    }
    account->SaveAccount();
  }
  manager.Flush();
  manager.Stop();
}

std::string TestLoginSeed() { return PasswordHashWithSalt(kTestPassword, kTestSalt); }

}  // namespace q7::test
