// Tournament validation: one case per rule and its edges, each with the
// exact message; every case starts from the defaults with a name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/PropListTesting.h"
#include "support/TempDir.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

using test::Repeat;
using test::TChanges;
using test::With;
using TCase = test::TValidationCase;

// The defaults with a name are a valid tournament.
void Apply(TTrnySettings& s, const TChanges& changes) {
  // Every case starts from fresh defaults named Sunday and then applies its changes by stored
  // property name. So a change to GameID, as in the name cases, replaces Sunday.
  test::ApplyChanges(s, "Sunday", changes);
}

// Both levels carry a non-zero ante, which stud, razz and 6+ hold'em games need before any other
// rule is checked. With the default schedule such games stop at the ante message.
const TChanges kAnteBlinds = {{"Blinds", "10/20/5, 20/40/10"}};
// Rebuy levels and max rebuys must be set together. Levels with no rebuys and no add-on chips
// fail, and rebuys with no levels fail. This pair is the smallest valid rebuy setup, and the
// rebuy, bounty and re-entry cases build on it.
const TChanges kRebuys = {{"RebuyLevels", "3"}, {"MaxRebuys", "2"}};
// 100 late minutes give room for the late-penalty cases. A fixed penalty may reach half the 1500
// starting chips: 750 passes and 751 fails. A negative penalty counts per minute: -7 times 100 is
// 700 and passes, while -10 times 100 is 1000 and fails.
const TChanges kLateReg = {{"LateRegMinutes", "100"}};

