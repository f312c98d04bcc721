/*
 * Tests QLObjectList, a keyed list of reference-counted QLObject entries, and its handle TObjRef.
 * TRegistry counts every TGame destruction, so tests can prove that an object removed while held
 * lives until its last handle lets go, that an unheld one is freed by the remover, and that each
 * is freed exactly once. Keys compare without case in the order CompareObjectKeys defines, and
 * index order follows it. The last two tests repeat these rules under many threads.
 */
#include "core/ObjectList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace q7 {
namespace {

// Remembers every object made in a test and how often each was destroyed, so
// a test can prove that each was freed exactly once (and not while in use).
class TRegistry {
 public:
  // Ids are positions in FFreed, handed out from zero, so an id is also the index of its free
  // count.
  int Made() {
    std::lock_guard lock(FLock);
    int id = static_cast<int>(FFreed.size());
    FFreed.push_back(0);
    return id;
  }
  void Freed(int id) {
    std::lock_guard lock(FLock);
    // A count rather than a flag, so a double free shows as 2; FLastFreer tells which thread ran
    // the destructor.
    ++FFreed[id];
    FLastFreer = std::this_thread::get_id();
  }
  int TimesFreed(int id) {
    std::lock_guard lock(FLock);
    return FFreed[id];
  }
  int Count() {
    std::lock_guard lock(FLock);
    return static_cast<int>(FFreed.size());
  }
  std::thread::id LastFreer() {
    std::lock_guard lock(FLock);
    return FLastFreer;
  }

 private:
  std::mutex FLock;
  std::vector<int> FFreed;
  std::thread::id FLastFreer;
};

class TGame : public QLObject {
 public:
  // Registers on construction, so every TGame gets an id, even one the list refuses.
  explicit TGame(TRegistry& registry) : FRegistry(registry), FId(registry.Made()) {}
  // The destructor is the only place a free is recorded.
  ~TGame() override { FRegistry.Freed(FId); }

  int Id() const { return FId; }
  int Hands() const {
    // FHands is reached through handles on several threads, so reads take the read lock and writes
    // the write lock.
    TReadLock lock(FLock);
    return FHands;
  }
  void AddHand() {
    TWriteLock lock(FLock);
    ++FHands;
  }

 private:
  TRegistry& FRegistry;
  const int FId;
  int FHands GUARDED_BY(FLock) = 0;
};

class ObjectListTest : public ::testing::Test {
 protected:
  // Adds a new game under the key; returns its id (-1 when the key was taken).
  int Add(const std::string& key) {
    auto game = std::make_unique<TGame>(FRegistry);
    int id = game->Id();
    // The id is read before the call because on success the pointer is taken over by the list.
    return FList.AddKeyObject(key, game) ? id : -1;
  }

  TRegistry FRegistry;
  QLObjectList<TGame> FList;
};

TEST_F(ObjectListTest, KeysCompareWithoutRegardToCase) {
  int id = Add("Table 1");
  ASSERT_GE(id, 0);
  EXPECT_TRUE(FList.IsObject("TABLE 1"));
  auto game = FList.GetKeyObject("table 1");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->Id(), id);
  EXPECT_FALSE(FList.GetKeyObject("Table 2"));
  EXPECT_FALSE(FList.IsObject("Table"));
}

TEST_F(ObjectListTest, SecondObjectUnderEqualKeyIsRefusedAndStaysWithCaller) {
  struct TCase {
    std::string First, Second;
  };
  for (const TCase& c : {TCase{"Bob", "bob"}, TCase{"ÖLAF", "ölaf"}, TCase{"x", "x"}}) {
    SCOPED_TRACE(c.Second);
    int first = Add(c.First);
    auto second = std::make_unique<TGame>(FRegistry);
    EXPECT_FALSE(FList.AddKeyObject(c.Second, second));
    // On refusal the list must not take the pointer, so it stays with the caller and is freed at
    // the end of the loop body.
    ASSERT_NE(second, nullptr) << "a refused object must stay with its maker";
    EXPECT_EQ(FList.GetKeyObject(c.Second)->Id(), first);
  }
  // Each first key was added and each second refused, so three entries remain.
  EXPECT_EQ(FList.Count(), 3);
}

TEST_F(ObjectListTest, IndexOrderIsKeyOrder) {
  for (const char* key : {"delta", "Alpha", "charlie", "Bravo"}) Add(key);
  for (int i = 0; i < FList.Count(); ++i) EXPECT_TRUE(FList.GetIndexObject(i));
  // GetKeyList joins keys with CR LF, one after every key, the last included.
  EXPECT_EQ(FList.GetKeys(), (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));
  EXPECT_EQ(FList.GetKeyList(), "Alpha\r\nBravo\r\ncharlie\r\ndelta\r\n");
  EXPECT_FALSE(FList.GetIndexObject(-1));
  EXPECT_FALSE(FList.GetIndexObject(4));
}

