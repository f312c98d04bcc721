/*
 * Checks the validation rules for a ring table's settings through a table of cases. Each case
 * starts from default TRingSettings and applies property changes on top of the name "Table 1". It
 * then compares what Validate returns with the expected message, where an empty string means the
 * table passes. Validate reports a single message, so each case changes just enough to trip one
 * rule, and a few cases pin down which message wins when two rule groups fail. The second test
 * shows that only strict validation, Validate(true), looks for the table graphic on disk, while
 * lenient validation accepts any path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ring/RingSettings.h"
#include "support/PropListTesting.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::Repeat;
using test::TChanges;
using test::With;
using TCase = test::TValidationCase;

// The defaults with a name are a valid No Limit Hold'em table.
void Apply(TRingSettings& s, const TChanges& changes) {
  // Every case starts from the valid name "Table 1", so a name rule never hides the rule under
  // test. The name cases expect messages about their own GameID value, so a GameID entry in the
  // changes must win over this name.
  test::ApplyChanges(s, "Table 1", changes);
}

// A stud table that passes: stud allows at most 8 seats and needs a nonzero ante, and the bring-in
// must be at least the ante and below the small bet, here 5 <= 5 < 10. The cases below make it
// fail with 9 seats, an ante of 0, or a bring-in of 4 or 10.
const TChanges kStud = {{"GameType", "Limit Stud"}, {"Seats", "8"},     {"Ante", "5"},
                        {"BringIn", "5"},           {"SmallBet", "10"}, {"BigBet", "20"}};
// Only the game type changes, so the default bets must already suit a limit game; the cases below
// also show that a limit game accepts blinds of 0.
const TChanges kLimit = {{"GameType", "Limit Hold'em"}};
// A 6+Hold'em table needs a nonzero ante, accepts blinds of 0 and refuses straddles.
const TChanges kSixPlus = {{"GameType", "No Limit 6+Hold'em"}, {"Ante", "10"}};
// CapLimit must not be below the big blind and must be a multiple of the smallest chip; 200
// passes, and 19 fails, so the default big blind is above 19.
const TChanges kCap = {{"GameType", "Cap Limit Hold'em"}, {"CapLimit", "200"}};

// Builds the list once, on the first call, as a function-local static. Each entry holds the reason
// shown on failure, the changes to apply and the expected message.
const std::vector<TCase>& Cases() {
  // Several cases reveal the defaults they change. A start minimum of 10 fails and 9 passes, so
  // the default table has 9 seats; that is also why a mixed list with a stud game fails on seats
  // without setting them. The buy-in cases put the default minimum above 399 and the default
  // maximum below 2001. Lengths count characters, not bytes: 40 copies of the two-byte UTF-8 "é"
  // pass and 41 fail. An unreadable number fails its range rule, as "ten" for Mixed Hands and
  // "5,abc" for rake show.
  static const std::vector<TCase> cases = {
      {"defaults", {}, ""},
      {"stud table", kStud, ""},
      {"limit table", kLimit, ""},
      {"six-plus table needs no blinds", With(kSixPlus, {{"SmallBlind", "0"}, {"BigBlind", "0"}}),
       ""},
      {"cap table", kCap, ""},
      {"mixed table", {{"GameType", "Mixed"}, {"MixedList", "Limit Hold'em, Pot Limit Omaha"}}, ""},
      // 1. The name.
      {"leading blank",
       {{"GameID", " Table"}},
       "Table name cannot have leading or trailing spaces"},
      {"trailing tab",
       {{"GameID", "Table\t"}},
       "Table name cannot have leading or trailing spaces"},
      {"empty name", {{"GameID", ""}}, "No table name specified"},
      {"star", {{"GameID", "*"}}, "Invalid table name specified"},
      {"41 characters",
       {{"GameID", Repeat("x", 41)}},
       "Table name cannot exceed 40 characters in length"},
      {"40 characters", {{"GameID", Repeat("x", 40)}}, ""},
      {"40 two-byte characters", {{"GameID", Repeat("é", 40)}}, ""},
      {"41 two-byte characters",
       {{"GameID", Repeat("é", 41)}},
       "Table name cannot exceed 40 characters in length"},
      {"line break inside the name",
       {{"GameID", "Blue\nRoom"}},
       "Table name cannot contain control characters"},
      {"malformed UTF-8 in the name",
       {{"GameID", "Blue\xff"}},
       "Table name cannot contain control characters"},
      // 2. Texts.
      {"description of 500", {{"Description", Repeat("ä", 500)}}, ""},
      {"description of 501",
       {{"Description", Repeat("a", 501)}},
       "Description cannot exceed 500 characters"},
      {"note of 501", {{"Note", Repeat("a", 501)}}, "Note cannot exceed 500 characters"},
      // 3, 4, 5. Games.
      {"mixed hands 1000", {{"MixedHands", "1000"}}, ""},
      {"mixed hands 1001", {{"MixedHands", "1001"}}, "Mixed Hands must be from 0 to 1000"},
      {"mixed hands -1", {{"MixedHands", "-1"}}, "Mixed Hands must be from 0 to 1000"},
      {"mixed hands unreadable", {{"MixedHands", "ten"}}, "Mixed Hands must be from 0 to 1000"},
      {"mixed with one game",
       {{"GameType", "Mixed"}, {"MixedList", "Limit Hold'em, Bogus"}},
       "Mixed property must contain at least 2 games when Game type is set to Mixed"},
      {"list without mixed",
       {{"MixedList", "Limit Razz, Limit Stud"}},
       "Mixed property must be blank when Game type is not set to Mixed"},
      {"game in another case", {{"GameType", "no limit hold'em"}}, "Invalid Game Type specified"},
      {"unknown game",
       {{"GameType", "Limit 6+Hold'em"}, {"Ante", "10"}},
       "Invalid Game Type specified"},
      // 6, 7. Access.
      {"private without password",
       {{"Private", "Yes"}},
       "Private setting must be \"No\" if password is blank"},
      {"private with password", {{"Private", "Yes"}, {"Password", "pw"}}, ""},
      {"password and play permission",
       {{"Password", "pw"}, {"PermPlay", "VIP"}},
       "Play permission must be blank if password is set"},
      {"observe without play",
       {{"PermObserve", "VIP"}},
       "Observe permission must be blank if play permission is blank"},
      {"lone dash", {{"PermVisible", "-"}}, "Invalid visible permission"},
      {"excluding token", {{"PermVisible", "-Banned"}, {"PermPlay", "Gold"}}, ""},
      {"blank in token", {{"PermPlay", "V I P"}}, "Invalid play permission"},
      {"observe token",
       {{"PermPlay", "VIP"}, {"PermObserve", "a.b"}},
       "Invalid observe permission"},
      {"16-letter token", {{"PermPlayerChat", Repeat("a", 16)}}, "Invalid chat permission"},
      {"observer chat token", {{"PermObserverChat", "x!"}}, "Invalid chat permission"},
      // 8, 9, 10. Seats and chips.
      {"one seat", {{"Seats", "1"}}, "Seat count must be from 2 to 10"},
      {"eleven seats", {{"Seats", "11"}, {"StartMin", "2"}}, "Seat count must be from 2 to 10"},
      {"ten seats", {{"Seats", "10"}}, ""},
      {"stud with 9", With(kStud, {{"Seats", "9"}}),
       "Seat count cannot exceed 8 for Stud and Razz games"},
      {"omaha-5 with 10",
       {{"GameType", "Pot Limit Omaha-5"}, {"Seats", "10"}},
       "Seat count cannot exceed 9 for Omaha-5 games"},
      {"omaha-6 with 8",
       {{"GameType", "Pot Limit Omaha-6 Hi-Lo"}, {"Seats", "8"}},
       "Seat count cannot exceed 7 for Omaha-6 games"},
      {"omaha-6 with 7", {{"GameType", "Pot Limit Omaha-6 Hi-Lo"}, {"Seats", "7"}}, ""},
      {"courchevel with 10",
       {{"GameType", "No Limit Courchevel"}, {"Seats", "10"}},
       "Seat count cannot exceed 9 for Courchevel games"},
      {"mixed with a stud game and 9 seats",
       {{"GameType", "Mixed"},
        {"MixedList", "Limit Hold'em, Limit Razz"},
        {"Ante", "5"},
        {"BringIn", "5"},
        {"AnteAll", "Yes"}},
       "Seat count cannot exceed 8 for Stud and Razz games"},
      {"start minimum 1", {{"StartMin", "1"}}, "Start minimum must be from 2 to the seat count"},
      {"start minimum above seats",
       {{"StartMin", "10"}},
       "Start minimum must be from 2 to the seat count"},
      {"start minimum at seats", {{"StartMin", "9"}}, ""},
      {"start code 999999", {{"StartCode", "999999"}}, ""},
      {"start code 1000000",
       {{"StartCode", "1000000"}},
       "Start code must be a number from 0 to 999999"},
      {"chip not in the list", {{"SmallestChip", "0.02"}}, "Invalid Smallest Chip value"},
      {"chip with a blank", {{"SmallestChip", "1 000"}}, "Invalid Smallest Chip value"},
      {"chip zero", {{"SmallestChip", "0"}}, "Invalid Smallest Chip value"},
      // 11. Buy-ins.
      {"min buy-in 0.09", {{"BuyInMin", "0.09"}}, "Min Buy-in must be at least 0.10"},
      {"min buy-in 0.10", {{"BuyInMin", "0.10"}}, ""},
      {"min buy-in unreadable", {{"BuyInMin", "lots"}}, "Min Buy-in must be at least 0.10"},
      {"min buy-in above a billion",
       {{"BuyInMin", "1000000001"}},
       "Min Buy-in cannot exceed 1 billion"},
      {"min buy-in not a multiple",
       {{"SmallestChip", "5"}, {"BuyInMin", "402"}},
       "Min Buy-in must be a multiple of Smallest Chip value"},
      {"max buy-in 0.05",
       {{"BuyInMin", "0.10"}, {"BuyInMax", "0.05"}},
       "Max Buy-in must be at least 0.10"},
      {"max buy-in above a billion",
       {{"BuyInMax", "1000000000.01"}},
       "Max Buy-in cannot exceed 1 billion"},
      {"max below min", {{"BuyInMax", "399"}}, "Max Buy-in cannot be less than Min Buy-in"},
      {"max not a multiple",
       {{"SmallestChip", "5"}, {"BuyInMax", "2002"}},
       "Max Buy-in must be a multiple of Smallest Chip value"},
      {"default below min", {{"BuyInDef", "399"}}, "Default Buy-in outside of Min to Max range"},
      {"default above max", {{"BuyInDef", "2001"}}, "Default Buy-in outside of Min to Max range"},
      {"default not a multiple",
       {{"SmallestChip", "1"}, {"BuyInDef", "1200.50"}},
       "Default Buy-in must be a multiple of Smallest Chip value"},
      // 12. Rake.
      {"rake per player count", {{"RakePercent", "5,4,3"}, {"RakeCap", "1,2,3"}}, ""},
      {"negative rake", {{"RakePercent", "-1"}}, "Rake cannot be less than 0"},
      {"rake of 100", {{"RakePercent", "100"}}, ""},
      {"rake above 100", {{"RakePercent", "100.01"}}, "Rake cannot exceed 100"},
      {"unreadable rake", {{"RakePercent", "5,abc"}}, "Rake cannot be less than 0"},
      {"negative cap", {{"RakeCap", "-5"}}, "Rake Cap cannot be less than 0"},
      {"cap above a billion", {{"RakeCap", "1000000001"}}, "Rake Cap cannot exceed 1 billion"},
      {"cap not a multiple",
       {{"SmallestChip", "1"}, {"RakeCap", "0.5"}},
       "Rake Cap must be a multiple of Smallest Chip value"},
      // The first group's message unless the second group fails too.
      {"group two replaces group one",
       {{"Seats", "11"}, {"TurnClock", "5"}},
       "Turn Clock must be from 10 to 120 seconds"},
      {"rake failing to the end lets group two run",
       {{"RakePercent", "5,101"}, {"TurnClock", "5"}},
       "Turn Clock must be from 10 to 120 seconds"},
      {"a passing rake entry after a failing one ends validation",
       {{"RakePercent", "101,5"}, {"TurnClock", "5"}},
       "Rake cannot exceed 100"},
      // 13, 14. Clocks.
      {"turn clock 9", {{"TurnClock", "9"}}, "Turn Clock must be from 10 to 120 seconds"},
      {"turn clock 121", {{"TurnClock", "121"}}, "Turn Clock must be from 10 to 120 seconds"},
      {"turn clock 120, warning 119", {{"TurnClock", "120"}, {"TurnWarning", "119"}}, ""},
      {"warning equals clock",
       {{"TurnWarning", "30"}},
       "Time Warning must less than the Turn Clock value"},
      {"warning 4", {{"TurnWarning", "4"}}, "Time Warning must be at least 5 seconds"},
      {"time bank 601", {{"BankClock", "601"}}, "Time Bank must be from 0 to 600 seconds"},
      {"time bank 600", {{"BankClock", "600"}}, ""},
      {"disconnect bank 181",
       {{"DisconBank", "181"}},
       "Disconnect Bank must be from 0 to 180 seconds"},
      {"bank reset", {{"BankReset", "1000000"}}, "Time Bank Reset must be from 0 to 999999 hands"},
      {"rathole", {{"RatholeMinutes", "-1"}}, "Rathole minutes must be from 0 to 999999"},
      {"sitout 0", {{"SitoutMinutes", "0"}}, "Sitout minutes must be from 1 to 120"},
      {"sitout 121", {{"SitoutMinutes", "121"}}, "Sitout minutes must be from 1 to 120"},
      // 15, 16. Options.
      {"run it twice in limit", With(kLimit, {{"RunItTwice", "Yes"}}),
       "Run It Twice only allowed in Pot Limit and No Limit games"},
      {"run it twice in cap", With(kCap, {{"RunItTwice", "yes"}}),
       "Run It Twice only allowed in Pot Limit and No Limit games"},
      {"run it twice in no limit", {{"RunItTwice", "Yes"}}, ""},
      {"straddle in stud", With(kStud, {{"AllowStraddle", "Yes"}}),
       "Straddle option only available in Hold'em/Omaha/Courchevel"},
      {"straddle in six-plus", With(kSixPlus, {{"AllowStraddle", "Yes"}}),
       "Straddle not allowed in 6+Hold'em game"},
      // 17. Blinds.
      {"no small blind in no limit",
       {{"SmallBlind", "0"}},
       "Small Blind must be greater than 0 chips in PL/NL/CL games"},
      {"small blind above a billion",
       {{"SmallBlind", "1000000001"}},
       "Small Blind cannot exceed 1 billion"},
      {"small blind not a multiple",
       {{"SmallestChip", "1"}, {"SmallBlind", "10.5"}},
       "Small Blind must be a multiple of Smallest Chip value"},
      {"no big blind",
       {{"SmallBlind", "10"}, {"BigBlind", "0"}},
       "Big Blind must be greater than 0 chips in PL/NL/CL games"},
      {"big blind above a billion",
       {{"BigBlind", "1000000001"}},
       "Big Blind cannot exceed 1 billion"},
      {"big blind below small", {{"BigBlind", "5"}}, "Big Blind cannot be less than Small Blind"},
      {"big blind not a multiple",
       {{"SmallestChip", "5"}, {"BigBlind", "22"}},
       "Big Blind must be a multiple of Smallest Chip value"},
      {"limit game needs no blinds", With(kLimit, {{"SmallBlind", "0"}, {"BigBlind", "0"}}), ""},
      // 18. Bets.
      {"no small bet in limit", With(kLimit, {{"SmallBet", "0"}}),
       "Small Bet must be greater than 0 chips in limit games"},
      {"small bet above a billion",
       {{"SmallBet", "1000000001"}},
       "Small Bet cannot exceed 1 billion"},
      {"small bet not a multiple",
       {{"SmallestChip", "5"}, {"SmallBet", "21"}},
       "Small Bet must be a multiple of Smallest Chip value"},
      {"no big bet in limit", With(kLimit, {{"BigBet", "0"}}),
       "Big Bet must be greater than 0 chips in limit games"},
      {"big bet below small", {{"BigBet", "10"}}, "Big Bet cannot be less than Small Bet"},
      {"big bet above a billion", {{"BigBet", "1000000001"}}, "Big Bet cannot exceed 1 billion"},
      {"big bet not a multiple",
       {{"SmallestChip", "5"}, {"BigBet", "41"}},
       "Big Bet must be a multiple of Smallest Chip value"},
      {"no bets in no limit", {{"SmallBet", "0"}, {"BigBet", "0"}}, ""},
      // 19, 20. Antes and bring-in.
      {"negative ante", {{"Ante", "-1"}}, "Ante cannot be less than 0 chips"},
      {"stud without ante", With(kStud, {{"Ante", "0"}}), "Ante cannot be 0 in Stud or Razz games"},
      {"six-plus without ante", With(kSixPlus, {{"Ante", "0"}}),
       "Ante cannot be 0 in 6+Hold'em games"},
      {"ante without ante all",
       {{"Ante", "10"}},
       "Ante All must be enabled to use a non-zero Ante in Hold'em/Omaha/Courchevel games"},
      {"ante with ante all", {{"Ante", "10"}, {"AnteAll", "Yes"}}, ""},
      {"ante above a billion",
       {{"Ante", "1000000001"}, {"AnteAll", "Yes"}},
       "Ante cannot exceed 1 billion"},
      {"ante not a multiple",
       {{"SmallestChip", "1"}, {"Ante", "0.5"}, {"AnteAll", "Yes"}},
       "Ante must be a multiple of Smallest Chip value"},
      {"bring-in equal to small bet", With(kStud, {{"BringIn", "10"}}),
       "Bring-in must be less than Small Bet and greater than or equal to Ante"},
      {"bring-in below ante", With(kStud, {{"BringIn", "4"}}),
       "Bring-in must be less than Small Bet and greater than or equal to Ante"},
      {"bring-in above a billion", {{"BringIn", "1000000001"}}, "Bring-in cannot exceed 1 billion"},
      {"bring-in not a multiple",
       {{"SmallestChip", "5"}, {"BringIn", "3"}},
       "Bring-in must be a multiple of Smallest Chip value"},
      // 21. Cap limit.
      {"cap below big blind", With(kCap, {{"CapLimit", "19"}}),
       "Cap Limit cannot be less than the Big Blind"},
      {"cap above a billion", With(kCap, {{"CapLimit", "1000000001"}}),
       "Cap Limit cannot exceed 1 billion"},
      {"cap not a multiple", With(kCap, {{"SmallestChip", "5"}, {"CapLimit", "201"}}),
       "Cap Limit must be a multiple of Smallest Chip value"},
      {"cap ignored outside cap games", {{"CapLimit", "-7"}}, ""},
      {"mixed with a cap game",
       {{"GameType", "Mixed Choice"}, {"MixedList", "Cap Limit Hold'em, No Limit Omaha"}},
       "Cap Limit cannot be less than the Big Blind"},
      // 22. Table graphic, lenient.
      {"missing graphic, lenient", {{"TableGraphic", "/no/such/table.png"}}, ""},
  };
  // The cross-group cases fix how messages combine. With 11 seats and a turn clock of 5, the turn
  // clock message replaces the seat message. The rake list is checked entry by entry: "5,101"
  // fails on its last entry, and the turn clock rule still runs and wins. In "101,5", the passing
  // 5 after the failing 101 ends validation with the rake message. CapLimit is checked only when a
  // cap game is played, directly or in a mixed list: -7 passes on the default game. A mixed list
  // with Cap Limit Hold'em fails on the default cap, which lies below the default big blind.
  return cases;
}

// Runs every case on fresh settings, so one case's changes never reach the next. EXPECT_EQ lets
// the loop go on after a mismatch, so every failing case is reported, each tagged with its reason.
TEST(RingValidationTest, EveryRuleAndItsMessage) {
  for (const TCase& c : Cases()) {
    TRingSettings s;
    Apply(s, c.Changes);
    // false selects lenient validation, which skips the file lookup, so the missing graphic case
    // passes without any file.
    EXPECT_EQ(s.Validate(false), c.Message) << c.Why;
  }
}

// Strict validation trims the graphic path and treats an empty or all-blank path as no graphic. A
// named path must be an existing file, so a missing file and a folder both fail with the same
// message. Lenient validation accepts each of these paths.
TEST(RingValidationTest, StrictValidationLooksForTheTableGraphic) {
  // A fresh temporary folder holds the one existing image; the missing file and the folder case
  // are paths inside it.
  test::TTempDir dir;
  const std::string image = dir.File("table.png");
  // A three-byte file that is no real image passes strict validation, so these cases check the
  // file's presence, not its contents.
  test::WriteFile(image, "png");
  struct TGraphicCase {
    std::string Graphic;
    const char* Message;
  };
  // dir.Path() names a folder that exists, so the last case separates a plain existence check from
  // a check for a regular file.
  const TGraphicCase cases[] = {
      {"", ""},
      {"   ", ""},
      {image, ""},
      {" " + image + " ", ""},
      {dir.File("missing.png"), "Table graphic file not found"},
      {dir.Path().string(), "Table graphic file not found"},  // a folder
  };
  for (const TGraphicCase& c : cases) {
    TRingSettings s;
    // Only the graphic changes from the defaults, so any message comes from the graphic rule.
    Apply(s, {{"TableGraphic", c.Graphic}});
    // Both modes run on the same settings; the path streamed with a failure shows which case
    // broke.
    EXPECT_EQ(s.Validate(true), c.Message) << c.Graphic;
    EXPECT_EQ(s.Validate(false), "") << c.Graphic;
  }
}

}  // namespace
}  // namespace q7
