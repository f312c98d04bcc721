/*
 * Tests TGUIUpdate, a queue of command and key pairs taken in the order they were added. A "Ref"
 * for a key is not queued again while one for the same key is still waiting, even with other lines
 * between them. Once taken, the same refresh can be queued anew, while any other command is queued
 * every time. Keys compare with case.
 */
#include "core/GUIUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace q7 {
namespace {

using TLines = std::vector<std::string>;

// Takes lines until QueueNext returns false and joins each pair with '=' so it can be compared
// with the tables.
TLines Drain(TGUIUpdate& queue) {
  TLines lines;
  std::string command, key;
  while (queue.QueueNext(command, key)) lines.push_back(command + "=" + key);
  return lines;
}

TEST(GUIUpdateTest, RefreshNoticesForOneObjectCoalesceWhileQueued) {
  struct TCase {
    const char* Name;
    TLines Added;  // command=key
    TLines Queued;
  };
  const TCase cases[] = {
      {"three refreshes of one game", {"Ref=T1", "Ref=T1", "Ref=T1"}, {"Ref=T1"}},
      {"refreshes of two games", {"Ref=T1", "Ref=T2", "Ref=T1"}, {"Ref=T1", "Ref=T2"}},
      {"delete after refresh", {"Ref=T1", "Del=T1"}, {"Ref=T1", "Del=T1"}},
      {"refresh after delete", {"Del=T1", "Ref=T1", "Ref=T1"}, {"Del=T1", "Ref=T1"}},
      {"other commands repeat",
       {"Add=T1", "Add=T1", "Pause=*", "Pause=*"},
       {"Add=T1", "Add=T1", "Pause=*", "Pause=*"}},
      {"keys compare exactly", {"Ref=bob", "Ref=Bob"}, {"Ref=bob", "Ref=Bob"}},
      {"a key may hold =", {"Ref=a=b", "Ref=a=b"}, {"Ref=a=b"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGUIUpdate queue;
    for (const std::string& line : c.Added) {
      // Splits at the first '=', so the key may itself contain '=', as the last case needs.
      size_t eq = line.find('=');
      queue.QueueAdd(line.substr(0, eq), line.substr(eq + 1));
    }
    EXPECT_EQ(queue.QueueCount(), static_cast<int>(c.Queued.size()));
    EXPECT_EQ(Drain(queue), c.Queued);
  }
}

TEST(GUIUpdateTest, RefreshIsQueuedAgainOnceTaken) {
  TGUIUpdate queue;
  queue.QueueAdd("Ref", "T1");
  std::string command, key;
  ASSERT_TRUE(queue.QueueNext(command, key));
  EXPECT_EQ(command, "Ref");
  EXPECT_EQ(key, "T1");
  queue.QueueAdd("Ref", "T1");
  EXPECT_EQ(queue.QueueCount(), 1);
}

// On an empty queue both outputs are cleared rather than left holding their old values.
TEST(GUIUpdateTest, EmptyQueueGivesFalseAndEmptyOutputs) {
  TGUIUpdate queue;
  std::string command = "stale", key = "stale";
  EXPECT_FALSE(queue.QueueNext(command, key));
  EXPECT_EQ(command, "");
  EXPECT_EQ(key, "");
}

// Each accessor must return its own queue, so every pair of addresses is checked for difference.
TEST(GUIUpdateTest, FiveDistinctProcessQueues) {
  TGUIUpdate* queues[] = {&GUITournaments(), &GUISessions(), &GUIAdminSessions(), &GUIAccounts(),
                          &GUIRingGames()};
  for (int i = 0; i < 5; ++i) {
    for (int j = i + 1; j < 5; ++j) EXPECT_NE(queues[i], queues[j]);
  }
}

}  // namespace
}  // namespace q7
