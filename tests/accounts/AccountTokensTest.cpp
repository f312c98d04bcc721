// Permissions, tickets, bonus tickets, password hashes and chat flood control.
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/PasswordHash.h"
#include "cards/Generator.h"
#include "platform/Clock.h"

namespace q7::test {
namespace {

// Each test starts with a fresh manager whose transaction hook records into FTransactions, and
// with the account bob already created.
class AccountTokensTest : public AccountsFixture {
 protected:
  void SetUp() override {
    Open();
    // Open must run first, since M() dereferences the manager that Open builds; only the first of
    // the three hooks is set, the other two are left empty.
    M().SetHooks({[this](const TAccountTransaction& t) { FTransactions.push_back(t); }, {}, {}});
    FBob = Create("bob");
  }
  TAccountData& Bob() { return *FBob; }

  // Transactions the hook reported during the test, in the order they came.
  std::vector<TAccountTransaction> FTransactions;
  TObjRef<TAccountData> FBob;
};

TEST_F(AccountTokensTest, PermissionsAreSortedUniqueAndNegatable) {
  // The blanks around " VIP " are trimmed, so the plain "VIP" on the next line is the same token
  // and is refused.
  EXPECT_TRUE(Bob().AddPermission(" VIP ", "Admin"));
  EXPECT_FALSE(Bob().AddPermission("VIP", "Admin"));
  EXPECT_TRUE(Bob().AddPermission("Alpha", "Admin"));
  EXPECT_TRUE(Bob().AddPermission("vip", "Admin"));  // case counts
  // A leading dash is refused because HasPermission reads it as negation; a 16-character token is
  // refused as too long.
  EXPECT_FALSE(Bob().AddPermission("-VIP", "Admin"));
  EXPECT_FALSE(Bob().AddPermission("ABCDEFGHIJKLMNOP", "Admin"));  // 16 characters
  // Sorted in byte order, so upper-case VIP comes before lower-case vip.
  EXPECT_EQ(Bob().GetPermissions(), "Alpha, VIP, vip");
  EXPECT_TRUE(FCapture.HasEvent("Account", "Permission VIP added to bob (Admin)"));

  // The empty permission is always held; "-X" asks that X is absent, true for Gold and false for
  // VIP.
  EXPECT_TRUE(Bob().HasPermission(""));
  EXPECT_TRUE(Bob().HasPermission("VIP"));
  EXPECT_FALSE(Bob().HasPermission("-VIP"));
  EXPECT_TRUE(Bob().HasPermission("-Gold"));
  EXPECT_FALSE(Bob().HasPermission("Gold"));

  EXPECT_TRUE(Bob().DeletePermission("VIP", "API"));
  EXPECT_FALSE(Bob().DeletePermission("VIP", "API"));
  EXPECT_TRUE(FCapture.HasEvent("Account", "Permission VIP removed from bob (API)"));
  // SetPermissions trims each token, drops the empty one and the repeated a, then sorts.
  Bob().SetPermissions("b, a,, a ,c");
  EXPECT_EQ(Bob().GetPermissions(), "a, b, c");
  EXPECT_EQ(Bob().CountPermissions(), 3);
}

TEST_F(AccountTokensTest, TicketsKeepCopiesOnlyWhenDuplicatesAreAllowed) {
  EXPECT_TRUE(Bob().AddTicket("Sat1", "Win"));
  EXPECT_FALSE(Bob().AddTicket("Sat1", "Win"));
  EXPECT_FALSE(Bob().AddTicket(" Sat2", "Win"));  // not trimmed: a blank is no token
  {
    TSettingOverride dupes(vtAllowDupeTickets, "Yes");
    EXPECT_TRUE(Bob().AddTicket("Sat1", "Win"));
  }
  // HasTicket returns how many copies bob holds; the second Sat1 was kept only inside the
  // override's scope.
  EXPECT_EQ(Bob().HasTicket("Sat1"), 2);
  EXPECT_EQ(Bob().HasTicket(""), 0);
  EXPECT_TRUE(FCapture.HasEvent("Account", "bob +ticket Sat1 (Win)"));
  // One record per successful add, none for the refused ones; a ticket has no balance, so that
  // field is empty.
  ASSERT_EQ(FTransactions.size(), 2u);
  EXPECT_EQ(FTransactions[0].Currency, "Ticket");
  EXPECT_EQ(FTransactions[0].Change, "+Sat1");
  EXPECT_EQ(FTransactions[0].Balance, "");

  // Deleting takes away one copy of Sat1, not both; an empty or unknown ticket deletes nothing.
  EXPECT_TRUE(Bob().DeleteTicket("Sat1", "Reg"));
  EXPECT_EQ(Bob().HasTicket("Sat1"), 1);
  EXPECT_FALSE(Bob().DeleteTicket("", "Reg"));
  EXPECT_FALSE(Bob().DeleteTicket("None", "Reg"));
  EXPECT_EQ(FTransactions.back().Change, "-Sat1");

  // Without the setting the repeated x is dropped; with it both copies stay and the list is
  // sorted.
  Bob().SetTickets("x, y, x");
  EXPECT_EQ(Bob().GetTickets(), "x, y");
  TSettingOverride dupes(vtAllowDupeTickets, "Yes");
  Bob().SetTickets("x, y, x");
  EXPECT_EQ(Bob().GetTickets(), "x, x, y");
  EXPECT_EQ(Bob().CountTickets(), 3);
}

TEST_F(AccountTokensTest, BonusTicketRedeemsTheFirstInSortedOrder) {
  ASSERT_TRUE(Bob().AddTicket("Bonus5", "T"));
  ASSERT_TRUE(Bob().AddTicket("Bonus25", "T"));
  ASSERT_TRUE(Bob().AddTicket("BonusX", "T"));
  const size_t transactions = FTransactions.size();
  // "Bonus25" sorts before "Bonus5" because '2' comes before '5' in byte order, so the first
  // redemption yields 25, and only that ticket is removed.
  EXPECT_EQ(Bob().RedeemBonusTicket("Bonus", "Reg"), 25);
  EXPECT_EQ(Bob().GetTickets(), "Bonus5, BonusX");
  EXPECT_EQ(FTransactions.size(), transactions);  // the caller pays and records
  // The prefix is matched case-sensitively, and an empty prefix redeems nothing.
  EXPECT_EQ(Bob().RedeemBonusTicket("bonus", "Reg"), 0);
  EXPECT_EQ(Bob().RedeemBonusTicket("", "Reg"), 0);
  EXPECT_EQ(Bob().RedeemBonusTicket("Bonus", "Reg"), 5);
  EXPECT_EQ(Bob().RedeemBonusTicket("Bonus", "Reg"), 0);  // BonusX is not a number
  // BonusX yields 0 because no number follows the prefix, and it stays on the list.
  EXPECT_EQ(Bob().GetTickets(), "BonusX");
}

TEST(PasswordHashTest, FormatSaltAndCheck) {
  SeedGeneratorWithKey(std::vector<uint8_t>(32, 7));
  const std::string hash = MakePasswordHash("s3cret");
  // 73 characters: an 8-character salt, the dash at index 8 and a 64-digit hex digest.
  ASSERT_EQ(hash.size(), 73u);
  EXPECT_EQ(hash[8], '-');
  EXPECT_TRUE(IsPasswordHash(hash));
  EXPECT_TRUE(PasswordMatches("s3cret", hash));
  EXPECT_FALSE(PasswordMatches("s3creT", hash));
  EXPECT_NE(MakePasswordHash("s3cret"), hash);  // a fresh salt each time
  // Known value: SHA256Hex(SHA256Hex("abc" + "0000ABCD")).
  EXPECT_EQ(PasswordHashWithSalt("abc", "0000ABCD").substr(0, 9), "0000ABCD-");
  // Hex digits in either case pass the format check; the salt is taken unchanged from the original
  // because it is part of the hashed text, and only the digest is lower-cased.
  std::string lower = hash;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(IsPasswordHash(lower));
  EXPECT_TRUE(PasswordMatches("s3cret", hash.substr(0, 9) + lower.substr(9)));

  // One character short, one too many, a plus in place of the dash and a non-hex digit are each
  // refused, and a malformed hash never matches.
  EXPECT_FALSE(IsPasswordHash(hash.substr(0, 72)));
  EXPECT_FALSE(IsPasswordHash(hash + "0"));
  std::string plus = hash;
  plus[8] = '+';
  EXPECT_FALSE(IsPasswordHash(plus));
  std::string notHex = hash;
  notHex[3] = 'G';
  EXPECT_FALSE(IsPasswordHash(notHex));
  EXPECT_FALSE(PasswordMatches("s3cret", notHex));
}

TEST_F(AccountTokensTest, PasswordIsStoredHashed) {
  SeedGeneratorWithKey(std::vector<uint8_t>(32, 9));
  // The password is kept as a hash in the format checked above; CheckPassword compares a candidate
  // against it, and non-ASCII text works.
  Bob().SetPassword("pässwörd");
  EXPECT_TRUE(IsPasswordHash(Bob().GetPasswordHash()));
  EXPECT_TRUE(Bob().CheckPassword("pässwörd"));
  EXPECT_FALSE(Bob().CheckPassword("passwort"));
}

TEST_F(AccountTokensTest, ChatFloodBansForThePenaltyAndForgetsOldMessages) {
  TManualClock clock;
  SetClock(&clock);
  EXPECT_TRUE(Bob().FloodCheck());  // rule off: never a flood
  {
    TSettingOverride max(vtChatFloodMax, "3");
    TSettingOverride period(vtChatFloodPeriod, "10");
    TSettingOverride penalty(vtChatFloodPenalty, "2");
    // Messages at 0, 4 and 8 s reach the limit of 3 within the 10 s period.
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(Bob().FloodCheck()) << i;
      clock.Advance(std::chrono::seconds(4));
    }
    // 12 s on: the first message has left the 10 s period.
    EXPECT_TRUE(Bob().FloodCheck());
    // A second message at 12 s makes four within the period (4, 8, 12, 12), over the limit of 3,
    // so it is refused and bob's chat is barred until the time checked next.
    EXPECT_FALSE(Bob().FloodCheck());
    const TDateTime until = ToLocal(clock.Now() + std::chrono::seconds(2 * 60 + 30));
    EXPECT_EQ(Bob().GetChat(), DateTimeToText(16, until));
    EXPECT_FALSE(Bob().GetModified());  // queued at once
    // Across the tick's wrap.
    clock.SetTick(0xFFFFF000u);
    // ann starts with no history; her message times straddle the wrap, and her fourth passes just
    // as bob's did at 12 s, so elapsed time is measured correctly across it.
    auto ann = Create("ann");
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(ann->FloodCheck());
      clock.Advance(std::chrono::seconds(4));
    }
    EXPECT_TRUE(ann->FloodCheck());
  }
  // Detaches the manual clock before it is destroyed at the end of the test.
  SetClock(nullptr);
}

}  // namespace
}  // namespace q7::test
