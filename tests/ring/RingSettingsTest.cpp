/*
 * Checks the ring table's settings object: each property's admin key, label, type and default, and
 * the order of its three name lists. It also covers the pick lists and the conversion of the text
 * values into a TRingGameConfig and back through SaveTo and LoadFrom. SaveTo falls back to
 * defaults when text cannot be read, while LoadFrom writes normalised text forms, so a round trip
 * changes only values whose spelling is normalised. The JSON record built from the stored list,
 * its reading back through ApplyRecord, and the status line text are checked last.
 */
#include "ring/RingSettings.h"

#include <gtest/gtest.h>

#include "core/AmountText.h"
#include "core/GameNames.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "ring/RingStatus.h"
#include "support/PropListTesting.h"

namespace q7 {
namespace {

using test::Names;

// Each row gives a property, its type, admin key, label and default value, checked on a freshly
// built object; only part of the settings is listed.
TEST(RingSettingsTest, DefaultsKeysLabelsAndTypes) {
  TRingSettings s;
  test::ExpectFresh({
      {&s.GameID, ptStr, "ringGameID", "Name", ""},
      {&s.Description, ptMemo, "ringDescription", "Description", ""},
      {&s.AutoStart, ptPick, "ringAutoStart", "Auto online", "Yes"},
      {&s.GameType, ptPick, "ringGameType", "Game", "No Limit Hold'em"},
      {&s.MixedList, ptMix, "ringMixedList", "Mixed", ""},
      {&s.MixedHands, ptInt, "ringMixedHands", "Mixed hands", "0"},
      {&s.PrivateGame, ptPick, "ringPrivate", "Private", "No"},
      {&s.Seats, ptInt, "ringSeats", "Seats", "9"},
      {&s.StartMin, ptInt, "ringStartMinimum", "Start minimum", "2"},
      {&s.StartCode, ptInt, "ringStartCode", "Start code", "0"},
      {&s.PrimaryCurrency, ptPick, "ringPrimaryCurrency", "Primary currency", "Yes"},
      {&s.SmallestChip, ptPick, "ringSmallestChip", "Smallest chip", "0.01"},
      {&s.BuyInMin, ptCur, "ringBuyInMin", "Minimum buy-in", "400"},
      {&s.BuyInMax, ptCur, "ringBuyInMax", "Maximum buy-in", "2000"},
      {&s.BuyInDef, ptCur, "ringBuyInDef", "Default buy-in", "1200"},
      {&s.RakePercent, ptRake, "ringRakePercent", "Rake percent", "0"},
      {&s.RakeCap, ptRake, "ringRakeCap", "Rake cap", "0"},
      {&s.TurnClock, ptInt, "ringTurnClock", "Turn clock", "30"},
      {&s.TurnWarning, ptInt, "ringTurnWarning", "Turn warning", "10"},
      {&s.BankClock, ptInt, "ringBankClock", "Time bank", "60"},
      {&s.BankSync, ptPick, "ringBankSync", "Time bank sync", "Yes"},
      {&s.DisconBank, ptInt, "ringDisBank", "Disconnect bank", "60"},
      {&s.SmallBlind, ptCur, "ringSmallBlind", "Small blind", "10"},
      {&s.BigBlind, ptCur, "ringBigBlind", "Big blind", "20"},
      {&s.SmallBet, ptCur, "ringSmallBet", "Small bet", "20"},
      {&s.BigBet, ptCur, "ringBigBet", "Big bet", "40"},
      {&s.AllowDupeIPs, ptPick, "ringAllowDupeIPs", "Allow duplicate IPs", "Yes"},
      {&s.SitoutMinutes, ptInt, "ringSitoutMinutes", "Sitout minutes", "10"},
      {&s.Status, ptStr, "ringGameStatus", "Status", ""},
      {&s.TableGraphic, ptFile, "ringTableGraphic", "Table graphic", ""},
      {&s.TableColorOn, ptColor, "ringTableColorOn", "On-table text color", ""},
      {&s.Note, ptMemo, "ringNote", "Note", ""},
  });
  // Every API property has help text, and isNum holds exactly for integer and currency properties,
  // so rake, pick and text properties are not numeric.
  for (const auto& entry : s.APIList) {
    SCOPED_TRACE(entry.Name);
    EXPECT_FALSE(entry.Prop->Help.empty());
    EXPECT_EQ(entry.Prop->isNum(), entry.Prop->PropType == ptInt || entry.Prop->PropType == ptCur);
  }
}

// The grid list uses short column names and has no StartCode, giving 49 names; the API list has
// all 50 settings in the same order.
TEST(RingSettingsTest, TheThreeNameLists) {
  TRingSettings s;
  const std::vector<std::string> grid = {
      "Name",      "Status",   "Creator",  "Desc",     "Auto",     "Game",      "Mixed",
      "MxHands",   "Password", "Private",  "PermVis",  "PermPlay", "ObsPerm",   "PChatPerm",
      "OChatPerm", "SusChat",  "Seats",    "StartMin", "PriCur",   "SmallChip", "MinBuyIn",
      "MaxBuyIn",  "DefBuyIn", "CapLimit", "RakePer",  "RakeCap",  "TurnClock", "TurnWarn",
      "TimeBank",  "TBSync",   "TBReset",  "DisBank",  "SB",       "BB",        "Straddle",
      "SBet",      "BBet",     "Ante",     "AnteAll",  "BringIn",  "DupIP",     "Rathole",
      "RunTwice",  "SitMin",   "SitRel",   "TableGr",  "OnColor",  "OffColor",  "Note"};
  const std::vector<std::string> api = {"Name",
                                        "Status",
                                        "Creator",
                                        "Description",
                                        "Auto",
                                        "Game",
                                        "MixedList",
                                        "MixedHands",
                                        "PW",
                                        "Private",
                                        "PermVisible",
                                        "PermPlay",
                                        "PermObserve",
                                        "PermPlayerChat",
                                        "PermObserverChat",
                                        "SuspendChatAllIn",
                                        "Seats",
                                        "StartMin",
                                        "StartCode",
                                        "PrimaryCurrency",
                                        "SmallestChip",
                                        "BuyInMin",
                                        "BuyInMax",
                                        "BuyInDef",
                                        "CapLimit",
                                        "RakePercent",
                                        "RakeCap",
                                        "TurnClock",
                                        "TurnWarning",
                                        "TimeBank",
                                        "BankSync",
                                        "BankReset",
                                        "DisconBank",
                                        "SmallBlind",
                                        "BigBlind",
                                        "AllowStraddle",
                                        "SmallBet",
                                        "BigBet",
                                        "Ante",
                                        "AnteAll",
                                        "BringIn",
                                        "DupeIPs",
                                        "RatholeMinutes",
                                        "RunItTwice",
                                        "SitoutMinutes",
                                        "SitoutRelaxed",
                                        "TableGraphic",
                                        "TableColorOn",
                                        "TableColorOff",
                                        "Note"};
  EXPECT_EQ(Names(s.GridList), grid);
  EXPECT_EQ(Names(s.APIList), api);

  // The stored names: every setting but Status, in record order.
  const std::vector<std::string> stored = Names(s.PropertyList);
  // The stored list drops Status, so every index is one lower than in the API list: Private is 9th
  // in the API list and 8th here.
  ASSERT_EQ(stored.size(), 49u);
  EXPECT_EQ(stored[0], "GameID");
  EXPECT_EQ(stored[8], "Private");
  EXPECT_EQ(stored[17], "StartCode");
  EXPECT_EQ(stored[44], "SitoutRelaxed");
  EXPECT_EQ(stored[45], "TableGraphic");
  EXPECT_EQ(stored[48], "Note");
  // Find ignores letter case. Each list finds properties only by its own spelling: PW and TimeBank
  // in the API list, DisBank in the grid.
  EXPECT_EQ(s.PropertyList.Find("private"), &s.PrivateGame);
  EXPECT_EQ(s.PropertyList.Find("Status"), nullptr);
  EXPECT_EQ(s.GridList.Find("StartCode"), nullptr);
  EXPECT_EQ(s.APIList.Find("PW"), &s.Password);
  EXPECT_EQ(s.APIList.Find("TimeBank"), &s.BankClock);
  EXPECT_EQ(s.GridList.Find("DisBank"), &s.DisconBank);
}

// Ten on/off settings share the Yes|No pick list; the smallest chip offers 19 fixed values, and
// Seats has no pick list at all.
TEST(RingSettingsTest, PickLists) {
  TRingSettings s;
  for (const TRingProp* flag :
       {&s.AutoStart, &s.PrivateGame, &s.SuspendChatAllIn, &s.PrimaryCurrency, &s.BankSync,
        &s.AllowStraddle, &s.AnteAll, &s.AllowDupeIPs, &s.RunItTwice, &s.SitoutRelaxed}) {
    EXPECT_EQ(flag->PickList, "Yes|No") << flag->AdminKey;
  }
  EXPECT_EQ(s.SmallestChip.PickList,
            "0.01|0.05|0.25|1|5|25|100|500|1000|5000|25000|100000|500000|1000000|5000000|"
            "25000000|100000000|500000000|1000000000");
  const std::vector<std::string> games = SplitText(s.GameType.PickList, "|");
  ASSERT_EQ(games.size(), 44u);
  EXPECT_EQ(games[0], "Limit Hold'em");
  EXPECT_EQ(games[43], "Mixed Choice");
  // The mixed list offers two game types fewer than the game type pick list, whose last entry is
  // Mixed Choice.
  const std::vector<std::string> mixable = SplitText(s.MixedList.PickList, "|");
  ASSERT_EQ(mixable.size(), 42u);
  EXPECT_EQ(mixable[41], "Limit Stud Hi-Lo");
  EXPECT_EQ(s.Seats.PickList, "");
}

// ResetDefaults writes the Default text back into every property, whatever its value was.
TEST(RingSettingsTest, ResetDefaultsRestoresEveryValue) {
  TRingSettings s;
  for (const auto& entry : s.APIList) entry.Prop->Value = "changed";
  s.ResetDefaults();
  for (const auto& entry : s.APIList) EXPECT_EQ(entry.Prop->Value, entry.Prop->Default);
}

// SaveTo never fails on bad text. An unreadable value falls back to a default, but not always the
// pick list's: an unreadable smallest chip becomes 1 rather than 0.01, and an unreadable big blind
// becomes 0 rather than 20.
TEST(RingSettingsTest, SaveToReadsTypedValuesWithTheirDefaults) {
  TRingSettings s;
  s.GameID.Value = "Blue Room";
  s.AutoStart.Value = "maybe";       // unreadable flag: its default, Yes
  s.SuspendChatAllIn.Value = "YES";  // any case
  s.PrimaryCurrency.Value = "no";
  // The mixed list is trimmed and matched without regard to letter case, re-spelt as in the pick
  // list, stripped of unknown names and joined with ", ".
  s.MixedList.Value = " limit razz ,Bogus, Limit Stud";
  s.Seats.Value = " 6 ";
  s.TurnClock.Value = "abc";          // not a number: the setting's default
  s.BankReset.Value = "99999999999";  // outside 32 bits: the default
  s.SmallestChip.Value = "nonsense";  // the table's default chip, 1
  s.BuyInMin.Value = "12.345";        // rounded to cents
  s.BigBlind.Value = "x";             // 0
  s.RakePercent.Value = "5,4,3";
  s.RakeCap.Value = "1,abc";  // unreadable entries take no rake
  TRingGameConfig game;
  s.SaveTo(game);
  EXPECT_EQ(game.GameID, "Blue Room");
  EXPECT_TRUE(game.AutoStart);
  EXPECT_TRUE(game.SuspendChatAllIn);
  EXPECT_FALSE(game.PrimaryCurrency);
  // Flags left at their defaults come through as well: bank sync and duplicate addresses default
  // to Yes, and run it twice to No.
  EXPECT_TRUE(game.BankSync);
  EXPECT_TRUE(game.AllowDupeIPs);
  EXPECT_FALSE(game.RunItTwice);
  EXPECT_EQ(game.MixedList, "Limit Razz, Limit Stud");
  EXPECT_EQ(game.Seats, 6);
  EXPECT_EQ(game.TurnClock, 30);
  EXPECT_EQ(game.BankReset, 0);
  EXPECT_EQ(game.SmallestChip, Amount::FromUnits(1));
  EXPECT_EQ(AmountToStr(game.BuyInMin), "12.34");
  EXPECT_EQ(game.BigBlind, Amount());
  // A rake list shorter than the kRakeEntries entries repeats its last value to fill the rest, so
  // "5,4,3" becomes 5, 4 and then seven 3s.
  const TRakeList percent = {Amount::FromUnits(5), Amount::FromUnits(4), Amount::FromUnits(3),
                             Amount::FromUnits(3), Amount::FromUnits(3), Amount::FromUnits(3),
                             Amount::FromUnits(3), Amount::FromUnits(3), Amount::FromUnits(3)};
  EXPECT_EQ(game.RakePercent, percent);
  // An unreadable entry takes no rake, and neither does any entry after it, so the leading 1 is
  // not repeated.
  EXPECT_EQ(game.RakeCap[0], Amount::FromUnits(1));
  for (int i = 1; i < kRakeEntries; ++i) EXPECT_EQ(game.RakeCap[i], Amount());
}

TEST(RingSettingsTest, LoadFromWritesTheTextForms) {
  TRingSettings s;
  s.GameID.Value = "Blue Room";
  s.Description.Value = "<b>Welcome</b> – café ♠";
  s.AnteAll.Value = "Yes";
  s.RakePercent.Value = "2.5,2.5";
  s.RakeCap.Value = "5,4,3";
  s.BuyInMin.Value = "400.5";
  s.SmallestChip.Value = "0.05";
  TRingGameConfig game;
  s.SaveTo(game);

  TRingSettings back;
  // RingStatusText(rsWaiting, 3, 1, 2) means 3 seated, 1 ready and a start minimum of 2, shown as
  // "Waiting: 1/2 +2", where +2 is seated minus ready.
  back.LoadFrom(game, RingStatusText(rsWaiting, 3, 1, 2));
  EXPECT_EQ(back.GameID.Value, "Blue Room");
  EXPECT_EQ(back.Description.Value, "<b>Welcome</b> – café ♠");
  EXPECT_EQ(back.AnteAll.Value, "Yes");
  EXPECT_EQ(back.AutoStart.Value, "Yes");
  // LoadFrom writes a rake list as short as possible: "2.5,2.5" repeats to fill every entry and
  // comes back as the single "2.50". Fractional amounts get two decimals, while whole ones like
  // "5,4,3" keep none.
  EXPECT_EQ(back.RakePercent.Value, "2.50");
  EXPECT_EQ(back.RakeCap.Value, "5,4,3");
  EXPECT_EQ(back.BuyInMin.Value, "400.50");
  EXPECT_EQ(back.SmallestChip.Value, "0.05");
  EXPECT_EQ(back.Seats.Value, "9");
  EXPECT_EQ(back.Status.Value, "Waiting: 1/2 +2");
  // Every other value comes back as it was written.
  for (const auto& entry : s.PropertyList) {
    const TRingProp* other = back.PropertyList.Find(entry.Name);
    if (entry.Prop == &s.RakePercent || entry.Prop == &s.BuyInMin) continue;
    EXPECT_EQ(other->Value, entry.Prop->Value) << entry.Name;
  }
}

// RecordText writes the stored list as one JSON object of string values in list order, escaping
// quotes and backslashes and leaving Status out.
TEST(RingSettingsTest, RecordIsAJSONObjectOfStringsInListOrder) {
  TRingSettings s;
  s.GameID.Value = "A \"quoted\" \\ name";
  s.Description.Value = "<p>Line 1\nLine 2</p> ♣";
  const std::string record = s.RecordText();
  EXPECT_EQ(record.rfind("{\"GameID\":\"A \\\"quoted\\\" \\\\ name\",\"Creator\":\"\",", 0), 0u)
      << record;
  EXPECT_NE(record.find(",\"Seats\":\"9\","), std::string::npos);
  EXPECT_EQ(record.find("Status"), std::string::npos);
  // The record ends with the Note property and the closing brace, which is exactly the 10
  // characters "Note":""}.
  EXPECT_EQ(record.substr(record.size() - 10), "\"Note\":\"\"}");

  const TPacket parsed = JSONObjectParse(record);
  // One field per stored property, so reading the record back through ApplyRecord restores the
  // values, including the escaped ones.
  ASSERT_EQ(static_cast<int>(parsed.Count()), s.PropertyList.Count());
  TRingSettings back;
  back.ApplyRecord(parsed);
  EXPECT_EQ(back.GameID.Value, s.GameID.Value);
  EXPECT_EQ(back.Description.Value, s.Description.Value);
}

// ApplyRecord matches names without regard to letter case, ignores unknown names and Status, and
// leaves properties the record does not name at their current values.
TEST(RingSettingsTest, ApplyRecordTakesOnlyKnownNames) {
  TRingSettings s;
  s.ApplyRecord(
      JSONObjectParse("{\"seats\":\"6\",\"Private\":\"Yes\",\"Bogus\":\"1\","
                      "\"Status\":\"Playing: 3\"}"));
  EXPECT_EQ(s.Seats.Value, "6");
  EXPECT_EQ(s.PrivateGame.Value, "Yes");
  EXPECT_EQ(s.Status.Value, "");
  EXPECT_EQ(s.TurnClock.Value, "30");
}

// Both closing states read the same. Paused and running show the seated count, and waiting shows
// ready over the start minimum, adding "+n" only when n seated players are not ready, as in 4
// seated and 1 ready giving "+3".
TEST(RingStatusTest, StatusTexts) {
  struct TCase {
    TRingStatus Status;
    int Seated, Ready, StartMin;
    const char* Text;
  };
  const TCase cases[] = {
      {rsClosed, 0, 0, 2, "Offline"},          {rsCloseNow, 4, 4, 2, "Closing..."},
      {rsCloseHand, 4, 4, 2, "Closing..."},    {rsPaused, 3, 2, 2, "Paused: 3"},
      {rsRunning, 5, 5, 2, "Playing: 5"},      {rsWaiting, 1, 1, 3, "Waiting: 1/3"},
      {rsWaiting, 4, 1, 3, "Waiting: 1/3 +3"}, {rsWaiting, 0, 0, 2, "Waiting: 0/2"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(RingStatusText(c.Status, c.Seated, c.Ready, c.StartMin), c.Text);
  }
}

}  // namespace
}  // namespace q7