// The one order of keys, pinned case by case: the accounts loader sorts its
// rows by the same rule, so a change here must be a deliberate one.
TEST(ObjectKeyOrderTest, LowerCasedCodePointsThenLength) {
  struct TCase {
    const char* Before;
    const char* After;
  };
  // Keys compare by lower-cased code point, then by length. Bytes that are not valid UTF-8 sort
  // after every code point, so "a\xFF" comes after "a" followed by the highest code point.
  const TCase cases[] = {
      {"Alpha", "bravo"},
      {"alpha", "Bravo"},
      {"Bob", "bobby"},                 // a shorter key before a longer one with the same start
      {"a-b", "a_b"},                   // "-" (2D) before "_" (5F)
      {"Zoe", "\xC3\x89mile"},          // "Émile" sorts as "é" (E9), after every ASCII letter
      {"\xC3\xA9mile", "\xC3\xB6laf"},  // "émile" before "ölaf"
      {"a\xF4\x8F\xBF\xBF", "a\xFF"},   // a malformed byte after the highest code point
      {"a\xFE", "a\xFF"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Before) + " < " + c.After);
    EXPECT_LT(CompareObjectKeys(c.Before, c.After), 0);
    EXPECT_GT(CompareObjectKeys(c.After, c.Before), 0);
  }
  // Equality ignores case for ASCII and for the two-byte UTF-8 letters, and a malformed byte
  // equals itself.
  for (auto [a, b] : {std::pair{"BOB", "bob"}, std::pair{"\xC3\x96LAF", "\xC3\xB6laf"},
                      std::pair{"", ""}, std::pair{"x\xFF", "X\xFF"}})
    EXPECT_EQ(CompareObjectKeys(a, b), 0) << a;
}

TEST_F(ObjectListTest, IndexOrderFollowsTheKeyOrder) {
  const std::vector<std::string> sorted = {"a-b", "a_b",          "Bob",         "bobby",
                                           "Zoe", "\xC3\x89mile", "\xC3\xB6laf", "\xC3\xB6laf\xFF"};
  // Adding in reverse proves the order comes from the comparison, not from insertion.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) ASSERT_GE(Add(*it), 0) << *it;
  EXPECT_EQ(FList.GetKeys(), sorted);
}

TEST_F(ObjectListTest, ObjectRemovedWhileHeldLivesUntilItsLastUserLetsGo) {
  int id = Add("Table 1");
  auto session1 = FList.GetKeyObject("Table 1");
  auto session2 = FList.GetKeyObject("Table 1");
  // Each GetKeyObject opens the object once, so two handles give a count of 2.
  EXPECT_EQ(session1->GetAccessCount(), 2);

  // Removal drops the entry and marks the open object killed without freeing it; from then on it
  // cannot be opened by key, by address or directly.
  EXPECT_TRUE(FList.RemoveKey("Table 1"));
  EXPECT_FALSE(FList.GetKeyObject("Table 1")) << "a dying object cannot be opened";
  EXPECT_FALSE(FList.OpenObject(session1.Get()));
  EXPECT_FALSE(session1->OpenObj());
  EXPECT_EQ(FRegistry.TimesFreed(id), 0);

  session1->AddHand();  // still a valid object
  session1.Reset();
  EXPECT_EQ(FRegistry.TimesFreed(id), 0);
  // The hand added through session1 is seen through session2, since both point to one object.
  EXPECT_EQ(session2->Hands(), 1);
  session2.Reset();
  // Releasing the last handle frees the object.
  EXPECT_EQ(FRegistry.TimesFreed(id), 1);
  // The key is gone, so a second removal finds nothing.
  EXPECT_FALSE(FList.RemoveKey("Table 1"));
}

TEST_F(ObjectListTest, ObjectNobodyHoldsIsFreedByTheRemover) {
  int byKey = Add("a");
  int byObject = Add("b");
  EXPECT_TRUE(FList.RemoveKey("A"));
  EXPECT_EQ(FRegistry.TimesFreed(byKey), 1);

  // The temporary handle is released at the end of the statement, leaving the object unheld, so
  // the removal frees it at once.
  TGame* remembered = FList.GetKeyObject("b").Get();  // released at once
  EXPECT_TRUE(FList.RemoveObject(remembered));
  EXPECT_EQ(FRegistry.TimesFreed(byObject), 1);
  // The address is only compared with the entries, and after the free it matches none.
  EXPECT_FALSE(FList.RemoveObject(remembered)) << "an unlisted object is not touched";
  EXPECT_EQ(FList.Count(), 0);
}

