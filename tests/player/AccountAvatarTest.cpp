// The avatar path over the real accounts: an account's own picture from the
// data folder, an account without one, and a name without an account.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "accounts/AccountsManager.h"
#include "player/AccountAvatar.h"

namespace q7::test {
namespace {

// Loads real accounts from the fixture's data folder and wires the player avatar handler to an
// account-based lookup.
class AccountAvatarTest : public TPlayerFixture {
 protected:
  void SetUp() override {
    TPlayerFixture::SetUp();
    FAccounts = std::make_unique<TAccountsManager>(std::chrono::milliseconds(5));
    ASSERT_EQ(FAccounts->LoadAccounts(FDataFolder, false), "");
    FContext.Accounts = FAccounts.get();
    TPlayerEndpointConfig config;
    config.Media = std::make_shared<TClientMedia>();
    config.Avatar = AccountAvatarLookup(FContext);
    SetPlayerHandlers(FHandlers, std::move(config));
  }
  void TearDown() override {
    // The accounts manager is stopped and freed before the base fixture's teardown runs.
    FAccounts->Stop();
    FAccounts.reset();
    TPlayerFixture::TearDown();
  }

  void Create(const std::string& name, const std::string& avatarFile) {
    TErrorText error;
    TObjRef<TAccountData> account = FAccounts->CreateAccount(name, error);
    ASSERT_TRUE(account) << error;
    account->SetAvatarFile(avatarFile);
  }

  THttpResponse Avatar(const std::string& player) {
    THttpRequest request;
    request.ClientIP = "127.0.0.1";
    // The name is passed as the Player parameter, the way a request's query would carry it.
    request.Params.AddLine("Player=" + player);
    THttpResponse response;
    FHandlers.Avatar(request, response);
    return response;
  }

  std::unique_ptr<TAccountsManager> FAccounts;
  THttpHandlers FHandlers;
};

// Looking up "ann" finds the account "Ann", and its picture file is read from the Graphics folder
// and served as image/png.
TEST_F(AccountAvatarTest, ServesTheAccountsOwnPictureFoundInAnyLetterCase) {
  DataFile("Graphics/ann.png", "ann's picture");
  Create("Ann", "ann.png");
  Create("Bob", "");
  THttpResponse ann = Avatar("ann");
  EXPECT_EQ(ann.Status, 200);
  EXPECT_EQ(ann.BodyView, "ann's picture");
  EXPECT_EQ(ann.ContentType, "image/png");

  THttpResponse bob = Avatar("Bob");
  EXPECT_EQ(bob.Status, 200);
  // An account without a picture gets status 200 with an empty body and no body view, and logs no
  // error.
  EXPECT_EQ(bob.BodyView.data(), nullptr);
  EXPECT_EQ(bob.Body, "");

  // A name with no account also gets no body, but this case is logged as an error.
  THttpResponse nobody = Avatar("Nobody");
  EXPECT_EQ(nobody.BodyView.data(), nullptr);
  EXPECT_NE(Errors().find("Custom avatar error: account not found for Nobody"), std::string::npos)
      << Errors();
  EXPECT_EQ(Errors().find("Bob"), std::string::npos);
}

TEST_F(AccountAvatarTest, NoAccountsLoadedMeansNoAccount) {
  FContext.Accounts = nullptr;
  std::string file = "unchanged";
  // With no accounts manager, the lookup returns false and leaves the file name as it was.
  EXPECT_FALSE(AccountAvatarLookup(FContext)("Ann", file));
  EXPECT_EQ(file, "unchanged");
}

}  // namespace
}  // namespace q7::test
