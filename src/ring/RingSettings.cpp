/*
 * Builds a ring settings object's three name lists from one table of rows, and converts its text
 * properties to and from a table's typed config. Each Q7_RING entry of RingSettings.def yields one
 * row: a pointer to member plus the setting's stored, grid and API names. The constructor walks
 * the rows and fills PropertyList, GridList and APIList with pointers into this object's own
 * properties. SaveTo parses each text value, falling back where the text does not read, and
 * LoadFrom formats the values back. RecordText and ApplyRecord work only through PropertyList, so
 * Status, which has no stored name, never reaches the record.
 */
#include "ring/RingSettings.h"

#include "core/AmountText.h"
#include "core/GameNames.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "ring/RakeList.h"
#include "settings/PropValues.h"

namespace q7 {
namespace {

// One row per setting, in .def order. Member is a pointer to member, so one static row reaches the
// same property in any TRingSettings instance.
struct TRow {
  TRingProp TRingSettings::*Member;
  const char* Stored;  // "" for Status, which is not stored
  const char* Grid;    // "" when the admin grid has no column
  const char* Api;
};

// The constructor takes kRows[0] as the name column and skips GameID in its last pass. The first
// .def entry must therefore be GameID, or a column appears twice or goes missing.
constexpr TRow kRows[] = {
#define Q7_RING(member, stored, grid, api, key, label, type, def, pick, help) \
  {&TRingSettings::member, stored, grid, api},
#include "ring/RingSettings.def"
#undef Q7_RING
};

// An unreadable entry reads as -1 for validation; a table never takes a
// negative rake, so it gets none.
TRakeList Rake(const TRingProp& prop) {
  // TextToRakeList fills the entries that the validator then checks one by one.
  TRakeList rake = TextToRakeList(prop.Value);
  for (Amount& entry : rake) {
    if (entry.IsNegative()) entry = Amount();
  }
  return rake;
}

}  // namespace

// The lists hold pointers into this object, so each instance builds its own lists.
TRingSettings::TRingSettings() {
  for (const TRow& row : kRows) {
    // A row whose stored name has no first character (Status) stays out of PropertyList, and so
    // out of the stored record.
    if (*row.Stored) PropertyList.Add(row.Stored, &(this->*row.Member));
  }
  // The grid and the API show the name and the status first, then the rest
  // in record order.
  auto addColumn = [this](const TRow& row) {
    // Rows without a grid name get no grid column, but every row, Status included, gets an API
    // field.
    if (*row.Grid) GridList.Add(row.Grid, &(this->*row.Member));
    APIList.Add(row.Api, &(this->*row.Member));
  };
  addColumn(kRows[0]);
  for (const TRow& row : kRows) {
    // This pass finds the Status row wherever it sits in the .def, so the status is always the
    // second column.
    if (row.Member == &TRingSettings::Status) addColumn(row);
  }
  for (const TRow& row : kRows) {
    // The remaining rows follow in record order. For example, rows GameID, Creator, ..., Status,
    // ... give Name, Status, Creator, ...
    if (row.Member != &TRingSettings::GameID && row.Member != &TRingSettings::Status) {
      addColumn(row);
    }
  }
}

// Status is reset too. The lists keep pointing at the same properties, so nothing is rebuilt.
void TRingSettings::ResetDefaults() {
  for (const TRow& row : kRows) {
    TRingProp& prop = this->*row.Member;
    prop.Value = prop.Default;
  }
}

// The second argument of PropFlag and PropAmount is the value used when the text does not read, as
// the header describes. Status has no config field and is not written.
void TRingSettings::SaveTo(TRingGameConfig& game) const {
  game.GameID = GameID.Value;
  game.Creator = Creator.Value;
  game.Description = Description.Value;
  game.AutoStart = PropFlag(AutoStart, true);
  game.GameType = GameType.Value;
  // The config holds the normalised list, and LoadFrom copies it back unchanged.
  game.MixedList = NormalizeMixedList(MixedList.Value);
  game.MixedHands = PropInt32(MixedHands);
  game.Password = Password.Value;
  game.PrivateGame = PropFlag(PrivateGame, false);
  game.PermVisible = PermVisible.Value;
  game.PermPlay = PermPlay.Value;
  game.PermObserve = PermObserve.Value;
  game.PermPlayerChat = PermPlayerChat.Value;
  game.PermObserverChat = PermObserverChat.Value;
  game.SuspendChatAllIn = PropFlag(SuspendChatAllIn, false);
  game.Seats = PropInt32(Seats);
  game.StartMin = PropInt32(StartMin);
  game.StartCode = PropInt32(StartCode);
  game.PrimaryCurrency = PropFlag(PrimaryCurrency, true);
  game.SmallestChip = PropAmount(SmallestChip, Amount::FromUnits(1));
  game.BuyInMin = PropAmount(BuyInMin, Amount());
  game.BuyInMax = PropAmount(BuyInMax, Amount());
  game.BuyInDef = PropAmount(BuyInDef, Amount());
  game.CapLimit = PropAmount(CapLimit, Amount());
  // Through Rake, an entry that does not read arrives as 0, never as the -1 it reads as during
  // validation.
  game.RakePercent = Rake(RakePercent);
  game.RakeCap = Rake(RakeCap);
  game.TurnClock = PropInt32(TurnClock);
  game.TurnWarning = PropInt32(TurnWarning);
  game.BankClock = PropInt32(BankClock);
  game.BankSync = PropFlag(BankSync, true);
  game.BankReset = PropInt32(BankReset);
  game.DisconBank = PropInt32(DisconBank);
  game.SmallBlind = PropAmount(SmallBlind, Amount());
  game.BigBlind = PropAmount(BigBlind, Amount());
  game.AllowStraddle = PropFlag(AllowStraddle, false);
  game.SmallBet = PropAmount(SmallBet, Amount());
  game.BigBet = PropAmount(BigBet, Amount());
  game.Ante = PropAmount(Ante, Amount());
  game.AnteAll = PropFlag(AnteAll, false);
  game.BringIn = PropAmount(BringIn, Amount());
  game.AllowDupeIPs = PropFlag(AllowDupeIPs, true);
  game.RatholeMinutes = PropInt32(RatholeMinutes);
  game.RunItTwice = PropFlag(RunItTwice, false);
  game.SitoutMinutes = PropInt32(SitoutMinutes);
  game.SitoutRelaxed = PropFlag(SitoutRelaxed, false);
  game.TableGraphic = TableGraphic.Value;
  game.TableColorOn = TableColorOn.Value;
  game.TableColorOff = TableColorOff.Value;
  game.Note = Note.Value;
}

// Integers are formatted as plain decimal by the lambda. Each field, including Status, is
// overwritten, so nothing from earlier values survives.
void TRingSettings::LoadFrom(const TRingGameConfig& game, std::string_view statusText) {
  auto number = [](int32_t value) { return std::to_string(value); };
  GameID.Value = game.GameID;
  Creator.Value = game.Creator;
  Description.Value = game.Description;
  AutoStart.Value = YesNo(game.AutoStart);
  GameType.Value = game.GameType;
  MixedList.Value = game.MixedList;
  MixedHands.Value = number(game.MixedHands);
  Password.Value = game.Password;
  PrivateGame.Value = YesNo(game.PrivateGame);
  PermVisible.Value = game.PermVisible;
  PermPlay.Value = game.PermPlay;
  PermObserve.Value = game.PermObserve;
  PermPlayerChat.Value = game.PermPlayerChat;
  PermObserverChat.Value = game.PermObserverChat;
  SuspendChatAllIn.Value = YesNo(game.SuspendChatAllIn);
  Seats.Value = number(game.Seats);
  StartMin.Value = number(game.StartMin);
  StartCode.Value = number(game.StartCode);
  PrimaryCurrency.Value = YesNo(game.PrimaryCurrency);
  SmallestChip.Value = AmountToStr(game.SmallestChip);
  BuyInMin.Value = AmountToStr(game.BuyInMin);
  BuyInMax.Value = AmountToStr(game.BuyInMax);
  BuyInDef.Value = AmountToStr(game.BuyInDef);
  CapLimit.Value = AmountToStr(game.CapLimit);
  RakePercent.Value = RakeListToText(game.RakePercent);
  RakeCap.Value = RakeListToText(game.RakeCap);
  TurnClock.Value = number(game.TurnClock);
  TurnWarning.Value = number(game.TurnWarning);
  BankClock.Value = number(game.BankClock);
  BankSync.Value = YesNo(game.BankSync);
  BankReset.Value = number(game.BankReset);
  DisconBank.Value = number(game.DisconBank);
  SmallBlind.Value = AmountToStr(game.SmallBlind);
  BigBlind.Value = AmountToStr(game.BigBlind);
  AllowStraddle.Value = YesNo(game.AllowStraddle);
  SmallBet.Value = AmountToStr(game.SmallBet);
  BigBet.Value = AmountToStr(game.BigBet);
  Ante.Value = AmountToStr(game.Ante);
  AnteAll.Value = YesNo(game.AnteAll);
  BringIn.Value = AmountToStr(game.BringIn);
  AllowDupeIPs.Value = YesNo(game.AllowDupeIPs);
  RatholeMinutes.Value = number(game.RatholeMinutes);
  RunItTwice.Value = YesNo(game.RunItTwice);
  SitoutMinutes.Value = number(game.SitoutMinutes);
  SitoutRelaxed.Value = YesNo(game.SitoutRelaxed);
  // Status is the only property not taken from `game`. Its value is whatever text the caller
  // passes in.
  Status.Value = std::string(statusText);
  TableGraphic.Value = game.TableGraphic;
  TableColorOn.Value = game.TableColorOn;
  TableColorOff.Value = game.TableColorOff;
  Note.Value = game.Note;
}

std::string TRingSettings::RecordText() const {
  // Keys come from PropertyList, so the record holds stored names in list order and no Status.
  return PropListRecordText(PropertyList);
}

void TRingSettings::ApplyRecord(const TPacket& record) {
  // Only PropertyList names are matched, so a record can never set Status.
  ApplyPropListRecord(PropertyList, record);
}

}  // namespace q7
