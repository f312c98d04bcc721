// The table's command queue: commands come out in order; past the limit a
// command is refused (and the refusal says so) until the table has caught up.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "table/TableQueue.h"
#include "table/TableTimer.h"

namespace q7 {
namespace {

TEST(TableQueueTest, InOrderAndRefusedWhenFull) {
  TManualClock clock;
  TJumpTableTimer timer(clock);
  TTableQueue queue(timer);
  for (size_t i = 0; i < TTableQueue::kMaxQueued; ++i)
    ASSERT_TRUE(queue.Add("Command=" + std::to_string(i)));
  EXPECT_FALSE(queue.Add("Command=dropped"));
  EXPECT_FALSE(queue.Add("Command=dropped too"));
  EXPECT_EQ(queue.Next(), "Command=0");
  EXPECT_TRUE(queue.Add("Command=after"));
  for (size_t i = 1; i < TTableQueue::kMaxQueued; ++i) ASSERT_TRUE(queue.Next().has_value());
  EXPECT_EQ(queue.Next(), "Command=after");
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Next(), std::nullopt);
}

}  // namespace
}  // namespace q7
