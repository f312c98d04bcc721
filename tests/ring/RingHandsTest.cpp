// Hands at a ring table on its own thread, at full speed under the jumping
// manual clock: players who never click time out, check or fold and sit
// out; wherever the stop comes, no chip is created or lost, and closing
// pays every stack back.
#include <thread>

#include "cards/Generator.h"
#include "ring/RingFixture.h"
#include "support/RecordingTablePackets.h"

namespace q7::test {
namespace {

class RingHandsTest : public RingFixture {
 protected:
  void SetUp() override {
    RingFixture::SetUp();
    // Shuffles take their hand numbers from the house accounts.
    FAccounts->Stop();
    FAccounts = std::make_unique<TAccountsManager>(std::chrono::milliseconds(5));
    ASSERT_EQ(FAccounts->LoadAccounts(FDataFolder, true), "");
    FContext.Accounts = FAccounts.get();
    FContext.House = &FAccounts->House();
    // A fixed key: the shuffles of every run are the same.
    const uint8_t key[] = {7, 1, 2, 3, 4, 5, 6, 7};
    SeedGeneratorWithKey(key);
  }
};

TEST_F(RingHandsTest, HandsPlayAndEveryChipIsAccountedFor) {
  for (const char* name : {"Ann", "Bob", "Cid"}) Player(name, A(1000));
  TRecordingTablePackets packets;
  TRingGameConfig config = Config();
  config.SmallBlind = A(5);
  config.BigBlind = A(10);
  config.RakePercent.fill(A(5));
  config.RakeCap.fill(A(3));
  FTable = std::make_unique<TRingGame>(FContext, config, "Test", &packets, &FTimer);
  TRingGameTestAccess::Open(*FTable);
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 600);
  Sit("Cid", 4, 700);
  for (int n : {1, 2, 4}) FTable->QueueAdd("Command=ButtonClick|Player=" + SeatOf(n).Player +
                                           "|Button=Ready");
  TRingGameTestAccess::StartThread(*FTable);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (packets.Of("Deal").empty() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  FTable->StopGameNow("Test");
  FTable->WaitClosed();
  EXPECT_FALSE(packets.Of("Deal").empty());
  EXPECT_EQ(FTable->Status(), rsClosed);
  EXPECT_EQ(Ring(), Amount());
  ExpectTotalsZero();
  const Amount rake = FAccounts->House().GetRakeBalance();
  EXPECT_EQ(Balance("Ann") + Balance("Bob") + Balance("Cid") + rake, A(3000));
  EXPECT_FALSE(std::filesystem::exists(FDataFolder + "CrashProtect/Ring-P-Oak.dat"));
}

TEST_F(RingHandsTest, TheTableIsSentAgainOnceTheAntesAreIn) {
  for (const char* name : {"Ann", "Bob"}) Player(name, A(1000));
  TRecordingTablePackets packets;
  TRingGameConfig config = Config();
  config.SmallBlind = A(5);
  config.BigBlind = A(10);
  config.Ante = A(2);
  config.AnteAll = true;
  FTable = std::make_unique<TRingGame>(FContext, config, "Test", &packets, &FTimer);
  TRingGameTestAccess::Open(*FTable);
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 500);
  for (int n : {1, 2})
    FTable->QueueAdd("Command=ButtonClick|Player=" + SeatOf(n).Player + "|Button=Ready");
  TRingGameTestAccess::StartThread(*FTable);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (packets.Of("Deal").empty() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  FTable->StopGameNow("Test");
  FTable->WaitClosed();
  // The antes go in, the table follows, then the blinds.
  const std::vector<std::string> lines = packets.Snapshot();
  const auto starts = [](const std::string& line, std::string_view command) {
    return line.rfind(std::string(command) + " ", 0) == 0;
  };
  size_t lastAnte = 0, tableAfter = 0, deal = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (starts(lines[i], "Bet") && lines[i].find("Bet=2 ") != std::string::npos) lastAnte = i;
    if (starts(lines[i], "Table") && lastAnte && !tableAfter) tableAfter = i;
    if (starts(lines[i], "Deal") && !deal) deal = i;
  }
  ASSERT_GT(lastAnte, 0u);
  EXPECT_GT(tableAfter, lastAnte);
  EXPECT_LT(tableAfter, deal);
  ExpectTotalsZero();
}

TEST_F(RingHandsTest, ChatBetweenHandsGoesIntoTheNextHandsHistory) {
  for (const char* name : {"Ann", "Bob"}) Player(name, A(1000));
  TRecordingTablePackets packets;
  TRingGameConfig config = Config();
  config.SmallBlind = A(5);
  config.BigBlind = A(10);
  FTable = std::make_unique<TRingGame>(FContext, config, "Test", &packets, &FTimer);
  TRingGameTestAccess::Open(*FTable);
  Sit("Ann", 1, 500);
  Sit("Bob", 2, 500);
  // Queued as the builders queue a player's table chat; a "|" cannot forge a field.
  TPacket chat;
  chat.Add("Command", "HistoryLine").Add("Text", "Ann: \"good luck | Command=Leave\"");
  FTable->QueueAdd(CommandText(chat));
  FTable->QueueAdd("Command=HistoryLine|Text=");
  for (int n : {1, 2})
    FTable->QueueAdd("Command=ButtonClick|Player=" + SeatOf(n).Player + "|Button=Ready");
  TRingGameTestAccess::StartThread(*FTable);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (packets.Of("History").empty() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  FTable->StopGameNow("Test");
  FTable->WaitClosed();
  const std::vector<std::string> histories = packets.Of("History");
  ASSERT_FALSE(histories.empty());
  const std::string& first = histories.front();
  const size_t table = first.find("Table: ");
  const size_t line = first.find("Ann: \"good luck   Command=Leave\"");
  ASSERT_NE(line, std::string::npos) << first;
  EXPECT_LT(table, line);  // after the header
  // Written once.
  EXPECT_EQ(first.find("good luck", line + 10), std::string::npos);
  ExpectTotalsZero();
}

}  // namespace
}  // namespace q7::test
