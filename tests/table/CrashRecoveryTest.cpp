// Crash recovery at start: files and held rows paid back to the accounts,
// the house balances adjusted, bad lines and unknown players logged, and
// the folder left empty.
#include "table/CrashRecovery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/AccountsManager.h"
#include "core/AmountText.h"
#include "core/EventLog.h"
#include "core/Log.h"
#include "support/TempDir.h"
#include "table/CrashList.h"

namespace q7::test {
namespace {

namespace fs = std::filesystem;

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

class CrashRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Folder() + "CrashProtect");
    Open();
  }
  void TearDown() override { FManager->Stop(); }
  std::string Folder() const { return FDir.File("data") + "/"; }
  void Open() {
    if (FManager) FManager->Stop();
    FManager = std::make_unique<TAccountsManager>(std::chrono::milliseconds(5));
    ASSERT_EQ(FManager->LoadAccounts(Folder(), false), "");
  }
  // An account holding `balance`, with `onTable` of it at a table (in the
  // house ring account), as a game would leave it.
  void Account(const std::string& name, int64_t onTable, TCurrency c = curPrimary) {
    TErrorText error;
    auto account = FManager->CreateAccount(name, error);
    ASSERT_TRUE(account) << error;
    ASSERT_TRUE(account->PayFromHouse(c, A(1000), "Start", haMaster, "Start"));
    ASSERT_EQ(account->PayToHouse(c, A(onTable), negSkip, "T", haRing, "joins"), A(onTable));
  }
  void File(const std::string& name, const std::string& text) {
    WriteFile(Folder() + "CrashProtect/" + name, text);
  }
  Amount Balance(const std::string& name, TCurrency c = curPrimary) {
    return FManager->GetAccount(name)->GetBalanceOf(c);
  }
  bool FolderEmpty() { return fs::is_empty(Folder() + "CrashProtect"); }

  TTempDir FDir;
  TLogData FLog{FDir.File("Logs")};
  TScopedLog FLogInstall{FLog};
  std::unique_ptr<TAccountsManager> FManager;
};

TEST_F(CrashRecoveryTest, AFileOfAnEncodedTableNamePaysBackAndTheHouseGivesBack) {
  Account("Ann", 250);
  Account("Bob", 100);
  File("Ring-P-High%2FLow.dat", "Ann=250\r\nBob=100\r\n");
  EXPECT_EQ(RecoverCrashFiles(*FManager, Folder()), 2);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(Balance("Bob"), A(1000));
  EXPECT_EQ(FManager->House().GetRingBalance(), Amount());
  EXPECT_NE(FLog.GetAllEvents().find("Ann crash recovery from High/Low (Ring) "),
            std::string::npos);
  EXPECT_TRUE(FolderEmpty());
}

TEST_F(CrashRecoveryTest, BadLinesAndUnknownPlayersAreLoggedAndSkipped) {
  Account("Ann", 250);
  Account("Cid", 40, curSecondary);
  File("Ring-P-Oak.dat", "Ann=lots\r\nGhost=50\r\nAnn=250\r\n=5\r\n");
  File("Ring-S-Elm.dat", "Cid=40\r\n");
  EXPECT_EQ(RecoverCrashFiles(*FManager, Folder()), 2);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(Balance("Cid", curSecondary), A(1000));
  EXPECT_EQ(FManager->House().GetRingBalance2(), Amount());
  const std::string errors = FLog.GetAllErrors();
  EXPECT_NE(errors.find("Invalid crash recovery file entry found for player Ann in Oak"),
            std::string::npos);
  EXPECT_NE(errors.find("Unknown player Ghost found in crash recovery file for Oak"),
            std::string::npos);
  EXPECT_TRUE(FolderEmpty());
}

TEST_F(CrashRecoveryTest, ARegistrationLinePaysBuyInAndFeeAndGivesTheTicketBack) {
  TErrorText error;
  auto ann = FManager->CreateAccount("Ann", error);
  ASSERT_TRUE(ann->PayFromHouse(curPrimary, A(1000), "Start", haMaster, "Start"));
  ASSERT_EQ(ann->PayToHouse(curPrimary, A(100), negSkip, "T", haTourney, "reg"), A(100));
  ASSERT_EQ(ann->PayToHouse(curPrimary, A(10), negSkip, "T", haFee, "fee"), A(10));
  File("TReg-P-Sunday.dat", "Ann=100+10|Gold\r\n");
  EXPECT_EQ(RecoverCrashFiles(*FManager, Folder()), 1);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(ann->HasTicket("Gold"), 1);
  EXPECT_EQ(FManager->House().GetTourneyBalance(), Amount());
  EXPECT_EQ(FManager->House().GetFeeBalance(), Amount());
}

TEST_F(CrashRecoveryTest, TheHeldRowCountsOverAFileThatFellBehind) {
  Account("Ann", 300);
  // The buy-in of 300 and the row committed together; the file still
  // shows the list from before (a kill came between the two).
  TCrashList list("Ring", true, "Oak", Folder());
  list.Set("Ann", A(300));
  FManager->QueueAdd(list.HeldEntry());
  File("Ring-P-Oak.dat", "Ann=100\r\n");
  FManager->Flush();
  Open();  // a restart reads the rows
  EXPECT_EQ(RecoverCrashFiles(*FManager, Folder()), 1);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_TRUE(FolderEmpty());
  // Nothing is paid twice at the next start.
  Open();
  EXPECT_EQ(RecoverCrashFiles(*FManager, Folder()), 0);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_EQ(FManager->House().GetRingBalance(), Amount());
}

TEST_F(CrashRecoveryTest, ARowWithoutItsFileIsPaidAndAnEmptyRowSilencesAStaleFile) {
  Account("Ann", 300);
  TCrashList oak("Ring", true, "Oak", Folder());
  oak.Set("Ann", A(300));
  FManager->QueueAdd(oak.HeldEntry());
  TCrashList elm("Ring", true, "Elm", Folder());
  FManager->QueueAdd(elm.HeldEntry());    // Elm emptied its list...
  File("Ring-P-Elm.dat", "Ann=999\r\n");  // ...and died before deleting its file
  FManager->Flush();
  Open();
  EXPECT_EQ(RecoverCrashFiles(*FManager, Folder()), 1);
  EXPECT_EQ(Balance("Ann"), A(1000));
  EXPECT_TRUE(FolderEmpty());
}

}  // namespace
}  // namespace q7::test
