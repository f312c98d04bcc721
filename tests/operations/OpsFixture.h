#pragma once
// The operations under test: the ring fixture's accounts, settings and
// context, with the stored ring games and their live tables in a
// temporary data folder. Every test can check that no money was created
// or lost: the players and the house add up to zero.
#include <memory>
#include <set>
#include <string>

#include "accounts/AcctSettings.h"
#include "cards/Generator.h"
#include "operations/AccountOps.h"
#include "operations/OpsContext.h"
#include "operations/RingOps.h"
#include "ring/RingFixture.h"
#include "ring/RingGames.h"
#include "ring/RingTables.h"

namespace q7::test {

class OpsFixture : public RingFixture {
 protected:
  void SetUp() override {
    RingFixture::SetUp();
    // Password salts come from the generator.
    SeedGeneratorWithKey(std::vector<uint8_t>(32, 7));
    FGames = std::make_unique<TRingGames>(FDataFolder);
    ASSERT_TRUE(FGames->Load().Succeeded());
    FTables = std::make_unique<TRingTables>(FContext, nullptr);
    FOps.Context = &FContext;
    FOps.Accounts = FAccounts.get();
    FOps.RingGames = FGames.get();
    FOps.RingTables = FTables.get();
    FOps.PlayerLoggedIn = [this](std::string_view p) { return FLoggedIn.count(std::string(p)) > 0; };
    FOps.PlayerSeated = [](std::string_view) { return false; };
  }
  void TearDown() override {
    FTables.reset();
    FGames.reset();
    RingFixture::TearDown();
  }
  // Every house account and the named players' balances add up to zero.
  void ExpectBooksBalance() {
    Amount total = FAccounts->House().GetAll().House();
    auto view = FAccounts->List().LockList();
    for (int i = 0; i < view.Count(); ++i) total += view.Object(i)->GetBalance();
    EXPECT_EQ(AmountToStr(total), "0");
  }

  std::unique_ptr<TRingGames> FGames;
  std::unique_ptr<TRingTables> FTables;
  TOpsContext FOps;
  std::set<std::string> FLoggedIn;
};

}  // namespace q7::test
