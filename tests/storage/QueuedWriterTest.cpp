/*
 * Tests for TQueuedWriter. Producers queue entries that name one of the writer's statements
 * followed by its bind values. A thread started by Start writes each batch in a single
 * transaction, while Flush and Stop make pending entries reach the file. The fixture opens the
 * file in SetUp and gives each writer a 24-hour window plus an error sink that records lines under
 * a mutex. Stored reads the table through a separate connection, and Commits counts commit frames
 * in the write-ahead log.
 */
#include "storage/QueuedWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "support/TempDir.h"

namespace q7 {
namespace {

using namespace std::chrono_literals;
using test::TTempDir;

const TDatabaseSchema kItemsSchema{"Items.db",
                                   {"CREATE TABLE Items (Name TEXT PRIMARY KEY, Value TEXT)"}};

// A test owner of one kept-open file with a writer whose window never ends
// on its own: entries reach the file only through Flush and Stop, so nothing
// here depends on timing.
class QueuedWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FFile.Open(FDir.Path().string()), ""); }

  std::unique_ptr<TQueuedWriter> MakeWriter(std::vector<TWriterStatement> statements = {
                                                {"Insert", "INSERT INTO Items VALUES (?, ?)"},
                                                {"Delete", "DELETE FROM Items WHERE Name = ?"}}) {
    // The 24-hour window means only Flush and Stop end a batch, so results do not depend on
    // timing.
    return std::make_unique<TQueuedWriter>("QL_Items", FFile, std::move(statements), 24h,
                                           [this](const std::string& text) {
                                             // The sink may be called from the writer thread while
                                             // the test reads Errors, so both take the lock.
                                             std::lock_guard lock(FErrorsLock);
                                             FErrors.push_back(text);
                                           });
  }

  // What another connection sees in the file, as "name=value" sorted by name.
  std::vector<std::string> Stored() {
    TSQLiteDB db;
    EXPECT_EQ(db.Open(FDir.File("Items.db"), false), kSQLiteOk);
    TSQLiteStatement rows;
    EXPECT_EQ(db.Prepare("SELECT Name, ifnull(Value, 'NULL') FROM Items ORDER BY Name", rows),
              kSQLiteOk);
    std::vector<std::string> stored;
    while (rows.Step() == kSQLiteRow)
      stored.push_back(rows.ColumnText(0) + "=" + rows.ColumnText(1));
    return stored;
  }

  // Transactions committed into the write-ahead log so far: its frames whose
  // header carries the file size after a commit (and the log's current salt).
  int Commits() {
    std::string wal = test::ReadFile(FDir.Path() / "Items.db-wal");
    auto word = [&](size_t at) {
      uint32_t n = 0;
      for (size_t i = at; i < at + 4; ++i) n = (n << 8) | static_cast<unsigned char>(wal[i]);
      return n;
    };
    // Under 32 bytes there is no complete log header, so nothing is counted.
    if (wal.size() < 32) return 0;
    // The page size sits at header offset 8; with 4096-byte pages each frame spans 4120 bytes.
    const size_t frame = 24 + word(8);
    int commits = 0;
    for (size_t at = 32; at + frame <= wal.size(); at += frame) {
      // Frames whose salt differs from the header's are left over from an earlier pass over the
      // log and are skipped.
      bool current = wal.compare(at + 8, 8, wal, 16, 8) == 0;
      // Frame offset 4 holds the database size in pages, which is non-zero only on a commit frame.
      if (current && word(at + 4) != 0) ++commits;
    }
    return commits;
  }

  std::vector<std::string> Errors() {
    std::lock_guard lock(FErrorsLock);
    return FErrors;
  }

  TTempDir FDir;
  TDatabaseFile FFile{kItemsSchema};
  std::mutex FErrorsLock;
  std::vector<std::string> FErrors;
};

TEST_F(QueuedWriterTest, CleanStopWritesEveryQueuedEntry) {
  auto writer = MakeWriter();
  writer->Start();
  for (int i = 0; i < 500; ++i) {
    // Names run from p1000 to p1499, all four digits, so name order matches number order; after
    // deleting p1000, 499 rows are left, from p1001=1 to p1499=499.
    ASSERT_TRUE(writer->QueueAdd({"Insert", "p" + std::to_string(1000 + i), std::to_string(i)}));
  }
  writer->QueueAdd({"Delete", "p1000"});
  writer->Stop();
  std::vector<std::string> stored = Stored();
  ASSERT_EQ(stored.size(), 499u);
  EXPECT_EQ(stored.front(), "p1001=1");
  EXPECT_EQ(stored.back(), "p1499=499");
  EXPECT_EQ(writer->QueueCount(), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(QueuedWriterTest, OneBatchIsOneTransaction) {
  auto writer = MakeWriter();
  writer->Start();
  int before = Commits();
  for (int i = 0; i < 300; ++i) writer->QueueAdd({"Insert", "p" + std::to_string(i), "x"});
  writer->Flush();
  EXPECT_EQ(Stored().size(), 300u);
  // 300 entries flushed together must add exactly one commit.
  EXPECT_EQ(Commits(), before + 1);
  writer->Stop();
}

TEST_F(QueuedWriterTest, EntriesFromManyThreadsAreAllWritten) {
  auto writer = MakeWriter();
  writer->Start();
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < 250; ++i) {
        // Four producers times 250 distinct names gives 1000 rows; each producer also flushes at i
        // = 0, 50, 100, 150 and 200, concurrently with the others.
        writer->QueueAdd({"Insert", std::to_string(t) + "-" + std::to_string(i), "x"});
        if (i % 50 == 0) writer->Flush();
      }
    });
  }
  for (auto& producer : producers) producer.join();
  writer->Stop();
  EXPECT_EQ(Stored().size(), 1000u);
  EXPECT_FALSE(writer->Failed());
}

