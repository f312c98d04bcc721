#pragma once
// A ring table under test: the shared game fixture (a temporary data folder
// with a real Accounts.db, settings in memory, a manual clock whose pauses
// jump) and one table driven by hand from the test thread (the table
// thread is the test's own until StartGame starts a real one). Every test
// can check that no money was created or lost.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Packet.h"
#include "ring/RingGame.h"
#include "storage/SQLite.h"
#include "support/GameFixture.h"

namespace q7 {

// The table's private operations, for driving it by hand.
class TRingGameTestAccess {
 public:
  static void Open(TRingGame& t) { t.OpenTable("Test"); }
  static void SetInHand(TRingGame& t, bool inHand) { t.FInHand = inHand; }
  // The table thread on a table the test has opened (and seated) by hand.
  static void StartThread(TRingGame& t) {
    t.StartThread([&t] { t.ThreadMain(); });
  }
  static void SetStatus(TRingGame& t, TRingStatus status) {
    TWriteLock lock(t.FLock);
    t.FStatus = status;
  }
};

}  // namespace q7

namespace q7::test {

class RingFixture : public GameFixture {
 protected:
  RingFixture() : GameFixture(false) {}
  void SetUp() override {
    GameFixture::SetUp();
    Set(vtInviteSeconds, "30");
  }
  void TearDown() override {
    FTable.reset();
    GameFixture::TearDown();
  }

  static TRingGameConfig Config(const std::string& name = "Oak") {
    TRingGameConfig c;
    c.GameID = name;
    c.PrimaryCurrency = true;
    c.Seats = 6;
    c.SmallestChip = A(1);
    c.BuyInMin = A(400);
    c.BuyInMax = A(1000);
    c.BuyInDef = A(600);
    c.SitoutMinutes = 10;
    return c;
  }

  // Opens a table (no thread: the test serves it).
  TRingGame& Table(TRingGameConfig config = Config()) {
    FTable = std::make_unique<TRingGame>(FContext, std::move(config), "Test", nullptr, &FTimer);
    TRingGameTestAccess::Open(*FTable);
    return *FTable;
  }

  Amount Ring() const { return FAccounts->House().GetRingBalance(); }

  // Queues a command and serves the table once.
  void Do(const std::string& command) {
    FTable->QueueAdd(command);
    FTable->ServiceTable();
  }
  void Sit(const std::string& player, int seat, int64_t buyIn, const std::string& ip = "") {
    Do("Command=SeatRequest|Player=" + player + "|Seat=" + std::to_string(seat) + "|IP=" + ip);
    Do("Command=SeatPlayer|Player=" + player + "|BuyIn=" + std::to_string(buyIn));
  }
  TTableSeat& SeatOf(int n) { return FTable->SeatAt(n); }

  // Money: the players' balances and every house account add up to zero
  // (everything came from the master account), and the ring balance holds
  // exactly what the crash list says the table holds.
  void ExpectMoneyExact() {
    ExpectTotalsZero();
    Amount listed;
    for (const auto& [player, chips] : FTable->CrashList().Lines()) listed += chips;
    EXPECT_EQ(AmountToStr(Ring()), AmountToStr(listed));
  }
  // The crash file's text ("" when there is none).
  std::string CrashFile(const std::string& name = "Ring-P-Oak.dat") const {
    return ReadFile(FDataFolder + "CrashProtect/" + name);
  }
  // The held row as committed in Accounts.db.
  std::string HeldRow(const std::string& name = "Ring-P-Oak") {
    FAccounts->Flush();
    TSQLiteDB db;
    EXPECT_EQ(db.Open(FDataFolder + "Accounts.db", false), kSQLiteOk);
    TSQLiteStatement select;
    EXPECT_EQ(db.Prepare("SELECT Value FROM House WHERE Name = ?", select), kSQLiteOk);
    select.BindText(1, "Held " + name);
    return select.Step() == kSQLiteRow ? select.ColumnText(0) : "(none)";
  }

  std::unique_ptr<TRingGame> FTable;
};

}  // namespace q7::test