// Built once in a function-local static and returned by reference. Each case holds a description,
// its changes and the exact expected message, where empty means the settings pass. Boundaries
// pinned down here include a buy-in of exactly one billion passing while one hundredth more fails.
// Start now may equal the seats but not go negative. Player chop max must be 0 or from 2 up to the
// seats. A break interval of 0 passes only with BreakSync on.
const std::vector<TCase>& Cases() {
  // A name of 40 two-byte characters passes, so the limit counts characters, not bytes. A stud or
  // razz case also sets 8 seats and 8 entrants, since 9 seats exceed the stud limit and entrants
  // must be a multiple of seats. A mixed list holding razz needs no ante schedule but still has
  // the 8-seat limit. GameType must match a pick-list entry in its exact case, while MixedList
  // names match in any case.
  static const std::vector<TCase> cases = {
      {"defaults with a name", {}, ""},
      // 1. Antes, before anything else.
      {"stud with the default blinds",
       {{"GameType", "Limit Stud"}, {"Seats", "8"}, {"MaxEntrants", "8"}},
       "Blinds schedule must have non-zero antes in 6+Holdem, Stud, Razz games"},
      {"stud before a bad name",
       {{"GameType", "Limit Razz"}, {"GameID", " bad"}},
       "Blinds schedule must have non-zero antes in 6+Holdem, Stud, Razz games"},
      {"six-plus with an empty schedule",
       {{"GameType", "No Limit 6+Hold'em"}, {"Blinds", ""}},
       "Blinds schedule must have non-zero antes in 6+Holdem, Stud, Razz games"},
      {"six-plus with an unreadable ante",
       {{"GameType", "Pot Limit 6+Hold'em"}, {"Blinds", "10/20/5, 20/40/x"}},
       "Blinds schedule must have non-zero antes in 6+Holdem, Stud, Razz games"},
      {"negative ante",
       With(kAnteBlinds, {{"GameType", "Limit Stud Hi-Lo"},
                          {"Seats", "8"},
                          {"MaxEntrants", "8"},
                          {"Blinds", "10/20/-5"}}),
       "Blinds schedule must have non-zero antes in 6+Holdem, Stud, Razz games"},
      {"stud with antes",
       With(kAnteBlinds, {{"GameType", "Limit Stud"}, {"Seats", "8"}, {"MaxEntrants", "16"}}), ""},
      {"mixed stud list needs no ante schedule",
       {{"GameType", "Mixed"},
        {"MixedList", "Limit Hold'em, Limit Razz"},
        {"Seats", "8"},
        {"MaxEntrants", "8"}},
       ""},
      // 2-5. The name.
      {"leading blank",
       {{"GameID", " Sunday"}},
       "Tournament name cannot have leading or trailing spaces"},
      {"empty name", {{"GameID", ""}}, "No tournament name specified"},
      {"star", {{"GameID", "*"}}, "Invalid tournament name specified"},
      {"41 characters",
       {{"GameID", Repeat("x", 41)}},
       "Tournament name cannot exceed 40 characters in length"},
      {"40 characters", {{"GameID", Repeat("x", 40)}}, ""},
      {"40 two-byte characters", {{"GameID", Repeat("ü", 40)}}, ""},
      {"line break in the name",
       {{"GameID", "Sun\nday"}},
       "Tournament name cannot contain control characters"},
      {"malformed UTF-8 in the name",
       {{"GameID", "Sun\xc3"}},
       "Tournament name cannot contain control characters"},
      // 6-13. Password and permissions.
      {"private without password",
       {{"Private", "Yes"}},
       "Private setting must be \"No\" if password is blank"},
      {"private with password", {{"Private", "Yes"}, {"Password", "pw"}}, ""},
      {"password and register permission",
       {{"Password", "pw"}, {"PermRegister", "VIP"}},
       "Register/unregister permissions must be blank if password is set"},
      {"password and unregister permission",
       {{"Password", "pw"}, {"PermUnregister", "VIP"}},
       "Register/unregister permissions must be blank if password is set"},
      {"observe without register",
       {{"PermObserve", "VIP"}},
       "Observe permission must be blank if register permission is blank"},
      {"visible lone dash", {{"PermVisible", "-"}}, "Invalid visible permission"},
      {"register with a blank", {{"PermRegister", "V I P"}}, "Invalid register permission"},
      {"unregister of 16", {{"PermUnregister", Repeat("a", 16)}}, "Invalid unregister permission"},
      {"observe token",
       {{"PermRegister", "VIP"}, {"PermObserve", "a.b"}},
       "Invalid observe permission"},
      {"player chat", {{"PermPlayerChat", "x!"}}, "Invalid chat permission"},
      {"observer chat", {{"PermObserverChat", "--x"}}, "Invalid chat permission"},
      {"excluding tokens",
       {{"PermVisible", "-Banned"}, {"PermRegister", "Gold"}, {"PermObserve", "-Guest"}},
       ""},
      // 14-20. Tickets and texts.
      {"ticket with a dash",
       {{"Ticket", "-T1"}},
       "Invalid ticket token (non-alphanumeric or exceeds 15 char limit)"},
      {"bonus ticket of 16",
       {{"BonusTicket", Repeat("b", 16)}},
       "Invalid bonus ticket token (non-alphanumeric or exceeds 15 char limit)"},
      {"bonus ticket in a shootout",
       {{"Shootout", "Yes"}, {"MaxEntrants", "18"}, {"BonusTicket", "Extra"}},
       "Bonus ticket not allowed in shootout tournament"},
      {"required without ticket",
       {{"TicketRequired", "Yes"}},
       "Ticket Required must be No when Ticket is blank"},
      {"funded without ticket",
       {{"TicketFunded", "yes"}},
       "Ticket Funded must be No when Ticket is blank"},
      {"ticket required and funded",
       {{"Ticket", "Sat1"}, {"TicketRequired", "Yes"}, {"TicketFunded", "Yes"}},
       ""},
      {"description of 501",
       {{"Description", Repeat("a", 501)}},
       "Description cannot exceed 500 characters"},
      {"description of 500 characters", {{"Description", Repeat("é", 500)}}, ""},
      {"note of 501", {{"Note", Repeat("a", 501)}}, "Note cannot exceed 500 characters"},
      // 21-23. Games.
      {"mixed with one game",
       {{"GameType", "Mixed"}, {"MixedList", "Limit Hold'em, Bogus"}},
       "Mixed property must contain at least 2 games when Game type is set to Mixed"},
      {"list without mixed",
       {{"MixedList", "Limit Hold'em, Limit Omaha"}},
       "Mixed property must be blank when Game type is not set to Mixed"},
      {"cap limit game in the mix",
       {{"GameType", "Mixed"}, {"MixedList", "Limit Hold'em, Cap Limit Omaha"}},
       "Mixed property can only contain tournament games"},
      {"mixed list of two",
       {{"GameType", "Mixed"}, {"MixedList", "limit hold'em, pot limit omaha"}},
       ""},
      {"cap limit game", {{"GameType", "Cap Limit Hold'em"}}, "Invalid Game Type specified"},
      {"mixed choice", {{"GameType", "Mixed Choice"}}, "Invalid Game Type specified"},
      {"game in another case", {{"GameType", "no limit hold'em"}}, "Invalid Game Type specified"},
      // 24-33. Seats, entrants, start now, start code.
      {"one seat", {{"Seats", "1"}}, "Seat count must be from 2 to 10"},
      {"seats unreadable", {{"Seats", "nine"}}, "Seat count must be from 2 to 10"},
      {"9 seats and 20 entrants",
       {{"MaxEntrants", "20"}},
       "Max entrants must be a multiple of the seats per table setting"},
      {"no entrants at all",
       {{"MaxEntrants", "0"}},
       "Max entrants must be a multiple of the seats per table setting"},
      {"negative entrants",
       {{"MaxEntrants", "-9"}},
       "Max entrants must be a multiple of the seats per table setting"},
      {"shootout of one table",
       {{"Shootout", "Yes"}},
       "Max entrants cannot be less than twice the seats per table setting for shootout format"},
      {"shootout of two tables", {{"Shootout", "Yes"}, {"MaxEntrants", "18"}}, ""},
      {"10 seats and 1010 entrants",
       {{"Seats", "10"}, {"MaxEntrants", "1010"}},
       "Max entrants cannot exceed 100 times seats per table setting"},
      {"10 seats and 1000 entrants", {{"Seats", "10"}, {"MaxEntrants", "1000"}}, ""},
      {"mixed razz with 9 seats",
       {{"GameType", "Mixed"}, {"MixedList", "Limit Hold'em, Limit Razz"}},
       "Seat count cannot exceed 8 for Stud and Razz games"},
      {"omaha-5 with 10",
       {{"GameType", "Pot Limit Omaha-5"}, {"Seats", "10"}, {"MaxEntrants", "10"}},
       "Seat count cannot exceed 9 for Omaha-5 games"},
      {"mixed omaha-6 with 8",
       {{"GameType", "Mixed"},
        {"MixedList", "Limit Hold'em, Pot Limit Omaha-6 Hi-Lo"},
        {"Seats", "8"},
        {"MaxEntrants", "8"}},
       "Seat count cannot exceed 7 for Omaha-6 games"},
      {"courchevel with 10",
       {{"GameType", "No Limit Courchevel"}, {"Seats", "10"}, {"MaxEntrants", "10"}},
       "Seat count cannot exceed 9 for Courchevel games"},
      {"start now above seats",
       {{"StartMin", "10"}},
       "The Start Now count cannot exceed the Seat count"},
      {"start now negative",
       {{"StartMin", "-1"}},
       "The Start Now count cannot exceed the Seat count"},
      {"start now at seats", {{"StartMin", "9"}}, ""},
      {"start code 1000000",
       {{"StartCode", "1000000"}},
       "Start code must be a number from 0 to 999999"},
      // 34-44. Starting.
      {"start time without minutes",
       {{"StartTime", "2030-01-01"}},
       "Start time must in the form: YYYY-MM-DD HH:MM"},
      {"start time at 24:00",
       {{"StartTime", "2030-01-01 24:00"}},
       "Start time must in the form: YYYY-MM-DD HH:MM"},
      {"start time hold 31",
       {{"StartTime", "2030-01-01 20:00"}, {"StartTimeHold", "31"}},
       "Start time hold must be a number from 0 to 30"},
      {"registration period -2",
       {{"RegMinutes", "-2"}},
       "Registration period must be from -1 to 999999 minutes"},
      {"registration period without start time",
       {{"RegMinutes", "60"}},
       "Registration period must be 0 when Start time is 0000-00-00 00:00"},
      {"registration period with start time",
       {{"StartTime", "2030-01-01 20:00"}, {"RegMinutes", "-1"}},
       ""},
      {"late registration 1000000",
       {{"LateRegMinutes", "1000000"}},
       "Late registration must be from 0 to 999999 minutes"},
      {"late registration in a shootout",
       {{"Shootout", "Yes"}, {"MaxEntrants", "18"}, {"LateRegMinutes", "10"}},
       "Late registration must be 0 for shootout tournaments"},
      {"on demand without late registration",
       {{"StartOnDemand", "Yes"}, {"MaxEntrants", "18"}},
       "Late registration must be enabled for on-demand tournaments"},
      {"on demand with any text but No",
       {{"StartOnDemand", "maybe"}, {"MaxEntrants", "18"}},
       "Late registration must be enabled for on-demand tournaments"},
      {"on demand with minimum at maximum",
       With(kLateReg, {{"StartOnDemand", "Yes"}, {"MinPlayers", "9"}}),
       "Maximum entrants must be greater than Minimum players when Start on demand is enabled"},
      {"full and on demand",
       With(kLateReg, {{"StartOnDemand", "Yes"}, {"StartFull", "Yes"}, {"MaxEntrants", "18"}}),
       "Start when full and Start on demand settings cannot be enabled at the same time"},
      {"full with a start time",
       {{"StartFull", "Yes"}, {"StartTime", "2030-01-01 20:00"}},
       "Start time must be 0000-00-00 00:00 when Start when full or Start on demand are enabled"},
      {"on demand", With(kLateReg, {{"StartOnDemand", "Yes"}, {"MaxEntrants", "18"}}), ""},
      {"minimum players 1", {{"MinPlayers", "1"}}, "Min Players must be a number from 2 to 1000"},
      {"minimum players 1001",
       {{"MinPlayers", "1001"}},
       "Min Players must be a number from 2 to 1000"},
      // 45-48. Runs.
      {"recur -1", {{"RecurMinutes", "-1"}}, "Recur minutes must be a number from 0 to 999999"},
      {"reset 9", {{"ResetSeconds", "9"}}, "Reset seconds must be a number from 10 to 999999"},
      {"maximum runs unreadable",
       {{"MaxRuns", "many"}},
       "Maximum runs must be a number from 0 to 999999"},
      {"no-show 1000000",
       {{"NoShowMinutes", "1000000"}},
       "No-show minutes must be a number from 0 to 999999"},
      // 49-57. Rebuys and re-entries.
      {"rebuy levels 1001",
       {{"RebuyLevels", "1001"}},
       "Rebuy levels must be a number from 0 to 1000"},
      {"rebuy levels without rebuys or add-on",
       {{"RebuyLevels", "3"}},
       "Rebuy levels must be 0 if Max Rebuys and Add-on Chips are both 0"},
      {"rebuys in a shootout", With(kRebuys, {{"Shootout", "Yes"}, {"MaxEntrants", "18"}}),
       "Rebuy levels must be 0 for shootout tournaments"},
      {"threshold -1", With(kRebuys, {{"Threshold", "-1"}}),
       "Rebuy threshold must be a number from 0 to 999999"},
      {"max rebuys unreadable", With(kRebuys, {{"MaxRebuys", "x"}}),
       "Max rebuys must be a number from -1 to 999999"},
      {"max rebuys -2", With(kRebuys, {{"MaxRebuys", "-2"}}),
       "Max rebuys must be a number from -1 to 999999"},
      {"unlimited rebuys", With(kRebuys, {{"MaxRebuys", "-1"}}), ""},
      {"rebuys without levels", {{"MaxRebuys", "2"}}, "Max rebuys must be 0 if Rebuy levels is 0"},
      {"add-on only", {{"RebuyLevels", "3"}, {"AddOnChips", "1500"}}, ""},
      {"re-entries 101",
       {{"MaxReentries", "101"}},
       "Max re-entries must be a number from 0 to 100"},
      {"re-entries with rebuys", With(kRebuys, {{"MaxReentries", "1"}}),
       "Max re-entries must be 0 when rebuys are enabled"},
      {"re-entries without late registration",
       {{"MaxReentries", "1"}},
       "Max re-entries must be 0 when Late Registration is 0"},
      {"re-entries", With(kLateReg, {{"MaxReentries", "2"}}), ""},
      // 58-62. Money.
      {"buy-in negative", {{"BuyIn", "-0.01"}}, "Buy-in value cannot be less than 0"},
      {"buy-in unreadable", {{"BuyIn", "lots"}}, "Buy-in value cannot be less than 0"},
      {"buy-in over a billion",
       {{"BuyIn", "1000000000.01"}},
       "Buy-in value cannot exceed 1 billion"},
      {"buy-in of a billion", {{"BuyIn", "1000000000"}}, ""},
      {"entry fee negative", {{"EntryFee", "-1"}}, "Entry fee cannot be less than 0"},
      {"entry fee over a billion",
       {{"EntryFee", "2000000000"}},
       "Entry fee value cannot exceed 1 billion"},
      {"bounty negative", {{"Bounty", "-1"}}, "Bounty cannot be less than 0"},
      {"bounty above buy-in", {{"Bounty", "1500.01"}}, "Bounty cannot exceed the Buy-in value"},
      {"bounty with rebuys", With(kRebuys, {{"Bounty", "100"}}),
       "Bounty must be 0 in a rebuy tournament"},
      {"bounty with a free ticket",
       {{"Bounty", "100"}, {"Ticket", "Sat"}},
       "Bounty must be 0 when tickets are not required and not funded"},
      {"bounty with a funded ticket",
       {{"Bounty", "100"}, {"Ticket", "Sat"}, {"TicketFunded", "Yes"}},
       ""},
      {"bounty and resign",
       {{"Bounty", "100"}, {"CanResign", "Yes"}},
       "Can Resign must be disabled for bounty tournaments"},
      {"prize bonus negative", {{"PrizeBonus", "-5"}}, "Prize bonus cannot be less than 0"},
      {"prize bonus over a billion",
       {{"PrizeBonus", "1000000001"}},
       "Prize bonus cannot exceed 1 billion"},
      {"rebuy cost negative", {{"RebuyCost", "-5"}}, "Rebuy cost value cannot be less than 0"},
      {"rebuy cost over a billion",
       {{"RebuyCost", "1000000001"}},
       "Rebuy cost value cannot exceed 1 billion"},
      {"rebuy fee negative", {{"RebuyFee", "-5"}}, "Rebuy fee cannot be less than 0"},
      {"rebuy fee over a billion",
       {{"RebuyFee", "1000000001"}},
       "Rebuy fee value cannot exceed 1 billion"},
      {"fractional fee without fractions",
       {{"PayoutFractions", "No"}, {"EntryFee", "1.50"}},
       "Payout fractions must be set to \"Yes\" when Buy-in, Entry fee, Rebuy cost, Rebuy fee, "
       "or Prize bonus have fractional values"},
      {"fractional bonus without fractions",
       {{"PayoutFractions", "no"}, {"PrizeBonus", "0.01"}},
       "Payout fractions must be set to \"Yes\" when Buy-in, Entry fee, Rebuy cost, Rebuy fee, "
       "or Prize bonus have fractional values"},
      {"fractions with an unreadable switch", {{"PayoutFractions", "?"}, {"BuyIn", "1.5"}}, ""},
      {"whole amounts without fractions", {{"PayoutFractions", "No"}, {"BuyIn", "10.00"}}, ""},
      // 63-70. Chips.
      {"stud bring-in 0",
       With(kAnteBlinds, {{"GameType", "Limit Stud"},
                          {"Seats", "8"},
                          {"MaxEntrants", "8"},
                          {"BringInPercent", "0"}}),
       "Bring-in percent must be greater than 0"},
      {"mixed razz bring-in 100",
       {{"GameType", "Mixed"},
        {"MixedList", "Limit Razz, Limit Hold'em"},
        {"Seats", "8"},
        {"MaxEntrants", "8"},
        {"BringInPercent", "100"}},
       "Bring-in percent must be less than 100"},
      {"hold'em ignores bring-in", {{"BringInPercent", "0"}}, ""},
      {"starting chips 9", {{"StartingChips", "9"}}, "Starting Chips must be from 10 to 100000"},
      {"starting chips 100001",
       {{"StartingChips", "100001"}},
       "Starting Chips must be from 10 to 100000"},
      {"late penalty unreadable", {{"LatePenalty", "x"}}, "Late Penalty value is invalid"},
      {"late penalty -100001", With(kLateReg, {{"LatePenalty", "-100001"}}),
       "Late Penalty value is invalid"},
      {"late penalty without late registration",
       {{"LatePenalty", "10"}},
       "Late Penalty must be 0 when Late Registration is 0"},
      {"late penalty above half", With(kLateReg, {{"LatePenalty", "751"}}),
       "Late penalty cannot exceed half of Starting Chips"},
      {"late penalty of half", With(kLateReg, {{"LatePenalty", "750"}}), ""},
      {"late penalty per minute too much", With(kLateReg, {{"LatePenalty", "-10"}}),
       "Late penalty times Late registration cannot exceed half of Start Chips"},
      {"late penalty per minute", With(kLateReg, {{"LatePenalty", "-7"}}), ""},
      {"add-on 200001", {{"AddOnChips", "200001"}}, "Add-on Chips must be from 0 to 200000"},
      {"add-on without rebuy levels",
       {{"AddOnChips", "1000"}},
       "Add-on Chips must be 0 if Rebuy Levels is 0"},
      // 71-77. Clocks.
      {"turn clock 9", {{"TurnClock", "9"}}, "Turn Clock must be from 10 to 120 seconds"},
      {"warning at the clock",
       {{"TurnWarning", "30"}},
       "Time Warning must less than the Turn Clock value"},
      {"warning 4", {{"TurnWarning", "4"}}, "Time Warning must be at least 5 seconds"},
      {"time bank 601", {{"BankClock", "601"}}, "Time Bank must be from 0 to 600 seconds"},
      {"disconnect bank 181",
       {{"DisconBank", "181"}},
       "Disconnect Bank must be from 0 to 180 seconds"},
      {"bank reset -1", {{"BankReset", "-1"}}, "Time Bank Reset must be from 0 to 999999 hands"},
      {"level duration 0",
       {{"LevelDuration", "0"}},
       "Level Duration must be from 1 to 1000 minutes"},
      // 78-82. Chop.
      {"chop max 1", {{"PlayerChopMax", "1"}}, "Invalid Player Chop Max value"},
      {"chop max -1", {{"PlayerChopMax", "-1"}}, "Invalid Player Chop Max value"},
      {"chop max 0", {{"PlayerChopMax", "0"}}, ""},
      {"chop max above seats",
       {{"PlayerChopMax", "10"}},
       "Player Chop Max cannot exceed Seats per Table"},
      {"chop max with auto chop",
       {{"PlayerChopMax", "3"}, {"AutoChop", "Equal"}},
       "Player Chop Max must be 0 when Auto Chop is enabled"},
      {"chop max with payout tickets",
       {{"PlayerChopMax", "3"}, {"PayoutTickets", "Win1"}},
       "Cannot have payout tickets when Player Chop Max is enabled"},
      {"chop max with PKO",
       {{"PlayerChopMax", "3"}, {"PKOBounty", "Yes"}},
       "Player Chop Max must be 0 when PKO Bounty is enabled"},
      {"chop max 3", {{"PlayerChopMax", "3"}}, ""},
      // 85-88. Breaks and payout tickets.
      {"break time 61", {{"BreakTime", "61"}}, "Break Time must be from 0 to 60 minutes"},
      {"synced break at the full hour", {{"BreakSync", "Yes"}, {"BreakInterval", "0"}}, ""},
      {"synced break at 60",
       {{"BreakSync", "Yes"}, {"BreakInterval", "60"}},
       "Break Interval must be from 0 to 59 when Break Sync is true"},
      {"break every 0 levels",
       {{"BreakInterval", "0"}},
       "Break Interval must be from 1 to 1000 when Break Sync is false"},
      {"payout tickets", {{"PayoutTickets", " Gold1 , Silver2,Bronze3 "}}, ""},
      {"payout ticket with a dash",
       {{"PayoutTickets", "Gold1, -Silver"}},
       "Payout tickets contains invalid token (non-alphanumeric or exceeds 15 char limit)"},
  };
  // Switch texts are read loosely. Lowercase yes and no count as Yes and No, and a text such as
  // maybe turns StartOnDemand on. A PayoutFractions text that is neither Yes nor No keeps
  // fractions allowed. An unreadable amount such as lots fails the below-zero rule, and an
  // unreadable count such as nine or many fails its range rule.
  return cases;
}