TEST_F(ObjectListTest, RemoveObjectByHandleFreesWhenTheHandleLetsGo) {
  int id = Add("a");
  auto game = FList.GetKeyObject("a");
  EXPECT_TRUE(FList.RemoveObject(game.Get()));
  EXPECT_EQ(FRegistry.TimesFreed(id), 0);
  // The old handle is released by the assignment, and as the last holder of a removed object its
  // release frees it.
  game = FList.GetKeyObject("a");  // move-assigning an empty handle releases the old one
  EXPECT_FALSE(game);
  EXPECT_EQ(FRegistry.TimesFreed(id), 1);
}

TEST_F(ObjectListTest, ClearLeavesHeldObjectsToTheirUsers) {
  int held = Add("held");
  int idle = Add("idle");
  auto connection = FList.GetKeyObject("held");
  // Unheld objects are freed at once; held ones are left marked, to be freed by their last handle.
  FList.Clear();
  EXPECT_EQ(FList.Count(), 0);
  EXPECT_EQ(FRegistry.TimesFreed(idle), 1);
  EXPECT_EQ(FRegistry.TimesFreed(held), 0);
  connection->AddHand();
  connection.Reset();
  EXPECT_EQ(FRegistry.TimesFreed(held), 1);
}

TEST_F(ObjectListTest, ResortMovesTheEntryUnlessTheKeyBelongsToAnother) {
  Add("Old name");
  Add("Other");
  TGame* game = FList.GetKeyObject("Old name").Get();
  // The key changes and the entry moves to its new sorted place.
  EXPECT_TRUE(FList.ResortObject(game, "New name"));
  EXPECT_FALSE(FList.IsObject("Old name"));
  EXPECT_EQ(FList.GetKeyObject("new NAME").Get(), game);
  EXPECT_EQ(FList.GetKeys(), (std::vector<std::string>{"New name", "Other"}));

  // Refused because another entry holds that key once case is folded; the object keeps its key.
  EXPECT_FALSE(FList.ResortObject(game, "OTHER"));
  EXPECT_EQ(FList.GetKeyObject("New name").Get(), game);
  EXPECT_TRUE(FList.ResortObject(game, "NEW NAME")) << "its own key in another case";
  // The stored key takes the new spelling.
  EXPECT_EQ(FList.GetKeys(), (std::vector<std::string>{"NEW NAME", "Other"}));
}

TEST_F(ObjectListTest, HandlesMoveTheirOpen) {
  Add("a");
  auto first = FList.GetKeyObject("a");
  // Moving a handle moves its open: the source is emptied and the count stays at 1.
  TObjRef<TGame> second = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_EQ(second->GetAccessCount(), 1);
  second.Reset();
  // The reset brought the count back to 0, so a fresh open shows 1.
  EXPECT_EQ(FList.GetKeyObject("a")->GetAccessCount(), 1);
}

TEST_F(ObjectListTest, LockedViewSeesAConsistentList) {
  for (const char* key : {"c", "a", "b"}) Add(key);
  // Through the view, index 0 is the least key and index 2 the greatest, matching the sorted list.
  auto view = FList.LockList();
  ASSERT_EQ(view.Count(), 3);
  EXPECT_EQ(view.Key(0), "a");
  // Opening entry 2, "c", returns a handle to the same object view.Object(2) reports.
  auto opened = view.Open(2);
  EXPECT_EQ(opened->GetAccessCount(), 1);
  EXPECT_EQ(view.Object(2), opened.Get());
}

TEST(QLObjectTest, CountAndKillMark) {
  struct TPlain : QLObject {};
  TPlain obj;
  // The first open takes the count to 1. FreeNow on an open object only marks it killed and
  // returns false, after which it cannot be opened again.
  EXPECT_TRUE(obj.OpenObj());
  EXPECT_FALSE(obj.FreeNow()) << "in use: the last release frees";
  EXPECT_FALSE(obj.OpenObj());
  // Releasing the last open of a killed object returns true, telling the releaser to free it.
  EXPECT_TRUE(obj.ReleaseAndFree());
  EXPECT_EQ(obj.GetAccessCount(), 0);

  TPlain idle;
  EXPECT_TRUE(idle.FreeNow()) << "unused: the remover frees";
  EXPECT_TRUE(idle.IsKilled());
}

