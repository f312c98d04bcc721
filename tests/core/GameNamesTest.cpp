/*
 * Checks the game-name table through its public lookups. Names map to indices and back without
 * regard to case, and indices map to caption keys that feed a language lookup. Names fall into
 * families by their table position, comma-separated game lists are counted, tested and normalized,
 * and each name's leading words give its limit form. Every test reads only return values, so the
 * tests share no state and may run in any order.
 */
#include "core/GameNames.h"

#include <gtest/gtest.h>

#include <set>

namespace q7 {
namespace {

// Only whole table names match once case is folded: a name absent from the table, such as "Limit
// 6+Hold'em", or one with a leading blank gives -1, and so does an empty name.
TEST(GameNamesTest, IndexIgnoresCase) {
  EXPECT_EQ(GameIndex("no limit hold'em"), 2);
  EXPECT_EQ(GameIndex("Limit Hold'em"), 0);
  EXPECT_EQ(GameIndex("MIXED CHOICE"), 43);
  EXPECT_EQ(GameIndex("Limit 6+Hold'em"), -1);
  EXPECT_EQ(GameIndex(" Limit Razz"), -1);
  EXPECT_EQ(GameIndex(""), -1);
  // GameName and GameIndex are inverses over every row, and an index on either side of the table
  // gives an empty name.
  for (int i = 0; i < kGameCount; ++i) EXPECT_EQ(GameIndex(GameName(i)), i);
  EXPECT_EQ(GameName(44), "");
  EXPECT_EQ(GameName(-1), "");
  // Only rows before 42 are mixable, so a stud game is mixable and the Mixed row is not.
  EXPECT_TRUE(IsMixableGame("limit stud hi-lo"));
  EXPECT_FALSE(IsMixableGame("Mixed"));
}

TEST(GameNamesTest, CaptionKeys) {
  const std::pair<int, const char*> cases[] = {
      {0, "GameLimitHoldem"},        {1, "GamePotLimitHoldem"},
      {5, "GameNoLimitHoldem6"},     {6, "GameCapLimitHoldem6"},
      {12, "GamePotLimitOmahaHiLo"}, {21, "GameNoLimitOmaha5HiLo"},
      {26, "GameCapLimitOmaha6"},    {38, "GameCapLimitCourchevelHiLo"},
      {39, "GameLimitRazz"},         {40, "GameLimitStud"},
      {41, "GameLimitStudHiLo"},     {42, "GameMixed"},
      {43, "GameMixedChoice"},       {44, ""},
  };
  // Each pair is traced by its index; 44 lies one past the last row and gives an empty key.
  for (const auto& [index, key] : cases) EXPECT_EQ(GameCaptionKey(index), key) << index;
  // A set proves the keys are pairwise distinct: any duplicate would leave fewer than kGameCount
  // entries.
  std::set<std::string> keys;
  for (int i = 0; i < kGameCount; ++i) {
    const std::string key = GameCaptionKey(i);
    EXPECT_FALSE(key.empty()) << i;
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), static_cast<size_t>(kGameCount));
  // The name overload accepts any case and returns the same key as the index overload does for the
  // matching row.
  EXPECT_EQ(GameCaptionKey("pot limit omaha-5 hi-lo"), "GamePotLimitOmaha5HiLo");
}

TEST(GameNamesTest, CaptionThroughLanguageStrings) {
  // The lookup joins key and language number, so the result shows exactly which key and language
  // GameCaption passed on.
  const auto lang = [](std::string_view key, int language) {
    return std::string(key) + "/" + std::to_string(language);
  };
  EXPECT_EQ(GameCaption("No Limit Omaha-5 Hi-Lo", 3, lang), "GameNoLimitOmaha5HiLo/3");
  // An unknown name gives "?", which the lookup could never build, so no caption key was looked
  // up.
  EXPECT_EQ(GameCaption("Chess", 0, lang), "?");
}

TEST(GameNamesTest, FamilyTests) {
  struct TCase {
    const char* Name;
    bool Flop, Stud, Courchevel, SixPlus, SixPlusHoldem, Omaha5, Omaha6;
  };
  // "No Limit 6+Hold'em" is in both six-plus families, Courchevel is a flop game with a family of
  // its own, and "Mixed" belongs to none.
  const TCase cases[] = {
      {"Limit Hold'em", true, false, false, false, false, false, false},
      {"No Limit 6+Hold'em", true, false, false, true, true, false, false},
      {"Pot Limit Omaha-5 Hi-Lo", true, false, false, false, false, true, false},
      {"CAP LIMIT OMAHA-6", true, false, false, false, false, false, true},
      {"Limit Courchevel", true, false, true, false, false, false, false},
      {"Limit Razz", false, true, false, false, false, false, false},
      {"Limit Stud Hi-Lo", false, true, false, false, false, false, false},
      {"Mixed", false, false, false, false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsFlopGame(c.Name), c.Flop);
    EXPECT_EQ(IsStudGame(c.Name), c.Stud);
    EXPECT_EQ(IsCourchevel(c.Name), c.Courchevel);
    EXPECT_EQ(IsSixPlus(c.Name), c.SixPlus);
    EXPECT_EQ(IsSixPlusHoldem(c.Name), c.SixPlusHoldem);
    EXPECT_EQ(IsOmaha5(c.Name), c.Omaha5);
    EXPECT_EQ(IsOmaha6(c.Name), c.Omaha6);
  }
}

// The families over the whole table by position, the way the stored index
// groups them: 6+Hold'em 4-6, Omaha-5 15-22, Omaha-6 23-30, Courchevel
// 31-38, flop games below 39, Razz and Stud 39-41, the two mixed rows last.
TEST(GameNamesTest, FamiliesFollowTheTableOrder) {
  for (int index = 0; index < kGameCount; ++index) {
    const std::string_view name = GameName(index);
    SCOPED_TRACE(name);
    // IsSixPlus and IsSixPlusHoldem agree on every row, so the table has no six-plus game other
    // than hold'em.
    EXPECT_EQ(IsSixPlusHoldem(name), index >= 4 && index <= 6);
    EXPECT_EQ(IsSixPlus(name), index >= 4 && index <= 6);
    EXPECT_EQ(IsOmaha5(name), index >= 15 && index <= 22);
    EXPECT_EQ(IsOmaha6(name), index >= 23 && index <= 30);
    EXPECT_EQ(IsCourchevel(name), index >= 31 && index <= 38);
    EXPECT_EQ(IsFlopGame(name), index < 39);
    EXPECT_EQ(IsStudGame(name), index >= 39 && index <= 41);
    // Mixable covers every flop and stud row, 0 to 41, and neither mixed row.
    EXPECT_EQ(IsMixableGame(name), index < 42);
  }
}

TEST(GameNamesTest, ListTests) {
  struct TCase {
    const char* List;
    int Count;
    bool Limit, PotOrNo, PotNoCap, Cap, AllLimit;
  };
  // An empty or blank list counts zero items and is all-limit with nothing to contradict it. A
  // trailing comma adds an empty item: " Limit Razz ,Limit Stud," counts 3 and is no longer
  // all-limit, and "," counts 2 empty items.
  const TCase cases[] = {
      {"", 0, false, false, false, false, true},
      {"   ", 0, false, false, false, false, true},
      {"Limit Razz, Limit Stud", 2, true, false, false, false, true},
      {"Limit Razz, Pot Limit Omaha", 2, true, true, true, false, false},
      {"No Limit Hold'em", 1, false, true, true, false, false},
      {"cap limit omaha,  LIMIT STUD", 2, true, false, true, true, false},
      {" Limit Razz ,Limit Stud,", 3, true, false, false, false, false},
      {",", 2, false, false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.List);
    EXPECT_EQ(ListCount(c.List), c.Count);
    EXPECT_EQ(ListHasLimit(c.List), c.Limit);
    EXPECT_EQ(ListHasPotOrNo(c.List), c.PotOrNo);
    // PotNoCap accepts a cap-limit game too: the cap row has it set while PotOrNo stays false.
    EXPECT_EQ(ListHasPotNoCap(c.List), c.PotNoCap);
    EXPECT_EQ(ListHasCap(c.List), c.Cap);
    EXPECT_EQ(ListAllLimit(c.List), c.AllLimit);
  }
}

TEST(GameNamesTest, NormalizeMixedList) {
  // Each item is trimmed and given its table spelling. Unknown names, empty items and Mixed are
  // dropped, and duplicates stay in their order, joined by ", ".
  EXPECT_EQ(NormalizeMixedList(" limit razz ,Mixed, pot limit OMAHA,foo,, Limit Razz"),
            "Limit Razz, Pot Limit Omaha, Limit Razz");
  EXPECT_EQ(NormalizeMixedList(""), "");
  // Mixed Choice is not mixable and the other item is not a table name, so nothing survives and
  // the result is empty.
  EXPECT_EQ(NormalizeMixedList("Mixed Choice, Limit 6+Hold'em"), "");
}

TEST(GameNamesTest, LimitFormFromTheFirstWords) {
  const std::pair<const char*, TLimitForm> cases[] = {
      {"Limit Hold'em", lfLimit},
      {"pot limit omaha-5 hi-lo", lfPotLimit},
      {"No Limit 6+Hold'em", lfNoLimit},
      {"Cap Limit Courchevel Hi-Lo", lfCapLimit},
      {"Limit Stud Hi-Lo", lfLimit},
      {"Limit Razz", lfLimit},
      {"Mixed", lfNone},
      {"Mixed Choice", lfNone},
      {"Limit 6+Hold'em", lfNone},
      {"", lfNone},
  };
  // A name that begins with "Limit" but is not in the table still gives lfNone, as does Mixed.
  for (const auto& [name, form] : cases) EXPECT_EQ(GameLimitForm(name), form) << name;
  // One slot per TLimitForm value, indexed by the form, five in all.
  int counts[5] = {};
  for (int i = 0; i < kMixableGameCount; ++i) ++counts[GameLimitForm(GameName(i))];
  EXPECT_EQ(counts[lfNone], 0);
  EXPECT_EQ(counts[lfLimit], 12);  // nine flop games, razz, stud, stud hi-lo
  // 12 + 10 + 10 + 10 = 42 = kMixableGameCount, so every mixable row has a form other than lfNone.
  EXPECT_EQ(counts[lfPotLimit], 10);
  EXPECT_EQ(counts[lfNoLimit], 10);
  EXPECT_EQ(counts[lfCapLimit], 10);
}

}  // namespace
}  // namespace q7
