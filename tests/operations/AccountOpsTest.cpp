// The account operations: the checks before any change (a refusal changes
// nothing), balances moved together with the master house account, the
// delete that hands the balances back, and the permission and ticket tokens.
#include <gtest/gtest.h>

#include "OpsFixture.h"
#include "accounts/AccountData.h"
#include "accounts/AccountsManager.h"
#include "core/AmountText.h"
#include "core/GUIUpdate.h"

namespace q7::test {
namespace {

class AccountOpsTest : public OpsFixture {
 protected:
  // Only the name, password and hash vary between calls; the other settings are fixed.
  TResult Add(const std::string& name, const std::string& password = "secret",
              const std::string& hash = "") {
    TAcctSettings s;
    s.Player.Value = name;
    s.Password.Value = password;
    s.PasswordHash.Value = hash;
    s.Email.Value = "player@example.com";
    return AddAccount(FOps, s, false, "API", "");
  }
  int AccountCount() { return FAccounts->List().Count(); }
  Amount Master() { return FAccounts->House().GetMasterBalance(); }
};

TEST_F(AccountOpsTest, AddRefusesBadInputAndCreatesNothing) {
  struct TCase {
    std::string Name, Password, Hash, Error;
  };
  const TCase cases[] = {
      {"Ann", "", "", "No password (or invalid hash) specified"},
      {"Ann", "", "not-a-hash", "No password (or invalid hash) specified"},
      {"<b>Ann</b>", "pw", "", ""},  // the rules' own message, whatever it says
      {"", "pw", "", ""},
  };
  for (const TCase& c : cases) {
    const TResult r = Add(c.Name, c.Password, c.Hash);
    EXPECT_TRUE(r.Failed()) << c.Name;
    if (!c.Error.empty()) {
      EXPECT_EQ(r.Text(), c.Error);
    }
    // The count is checked after every row, so a refusal must create nothing.
    EXPECT_EQ(AccountCount(), 0) << c.Name;
  }
}

TEST_F(AccountOpsTest, AddCreatesOnceWithAHashedPasswordAndBooksTheStartingBalance) {
  // The starting balance is booked against the master account, which goes to -250 so that the two
  // sum to zero.
  Set(vtBalanceStarting, "250");
  ASSERT_TRUE(Add("Ann").Succeeded());
  // Lookups ignore case: "ann" finds the account, and adding "ANN" below is refused as a
  // duplicate.
  auto ann = FAccounts->GetAccount("ann");
  ASSERT_TRUE(ann);
  EXPECT_TRUE(ann->CheckPassword("secret"));
  EXPECT_EQ(AmountToStr(ann->GetBalance()), "250");
  EXPECT_EQ(AmountToStr(Master()), "-250");
  EXPECT_EQ(Add("ANN").Text(), "Account already exists");
  EXPECT_EQ(AccountCount(), 1);
  ExpectBooksBalance();
}

TEST_F(AccountOpsTest, BalanceChangesMoveTheMasterAccountByTheSameAmount) {
  ASSERT_TRUE(Add("Ann").Succeeded());
  struct TCase {
    bool Inc;
    std::string Amount;
    TAllowNegative Neg;
    std::string Player, Error, Taken, Balance;
  };
  // Each row starts from the balance the row before left.
  const TCase cases[] = {
      {true, "40", negAllow, "ann", "", "40", "40"},
      {false, "50", negSkip, "Ann", "", "0", "40"},
      {false, "50", negZero, "Ann", "", "40", "0"},
      {true, "40", negAllow, "Ann", "", "40", "40"},
      {false, "50", negAllow, "Ann", "", "50", "-10"},
      {true, "-5", negAllow, "Nobody", "Invalid Amount", "", ""},
      {false, "0", negAllow, "Ann", "Invalid Amount", "", ""},
      {true, "5", negAllow, "Nobody", "Unknown account", "", ""},
      {false, "5", negAllow, "Nobody", "Unknown account", "", ""},
  };
  // Rows trace from 0: +40 gives 40; negSkip cannot take 50 from 40 and takes 0; negZero takes the
  // 40 and leaves 0; +40 gives 40; negAllow takes 50 and leaves -10. Amount checks come before the
  // account lookup, since -5 for "Nobody" reports "Invalid Amount".
  for (const TCase& c : cases) {
    const Amount before = FAccounts->GetAccount("Ann")->GetBalance();
    const Amount masterBefore = Master();
    TBalanceChange change;
    const Amount amount = StrToAmount(c.Amount);
    const TResult r = c.Inc ? IncreaseBalance(FOps, c.Player, curPrimary, amount, "API", "", &change)
                            : DecreaseBalance(FOps, c.Player, curPrimary, amount, c.Neg, "API",
                                              "", &change);
    // A refused change must leave both the player's and the master balance unchanged.
    if (!c.Error.empty()) {
      EXPECT_EQ(r.Text(), c.Error) << c.Amount;
      EXPECT_EQ(FAccounts->GetAccount("Ann")->GetBalance(), before);
      EXPECT_EQ(Master(), masterBefore);
      continue;
    }
    ASSERT_TRUE(r.Succeeded()) << r.Text();
    EXPECT_EQ(AmountToStr(change.Taken), c.Taken) << c.Amount;
    EXPECT_EQ(AmountToStr(change.Balance), c.Balance) << c.Amount;
    // The stored spelling "Ann" is reported even when the call names "ann".
    EXPECT_EQ(change.Player, "Ann");
    const Amount moved = change.Balance - before;
    // The master moves opposite to the player: in the negAllow row the balance goes from 40 to
    // -10, so moved is -50 and the master rises by 50.
    EXPECT_EQ(AmountToStr(Master() - masterBefore), AmountToStr(-moved));
    ExpectBooksBalance();
  }
}

TEST_F(AccountOpsTest, TheSecondaryCurrencyUsesTheSecondMasterAccount) {
  ASSERT_TRUE(Add("Ann").Succeeded());
  // The secondary currency changes Balance2 and the second master account, leaving the primary
  // master at 0.
  ASSERT_TRUE(IncreaseBalance(FOps, "Ann", curSecondary, A(7), "API", "site", nullptr).Succeeded());
  EXPECT_EQ(AmountToStr(FAccounts->GetAccount("Ann")->GetBalance2()), "7");
  EXPECT_EQ(AmountToStr(FAccounts->House().GetMasterBalance2()), "-7");
  EXPECT_EQ(AmountToStr(Master()), "0");
}

TEST_F(AccountOpsTest, EditChangesOnlyTheSuppliedFieldsAndBooksABalanceChange) {
  ASSERT_TRUE(Add("Ann").Succeeded());
  // The callback fills the settings; only fields marked canEdit are applied, and returning an
  // empty error lets the edit go ahead.
  const TResult r = EditAccount(
      FOps, "ANN",
      [](TAcctSettings& s) {
        s.Title.Value = "Captain";
        s.Title.canEdit = true;
        s.Balance.Value = "30";
        s.Balance.canEdit = true;
        return TErrorText();
      },
      "API", "");
  ASSERT_TRUE(r.Succeeded()) << r.Text();
  auto ann = FAccounts->GetAccount("Ann");
  EXPECT_EQ(ann->GetTitle(), "Captain");
  EXPECT_EQ(AmountToStr(ann->GetBalance()), "30");
  // The password was not marked editable, so it still checks.
  EXPECT_TRUE(ann->CheckPassword("secret"));
  // Setting the balance from 0 to 30 books -30 on the master account.
  EXPECT_EQ(AmountToStr(Master()), "-30");
  ExpectBooksBalance();
}

TEST_F(AccountOpsTest, EditRefusalsChangeNothing) {
  ASSERT_TRUE(Add("Ann").Succeeded());
  auto edit = [&](const std::string& player, std::function<void(TAcctSettings&)> change) {
    return EditAccount(
        FOps, player,
        [&](TAcctSettings& s) {
          s.Title.Value = "Changed";
          s.Title.canEdit = true;
          change(s);
          return TErrorText();
        },
        "API", "");
  };
  EXPECT_EQ(edit("Bob", [](TAcctSettings&) {}).Text(), "Account not found");
  EXPECT_EQ(edit("Ann", [](TAcctSettings& s) {
              s.PasswordHash.Value = "bad";
              s.PasswordHash.canEdit = true;
            }).Text(),
            "Invalid password hash");
  // An error text returned by the callback becomes the result's text.
  EXPECT_EQ(EditAccount(
                FOps, "Ann", [](TAcctSettings&) { return TErrorText("Bad field"); }, "API", "")
                .Text(),
            "Bad field");
  // Every call above marked Title as editable, yet the title is still empty, so a refused edit
  // applies none of its fields.
  EXPECT_EQ(FAccounts->GetAccount("Ann")->GetTitle(), "");
}

TEST_F(AccountOpsTest, DeleteHandsBothBalancesBackUnlessThePlayerIsBusy) {
  ASSERT_TRUE(Add("Ann").Succeeded());
  ASSERT_TRUE(IncreaseBalance(FOps, "Ann", curPrimary, A(12), "API", "", nullptr).Succeeded());
  ASSERT_TRUE(IncreaseBalance(FOps, "Ann", curSecondary, A(3), "API", "", nullptr).Succeeded());
  // The refusals are checked in this order: logged in, seated, unknown account; the count stays 1
  // throughout.
  FLoggedIn.insert("Ann");
  EXPECT_EQ(DeleteAccount(FOps, "Ann", "API").Text(), "Player currently logged in");
  FLoggedIn.clear();
  FOps.PlayerSeated = [](std::string_view) { return true; };
  EXPECT_EQ(DeleteAccount(FOps, "Ann", "API").Text(),
            "Player currently seated at one or more tables");
  FOps.PlayerSeated = {};
  EXPECT_EQ(DeleteAccount(FOps, "Bob", "API").Text(), "Unknown account");
  EXPECT_EQ(AccountCount(), 1);
  // The name matches in any case; after the delete, the 12 and the 3 are handed back and both
  // master balances and the player balance return to 0.
  ASSERT_TRUE(DeleteAccount(FOps, "ann", "API").Succeeded());
  EXPECT_EQ(AccountCount(), 0);
  EXPECT_EQ(AmountToStr(Master()), "0");
  EXPECT_EQ(AmountToStr(FAccounts->House().GetMasterBalance2()), "0");
  EXPECT_EQ(AmountToStr(FAccounts->House().GetPlayerBalance()), "0");
}

TEST_F(AccountOpsTest, PermissionAndTicketTokens) {
  ASSERT_TRUE(Add("Ann").Succeeded());
  struct TCase {
    TTokenKind Kind;
    std::string Player, Token, Action, Error;
    int Count;  // after a query
  };
  const TCase cases[] = {
      {tkPermission, "Ann", "", "add", "No Permission specified", -1},
      {tkTicket, "Ann", "", "add", "No Ticket specified", -1},
      {tkPermission, "Ann", "VIP", "", "No Action specified", -1},
      {tkPermission, "Bob", "VIP", "add", "Unknown Player specified", -1},
      {tkPermission, "Ann", "-VIP", "add", "Permission is invalid", -1},
      {tkTicket, "Ann", "<b>", "add", "Ticket is invalid", -1},
      {tkPermission, "Ann", "VIP", "query", "", 0},
      {tkPermission, "Ann", "VIP", "add", "", -1},
      {tkPermission, "Ann", "VIP", "add", "Permission already assigned", -1},
      {tkPermission, "Ann", "VIP", "query", "", 1},
      {tkPermission, "Ann", "VIP", "remove", "", -1},
      {tkPermission, "Ann", "VIP", "remove", "Permission not found", -1},
      {tkTicket, "Ann", "Sunday", "add", "", -1},
      {tkTicket, "Ann", "Sunday", "query", "", 1},
      {tkTicket, "Ann", "Monday", "remove", "Ticket not found", -1},
      {tkTicket, "Ann", "Sunday", "grant", "Action parameter is invalid", -1},
  };
  // Rows run in order against the same account: missing token, missing action, unknown player and
  // an invalid token are each refused; a query returns 0 before the add and 1 after, and -1 marks
  // rows whose count is not checked.
  for (const TCase& c : cases) {
    int count = -1;
    const TResult r = AccountToken(FOps, c.Kind, c.Player, c.Token, c.Action, "API", "", &count);
    EXPECT_EQ(r.Text(), c.Error) << c.Token << " " << c.Action;
    EXPECT_EQ(r.Failed(), !c.Error.empty());
    if (c.Action == "query") {
      EXPECT_EQ(count, c.Count) << c.Token;
    }
  }
  // The ticket added in the table is kept, while the permission was removed again.
  EXPECT_EQ(FAccounts->GetAccount("Ann")->GetTickets(), "Sunday");
  EXPECT_EQ(FAccounts->GetAccount("Ann")->GetPermissions(), "");
}

}  // namespace
}  // namespace q7::test