// Many threads hold one object while it is removed, then let go together:
// exactly one of them frees it, once.
TEST_F(ObjectListTest, LastOfManyConcurrentUsersFreesOnce) {
  constexpr int kThreads = 8;
  for (int round = 0; round < 50; ++round) {
    int id = Add("shared");
    // opened waits for every user and the main thread, so the removal comes only after all users
    // hold a handle; removed keeps the users waiting until the key is gone.
    std::latch opened(kThreads + 1), removed(1);
    std::vector<std::thread> users;
    std::vector<std::thread::id> ids;
    for (int t = 0; t < kThreads; ++t) {
      users.emplace_back([&] {
        auto game = FList.GetKeyObject("shared");
        EXPECT_TRUE(game);
        opened.count_down();
        removed.wait();
        if (game) game->AddHand();
      });
      // The ids are kept so the freeing thread can be checked to be one of the users.
      ids.push_back(users.back().get_id());
    }
    opened.arrive_and_wait();
    ASSERT_TRUE(FList.RemoveKey("shared"));
    EXPECT_EQ(FRegistry.TimesFreed(id), 0);
    removed.count_down();
    for (auto& user : users) user.join();
    // Eight handles were released after the removal, yet the object was freed once.
    EXPECT_EQ(FRegistry.TimesFreed(id), 1);
    EXPECT_NE(std::find(ids.begin(), ids.end(), FRegistry.LastFreer()), ids.end())
        << "freed by a user, not by the remover";
  }
}

// Threads open, use, release, remove, re-add and rename the same few keys at
// random. An object must never be freed while someone holds it, and every
// object made must be freed exactly once by the end.
TEST_F(ObjectListTest, ConcurrentOpenReleaseRemoveAddFreesEachObjectOnce) {
  constexpr int kThreads = 8;
  constexpr int kKeys = 6;
  constexpr int kOps = 20000;
  // Six keys shared by eight threads keep the threads colliding on the same objects.
  auto keyOf = [](unsigned n) { return "game " + std::to_string(n % kKeys); };
  for (unsigned k = 0; k < kKeys; ++k) Add(keyOf(k));

  std::atomic<int> usedWhileFreed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread is seeded apart, so its sequence of operations repeats from run to run, though
      // the interleaving does not.
      std::mt19937 random(1234 + t);
      const TGame* remembered = nullptr;
      for (int op = 0; op < kOps; ++op) {
        // The roll picks an operation: 45% open by key, 15% by index, 10% reopen the remembered
        // address, 12% remove by key, 3% remove by object, 12% add, 3% rename.
        unsigned roll = random() % 100;
        std::string key = keyOf(random());
        if (roll < 45) {
          auto game = FList.GetKeyObject(key);
          if (!game) continue;
          // A free count above zero on an object that an open handle still holds means it was
          // freed while in use.
          if (FRegistry.TimesFreed(game->Id()) != 0) ++usedWhileFreed;
          game->AddHand();
          remembered = game.Get();
        } else if (roll < 60) {
          // Indices run up to kKeys, past the last entry even when all keys are present, so
          // out-of-range lookups are mixed in.
          auto game = FList.GetIndexObject(static_cast<int>(random() % (kKeys + 1)));
          if (game && FRegistry.TimesFreed(game->Id()) != 0) ++usedWhileFreed;
        } else if (roll < 70) {
          // The remembered address may be gone: it is only compared, never used,
          // unless the list still holds it.
          auto game = FList.OpenObject(remembered);
          if (game && FRegistry.TimesFreed(game->Id()) != 0) ++usedWhileFreed;
        } else if (roll < 82) {
          FList.RemoveKey(key);
        } else if (roll < 85) {
          auto game = FList.GetKeyObject(key);
          if (game) FList.RemoveObject(game.Get());
        } else if (roll < 97) {
          // Add is refused while the key is taken, and the refused TGame is then freed by Add
          // itself and counted once.
          Add(key);
        } else {
          auto game = FList.GetKeyObject(key);
          if (game) FList.ResortObject(game.Get(), keyOf(random()));
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Clear frees whatever the threads left, so every object ever made should now have been freed
  // exactly once.
  FList.Clear();

  EXPECT_EQ(usedWhileFreed.load(), 0);
  // Refused adds are covered too, since each TGame registers on construction.
  for (int id = 0; id < FRegistry.Count(); ++id) {
    ASSERT_EQ(FRegistry.TimesFreed(id), 1) << "object " << id;
  }
}

}  // namespace
}  // namespace q7