// Each case must give the same exact message in lenient and strict mode. None of the cases touches
// the graphic settings, which are what strict mode adds checks for.
TEST(TrnyValidationTest, EveryRuleWithItsMessage) {
  for (const TCase& c : Cases()) {
    // The trace labels any failure with the case description, since all cases share one loop.
    SCOPED_TRACE(c.Why);
    // A fresh object per case keeps one case's changes out of the next.
    TTrnySettings s;
    Apply(s, c.Changes);
    // Validate returns the message of the first rule that fails, or empty text when all pass. So a
    // case with two faults, like stud before a bad name, shows only the earlier one.
    EXPECT_EQ(s.Validate(false), c.Message);
    EXPECT_EQ(s.Validate(true), c.Message);
  }
}

// Strict validation also requires the table and final-table graphics to exist as files, while
// lenient validation accepts the same settings.
TEST(TrnyValidationTest, StrictValidationLooksForTheGraphics) {
  // The temporary folder provides paths that are known to exist or known to be missing.
  test::TTempDir dir;
  // Only felt.png is written, so missing.png and final.png name absent files.
  test::WriteFile(dir.File("felt.png"), "png");
  struct TGraphicCase {
    std::string Table, Final;
    // This is the strict message; lenient validation must return empty text for every row.
    const char* Strict;
  };
  // Blanks around the table path are ignored, because the padded felt.png passes and the error
  // moves on to the absent final graphic. An empty final graphic is not looked for. A folder path
  // fails even though it exists.
  const TGraphicCase cases[] = {
      {dir.File("missing.png"), "", "Table graphic file not found"},
      {" " + dir.File("felt.png") + " ", dir.File("final.png"),
       "Final table graphic file not found"},
      {dir.File("felt.png"), dir.File("felt.png"), ""},
      {dir.Path().string(), "", "Table graphic file not found"},  // a folder is no image
  };
  for (const TGraphicCase& c : cases) {
    // Both paths label a failure, so the failing row can be told apart.
    SCOPED_TRACE(c.Table + " | " + c.Final);
    TTrnySettings s;
    // Both graphics are set on every row, even when the final one is empty, so each row fully
    // decides them.
    Apply(s, {{"TableGraphic", c.Table}, {"TableGraphicFinal", c.Final}});
    EXPECT_EQ(s.Validate(true), c.Strict);
    // Lenient validation accepts every row, whether a file is missing or the path is a folder.
    EXPECT_EQ(s.Validate(false), "");
  }
}

TEST(TrnyValidationTest, RulesComeInTheirOrder) {
  // A bad name and bad seats: the name comes first; bad seats and a bad
  // break interval: the seats.
  TTrnySettings s;
  // Eleven seats break the 2 to 10 range, and a break interval of 0 breaks the 1 to 1000 range
  // that applies with BreakSync at its default of off. With 11 seats the default 9 entrants are
  // not a multiple either, yet the seat range message must win.
  Apply(s, {{"GameID", "*"}, {"Seats", "11"}, {"BreakInterval", "0"}});
  // With the name bad, neither later fault is reported, because Validate stops at the first
  // failing rule.
  EXPECT_EQ(s.Validate(false), "Invalid tournament name specified");
  // Correcting one field at a time brings each next fault to the front in turn.
  s.GameID.Value = "Sunday";
  EXPECT_EQ(s.Validate(false), "Seat count must be from 2 to 10");
  // Nine seats match the default 9 entrants again, so the break interval is the only fault left.
  s.Seats.Value = "9";
  EXPECT_EQ(s.Validate(false), "Break Interval must be from 1 to 1000 when Break Sync is false");
}

}  // namespace
}  // namespace q7