TEST_F(QueuedWriterTest, FailingWriteStopsTheWriterWithOneFatalLine) {
  auto writer = MakeWriter();
  writer->Start();
  writer->QueueAdd({"Insert", "a", "1"});
  writer->QueueAdd({"Insert", "a", "2"});  // repeats the primary key
  writer->QueueAdd({"Insert", "b", "3"});
  writer->Flush();

  EXPECT_TRUE(writer->Failed());
  EXPECT_EQ(writer->FatalError(), "Items.db write error, code 19");
  // The first entry commits; the duplicate and every entry after it stay queued, giving a count of
  // 2.
  EXPECT_EQ(Stored(), std::vector<std::string>{"a=1"}) << "entries before the failure commit";
  EXPECT_EQ(writer->QueueCount(), 2) << "the failing entry stays at the head";

  // Producers keep queuing; nothing more reaches the file, even at shutdown.
  EXPECT_TRUE(writer->QueueAdd({"Insert", "c", "4"}));
  writer->Flush();
  writer->Stop();
  EXPECT_EQ(Stored(), std::vector<std::string>{"a=1"});
  EXPECT_EQ(writer->QueueCount(), 3);
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "FATAL DATABASE ERROR - Restart Server: Items.db write error, code 19"});
}

TEST_F(QueuedWriterTest, StatementThatCannotBePreparedIsFatal) {
  // The statement names a missing table, so preparing it fails; the error is fatal and the entry
  // stays queued.
  auto writer = MakeWriter({{"Insert", "INSERT INTO Missing VALUES (?)"}});
  writer->Start();
  writer->QueueAdd({"Insert", "a"});
  writer->Stop();
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "FATAL DATABASE ERROR - Restart Server: Items.db prepare error, SQLite "
                          "code 1 (no such table: Missing)"});
  EXPECT_EQ(writer->QueueCount(), 1);
}

TEST_F(QueuedWriterTest, EntriesNamingNoStatementAreRefused) {
  auto writer = MakeWriter();
  // Entries whose statement name is unknown or empty are refused even before Start, with one error
  // line each and nothing queued.
  EXPECT_FALSE(writer->QueueAdd({"Update", "a"}));
  EXPECT_FALSE(writer->QueueAdd({}));
  EXPECT_EQ(writer->QueueCount(), 0);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Items.db queue error: no statement for \"Update\"",
                                                "Items.db queue error: no statement for \"\""}));
}

TEST_F(QueuedWriterTest, EntryTextSplitsAtLineBreaks) {
  auto writer = MakeWriter();
  writer->Start();
  // The text is split only at CRLF: the first part names the statement and the rest are values, so
  // the bare LF stays inside the value.
  EXPECT_TRUE(writer->QueueAddLines("Insert\r\nbob\r\nline one\nstill one"));
  writer->Stop();
  EXPECT_EQ(Stored(), std::vector<std::string>{"bob=line one\nstill one"});
}

// A short entry must not inherit the values of the entry before it.
TEST_F(QueuedWriterTest, MissingValuesAreNullNotTheLastEntrysValues) {
  auto writer = MakeWriter();
  writer->Start();
  writer->QueueAdd({"Insert", "a", "secret"});
  // One value for two parameters: the second is bound as NULL and a warning is reported.
  writer->QueueAdd({"Insert", "b"});
  writer->Stop();
  EXPECT_EQ(Stored(), (std::vector<std::string>{"a=secret", "b=NULL"}));
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "Items.db write warning: \"Insert\" has 1 values for 2 parameters"});
}

TEST_F(QueuedWriterTest, StopWithoutStartAndTwiceIsHarmless) {
  auto idle = MakeWriter();
  idle->QueueAdd({"Insert", "a", "1"});
  // Without Start, neither Flush nor Stop writes anything, and a second Stop does nothing.
  idle->Flush();
  idle->Stop();
  idle->Stop();
  EXPECT_EQ(Stored(), std::vector<std::string>{});

  auto writer = MakeWriter();
  writer->Start();
  writer->Stop();
  writer->Stop();
}

TEST_F(QueuedWriterTest, WindowEndsTheBatchWithoutAFlush) {
  auto writer = std::make_unique<TQueuedWriter>(
      "QL_Items", FFile,
      std::vector<TWriterStatement>{{"Insert", "INSERT INTO Items VALUES (?, ?)"}}, 1ms);
  writer->Start();
  writer->QueueAdd({"Insert", "a", "1"});
  // The writer takes the entry on its own once the window ends (a Flush would
  // end the wait early, so watch the queue instead).
  auto giveUp = std::chrono::steady_clock::now() + 10s;
  // A count of 0 means the writer has taken the entry; the loop gives up after 10 seconds so a
  // hang fails the test instead of stalling it.
  while (writer->QueueCount() != 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::yield();
  }
  ASSERT_EQ(writer->QueueCount(), 0);
  writer->Flush();  // waits for the batch in hand
  EXPECT_EQ(Stored(), std::vector<std::string>{"a=1"});
}

}  // namespace
}  // namespace q7
