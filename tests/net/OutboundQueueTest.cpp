// The outbound queue's bound, order and wake rule.
#include <gtest/gtest.h>

#include <thread>

#include "net/OutboundQueue.h"
#include "net/WsConnection.h"

namespace q7 {
namespace {

TEST(OutboundQueue, DropsPastTheLimitAndKeepsTheOlderTexts) {
  int wakes = 0;
  // The assertions below assume this limit is 1000: pushes "0" to "999" are taken and the push of
  // "1000" is the first one refused, leaving the older texts in place.
  TOutboundQueue queue(TWsConnection::kPlayerQueueLimit, [&] { ++wakes; });
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(queue.Push(std::to_string(i)));
  EXPECT_FALSE(queue.Push("1000"));
  EXPECT_EQ(queue.Size(), 1000u);
  EXPECT_EQ(wakes, 1) << "only the push into the empty queue wakes";
  std::vector<std::string> batch;
  EXPECT_EQ(queue.TakeBatch(batch, 100), 100u);
  EXPECT_EQ(batch.front(), "0");
  EXPECT_EQ(batch.back(), "99");
  EXPECT_TRUE(queue.Push("again"));
  EXPECT_EQ(wakes, 1) << "not empty: the writer is already due";
  batch.clear();
  // A batch limit of 5000 exceeds what is left (900 texts plus "again"), so the queue ends empty
  // and the push of "x" is again a push into an empty queue, which raises the wake count to 2.
  queue.TakeBatch(batch, 5000);
  EXPECT_EQ(batch.back(), "again");
  EXPECT_TRUE(queue.Push("x"));
  EXPECT_EQ(wakes, 2);
}

TEST(OutboundQueue, ClosedQueueRefusesButKeepsWhatItHasForTheWriter) {
  TOutboundQueue queue(10, nullptr);
  queue.Push("a");
  queue.Close();
  EXPECT_TRUE(queue.Closed());
  EXPECT_FALSE(queue.Push("b"));
  std::vector<std::string> batch;
  EXPECT_EQ(queue.TakeBatch(batch, 10), 1u);
  // The TakeBatch above returned the text pushed before Close, so closing refuses new pushes but
  // keeps queued ones; Clear is what discards them.
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
}

TEST(OutboundQueue, PushesFromManyThreadsAreAllKept) {
  std::atomic<int> wakes{0};
  TOutboundQueue queue(100000, [&] { ++wakes; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&queue, t] {
      for (int i = 0; i < 1000; ++i) queue.Push(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(queue.Size(), 4000u);
  // Nothing takes from the queue here, so only the very first of the 4 × 1000 pushes finds it
  // empty and wakes; 4000 stays far under the 100000 limit, so none is dropped.
  EXPECT_EQ(wakes.load(), 1);
}

}  // namespace
}  // namespace q7
