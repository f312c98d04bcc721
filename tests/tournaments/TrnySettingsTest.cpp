/*
 * Exercises TTrnySettings, a set of typed properties for one tournament, each with an admin key, a
 * label and a default. The same properties appear in three name lists: PropertyList for the stored
 * record that RecordText writes and ApplyRecord reads back, GridList for short column names, and
 * APIList for API names. SaveTo converts the texts into a TTournamentConfig and cleans odd values
 * on the way. LoadFrom fills the texts back from a config, with the status text given separately.
 * TrnyStatusText builds that status text from TTrnyStatusFigures.
 */
#include "tournaments/TrnySettings.h"

#include <gtest/gtest.h>

#include "core/AmountText.h"
#include "core/Json.h"
#include "support/PropListTesting.h"
#include "tournaments/TrnyStatus.h"

namespace q7 {
namespace {

using test::Names;

TEST(TrnySettingsTest, DefaultsKeysLabelsAndTypes) {
  TTrnySettings s;
  // Each row gives the property, its type, admin key, label and default, and ExpectFresh checks
  // them on a freshly built object. Among the defaults are Yes for AutoStart, 9 seats with 9
  // entrants, and the shared default blinds and payout texts.
  test::ExpectFresh({
      {&s.GameID, ptStr, "trnyGameID", "Name", ""},
      {&s.Status, ptStr, "trnyGameStatus", "Status", ""},
      {&s.Description, ptMemo, "trnyDescription", "Description", ""},
      {&s.AutoStart, ptPick, "trnyAutoStart", "Auto online", "Yes"},
      {&s.GameType, ptPick, "trnyGameType", "Game", "No Limit Hold'em"},
      {&s.MixedList, ptMix, "trnyMixedList", "Mixed", ""},
      {&s.Seats, ptInt, "trnySeats", "Seats per table", "9"},
      {&s.MaxEntrants, ptInt, "trnyMaxEntrants", "Maximum entrants", "9"},
      {&s.StartMin, ptInt, "trnyStartMin", "Start now", "0"},
      {&s.StartTime, ptDate, "trnyStartTime", "Start time", "0000-00-00 00:00"},
      {&s.MinPlayers, ptInt, "trnyMinPlayers", "Minimum players", "2"},
      {&s.ResetSeconds, ptInt, "trnyResetSeconds", "Reset seconds", "30"},
      {&s.NoShowMinutes, ptInt, "trnyNoShowMinutes", "No-shows minutes", "0"},
      {&s.BuyIn, ptCur, "trnyBuyIn", "Buy-in", "1500"},
      {&s.PKOBounty, ptPick, "trnyPKOBounty", "PKO Bounty", "No"},
      {&s.EntryFee, ptCur, "trnyEntryFee", "Entry Fee", "0"},
      {&s.MultiplyBonus, ptPick, "trnyMultiplyBonus", "Multiply bonus", "No"},
      {&s.StartingChips, ptInt, "trnyStartingChips", "Starting chips", "1500"},
      {&s.BankClock, ptInt, "trnyBankClock", "Time bank", "60"},
      {&s.DisBank, ptInt, "trnyDisBank", "Disconnect bank", "60"},
      {&s.Threshold, ptInt, "trnyThreshold", "Rebuy threshold", "1500"},
      {&s.BreakInterval, ptInt, "trnyBreakInterval", "Break interval", "6"},
      {&s.AutoChop, ptPick, "trnyAutoChop", "Auto chop", "No"},
      {&s.BringInPercent, ptInt, "trnyBringInPercent", "Bring-in percent", "30"},
      {&s.Blinds, ptBlinds, "trnyBlinds", "Blinds schedule", kTrnyDefaultBlinds},
      {&s.Payout, ptPayout, "trnyPayout", "Payout structure", kTrnyDefaultPayout},
      {&s.PayoutFractions, ptPick, "trnyPayoutFractions", "Payout fractions", "Yes"},
      {&s.TableGraphicFinal, ptFile, "trnyTableGraphicFinal", "Final table graphic", ""},
      {&s.TableColorOff, ptColor, "trnyTableColorOff", "Off-table text color", ""},
      {&s.Note, ptMemo, "trnyNote", "Note", ""},
  });
  // Every API-visible property must carry help text, and a failure names it by its API name.
  for (const auto& entry : s.APIList) EXPECT_FALSE(entry.Prop->Help.empty()) << entry.Name;
  // MultiplyBonus adds Min to Yes and No, and AutoChop offers two chop modes besides No.
  EXPECT_EQ(s.MultiplyBonus.PickList, "Yes|No|Min");
  EXPECT_EQ(s.AutoChop.PickList, "No|Equal|50/50");
  EXPECT_EQ(s.Shootout.PickList, "Yes|No");
  // The first six levels of the default schedule have no ante; 30 levels.
  EXPECT_EQ(std::string(kTrnyDefaultBlinds).substr(0, 16), "10/20/0, 15/30/0");
}

TEST(TrnySettingsTest, TheGameLists) {
  TTrnySettings s;
  const std::string games =
      "Limit Hold'em|Pot Limit Hold'em|No Limit Hold'em|Pot Limit 6+Hold'em|No Limit 6+Hold'em|"
      "Limit Omaha|Pot Limit Omaha|No Limit Omaha|Limit Omaha Hi-Lo|Pot Limit Omaha Hi-Lo|"
      "No Limit Omaha Hi-Lo|Limit Omaha-5|Pot Limit Omaha-5|No Limit Omaha-5|"
      "Limit Omaha-5 Hi-Lo|Pot Limit Omaha-5 Hi-Lo|No Limit Omaha-5 Hi-Lo|Limit Omaha-6|"
      "Pot Limit Omaha-6|No Limit Omaha-6|Limit Omaha-6 Hi-Lo|Pot Limit Omaha-6 Hi-Lo|"
      "No Limit Omaha-6 Hi-Lo|Limit Courchevel|Pot Limit Courchevel|No Limit Courchevel|"
      "Limit Courchevel Hi-Lo|Pot Limit Courchevel Hi-Lo|No Limit Courchevel Hi-Lo|Limit Razz|"
      "Limit Stud|Limit Stud Hi-Lo";
  // The game pick list is the mix list plus Mixed, so Mixed itself cannot be picked as one game of
  // a mix.
  EXPECT_EQ(s.GameType.PickList, games + "|Mixed");
  EXPECT_EQ(s.MixedList.PickList, games);
}

TEST(TrnySettingsTest, TheThreeNameLists) {
  TTrnySettings s;
  const std::vector<std::string> stored = Names(s.PropertyList);
  // PropertyList holds 75 names and APIList 76, because Status appears in the API and grid lists
  // but is not stored.
  ASSERT_EQ(stored.size(), 75u);
  EXPECT_EQ(stored[0], "GameID");
  EXPECT_EQ(stored[1], "Creator");
  EXPECT_EQ(stored[50], "DisconBank");
  EXPECT_EQ(stored.back(), "Note");
  const std::vector<std::string> grid = {
      "Name",        "Status",    "Creator",       "Desc",      "Auto",       "Game",
      "Mixed",       "Shootout",  "Password",      "Private",   "VisPerm",    "RegPerm",
      "UnRegPerm",   "ObsPerm",   "PChatPerm",     "OChatPerm", "SusChat",    "SeatsPT",
      "MaxEntrants", "StartFull", "StartOnDemand", "StartNow",  "StartCode",  "StartTime",
      "StartHold",   "RegPeriod", "LateReg",       "LatePen",   "MinPlay",    "RecurMin",
      "ResetSec",    "MaxRuns",   "NoShowMin",     "PriCur",    "BuyIn",      "Bounty",
      "PKOBounty",   "EntryFee",  "Ticket",        "TickReq",   "TickFund",   "PrBonus",
      "MultBonus",   "StChips",   "BTicket",       "AddChips",  "TurnClock",  "TurnWarn",
      "TimeBank",    "TBSync",    "TBReset",       "DisBank",   "LevelDur",   "RebuyLev",
      "RebuyThr",    "MaxRebuys", "RebuyCost",     "RebuyFee",  "MaxReentry", "CanResign",
      "BreakTime",   "BreakInt",  "BreakSync",     "AutoChop",  "PlayerChop", "BringIn%",
      "Blinds",      "Payout",    "PayoutFrc",     "PayoutTic", "UnregOut",   "TableGr",
      "FTableGr",    "OnColor",   "OffColor",      "Note"};
  EXPECT_EQ(Names(s.GridList), grid);
  const std::vector<std::string> api = Names(s.APIList);
  ASSERT_EQ(api.size(), 76u);
  EXPECT_EQ(std::vector<std::string>(api.begin(), api.begin() + 5),
            (std::vector<std::string>{"Name", "Status", "Creator", "Description", "Auto"}));
  EXPECT_EQ(api[8], "PW");
  EXPECT_EQ(api[43], "Chips");
  EXPECT_EQ(api[48], "TimeBank");
  EXPECT_EQ(api[52], "Level");
  // Lookups return the property itself. APIList finds chips although the API name is Chips, so
  // that lookup ignores letter case, and the grid name BringIn% keeps its percent sign.
  EXPECT_EQ(s.APIList.Find("chips"), &s.StartingChips);
  EXPECT_EQ(s.GridList.Find("BringIn%"), &s.BringInPercent);
  EXPECT_EQ(s.PropertyList.Find("Status"), nullptr);
}

TEST(TrnySettingsTest, ResetDefaultsAndTheStoredRecord) {
  TTrnySettings s;
  s.GameID.Value = "Sunday \"Special\"";
  s.Seats.Value = "6";
  s.Status.Value = "Offline";
  // The record is a JSON object of the 75 stored properties in list order. Parsing it back shows
  // that the quotes in the name are escaped and survive.
  const TPacket record = JSONObjectParse(s.RecordText());
  ASSERT_EQ(record.Count(), 75u);
  EXPECT_EQ(record.NameAt(0), "GameID");
  EXPECT_EQ(record.ValueAt(0), "Sunday \"Special\"");
  EXPECT_EQ(record.Value("Seats"), "6");
  // Status stays out of the record even after being set, since it is not a stored property.
  EXPECT_FALSE(record.Has("Status"));
  // The first Seats key in the text is followed directly by its value as a quoted string, with no
  // blank after the colon.
  EXPECT_EQ(s.RecordText().find("\"Seats\":\"6\""), s.RecordText().find("\"Seats\""));

  // ResetDefaults brings back every default, and ApplyRecord then restores the values by name from
  // the parsed record.
  s.ResetDefaults();
  EXPECT_EQ(s.Seats.Value, "9");
  EXPECT_EQ(s.GameID.Value, "");
  s.ApplyRecord(record);
  EXPECT_EQ(s.Seats.Value, "6");
  EXPECT_EQ(s.GameID.Value, "Sunday \"Special\"");
}

TEST(TrnySettingsTest, SaveToAndLoadFrom) {
  TTrnySettings s;
  s.GameID.Value = "Sunday";
  s.GameType.Value = "Mixed";
  s.MixedList.Value = "limit razz,  Pot Limit Omaha, Bogus";
  s.Seats.Value = "8";
  s.MaxEntrants.Value = "80";
  s.StartTime.Value = "2030-01-05 20:00";
  s.LatePenalty.Value = "-5";
  s.BuyIn.Value = "10.5";
  s.Bounty.Value = "2.25";
  s.MaxRebuys.Value = "-1";
  s.MultiplyBonus.Value = "Min";
  s.AutoChop.Value = "50/50";
  s.BankSync.Value = "No";
  s.PayoutFractions.Value = "what";  // neither: the default, Yes
  s.StartFull.Value = "yes";
  s.Private.Value = "maybe";          // neither: the default, No
  s.TurnClock.Value = "99999999999";  // too large: the default
  TTournamentConfig config;
  s.SaveTo(config);
  // Mix names are matched ignoring case and rewritten in their pick-list spelling, then joined by
  // a comma and a blank. A name not in the list, like Bogus, is dropped.
  EXPECT_EQ(config.MixedList, "Limit Razz, Pot Limit Omaha");
  EXPECT_EQ(config.Seats, 8);
  EXPECT_EQ(config.MaxEntrants, 80);
  EXPECT_EQ(config.LatePenalty, -5);
  // Amounts become raw fixed-point values at 10000 per unit, so 10.5 gives 105000 and 2.25 gives
  // 22500.
  EXPECT_EQ(config.BuyIn, Amount::FromRaw(105000));
  EXPECT_EQ(config.Bounty, Amount::FromRaw(22500));
  EXPECT_EQ(config.MaxRebuys, -1);
  EXPECT_EQ(config.MultiplyBonus, "Min");
  EXPECT_EQ(config.AutoChop, "50/50");
  EXPECT_FALSE(config.BankSync);
  EXPECT_TRUE(config.PayoutFractions);
  // Switch texts are matched without regard to case, so lowercase yes counts as Yes.
  EXPECT_TRUE(config.StartFull);
  EXPECT_FALSE(config.Private);
  EXPECT_EQ(config.TurnClock, 30);
  // Blinds was never set, so the config carries the default schedule text unchanged.
  EXPECT_EQ(config.Blinds, kTrnyDefaultBlinds);
  EXPECT_EQ(config.StartTime, "2030-01-05 20:00");

  TTrnySettings back;
  // LoadFrom takes the status text as its own argument and puts it into Status.
  back.LoadFrom(config, "Registered: 3 of 80");
  EXPECT_EQ(back.Status.Value, "Registered: 3 of 80");
  // Amounts come back through AmountToStr, so the text need not be the 10.5 typed in; that is why
  // the expectation is built with the same function.
  EXPECT_EQ(back.BuyIn.Value, AmountToStr(Amount::FromRaw(105000)));
  EXPECT_EQ(back.MaxRebuys.Value, "-1");
  // Switches come back as Yes or No, so the unreadable what becomes Yes and lowercase yes becomes
  // Yes.
  EXPECT_EQ(back.PayoutFractions.Value, "Yes");
  EXPECT_EQ(back.StartFull.Value, "Yes");
  EXPECT_EQ(back.MixedList.Value, "Limit Razz, Pot Limit Omaha");
  // A second round trip changes nothing.
  TTournamentConfig again;
  back.SaveTo(again);
  TTrnySettings third;
  third.LoadFrom(again, "Registered: 3 of 80");
  EXPECT_EQ(third.RecordText(), back.RecordText());
}

TEST(TrnySettingsTest, StatusTexts) {
  struct TCase {
    TTrnyStatusFigures Figures;
    const char* Text;
  };
  const TCase cases[] = {
      {{tsClosed}, "Offline"},
      {{tsClosing}, "Closing..."},
      {{tsRegistering, 3, false, 90}, "Registered: 3 of 90"},
      {{tsRegistering, 3, true, 90}, "Registered: x of 90"},
      {{tsStarting, 0, false, 90, 27}, "Starting: 27"},
      {{tsPaused, 0, false, 90, 27, 12}, "Paused: 12 of 27"},
      {{tsPlaying, 0, false, 90, 27, 12}, "Playing: 12 of 27"},
      {{tsPlaying, 0, false, 90, 27, 12, true}, "*Playing: 12 of 27"},
      {{tsResetting}, "Resetting"},
      {{tsSync}, ""},
      {{tsBreak}, ""},
  };
  // Each status has its own form. Closed and closing are fixed words. Registering shows the count
  // out of the capacity, with x instead of the count when the third figure is true. Starting shows
  // one figure, and paused and playing show two. A true last figure adds a leading star, and sync
  // and break give empty text.
  for (const TCase& c : cases) EXPECT_EQ(TrnyStatusText(c.Figures), c.Text);
}

}  // namespace
}  // namespace q7
