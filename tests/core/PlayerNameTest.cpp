#include "core/PlayerName.h"

#include <gtest/gtest.h>

namespace q7 {
namespace {

TEST(PlayerNameTest, MinimumKeepsToTheSettingsRange) {
  struct TCase {
    const char* Setting;
    int Minimum;
  };
  const TCase cases[] = {{"3", 3},   {"1", 1}, {"10", 10}, {"0", 1},  {"-4", 1},
                         {"11", 10}, {"", 3},  {"x", 3},   {" 5", 5}, {"99999999999999999999", 3}};
  for (const TCase& c : cases) EXPECT_EQ(PlayerNameMinimum(c.Setting), c.Minimum) << c.Setting;
}

TEST(PlayerNameTest, LengthAndCharacters) {
  struct TCase {
    const char* Name;
    int Minimum;
    bool Unicode;
    TPlayerNameFault Fault;
  };
  const TCase cases[] = {
      {"Bob", 3, false, pnOk},
      {"Bo", 3, false, pnLength},
      {"Bo", 2, false, pnOk},
      {"", 0, true, pnLength},  // a minimum below 1 still refuses the empty name
      {"abcdefghijkl", 3, false, pnOk},
      {"abcdefghijklm", 3, false, pnLength},
      {"a-b_c9", 3, false, pnOk},
      {"a b", 3, true, pnChars},
      {"a.b", 3, true, pnChars},
      {"Zo\xC3\xAB", 3, false, pnChars},  // "Zoë": an accented letter needs Unicode names
      {"Zo\xC3\xAB", 3, true, pnOk},
      // Twelve characters of two bytes each: characters are counted, not bytes.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9",
       3, true, pnOk},
      {"ab\xFF", 3, true, pnChars},  // a malformed byte is no letter
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(PlayerNameFault(c.Name, c.Minimum, c.Unicode), c.Fault)
        << c.Name << " min " << c.Minimum << " unicode " << c.Unicode;
  }
}

}  // namespace
}  // namespace q7
