#include "ring/RingSettings.h"

#include <cstdint>
#include <limits>

#include "core/AmountText.h"
#include "core/GameNames.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "ring/RakeList.h"

namespace q7 {
namespace {

struct TRow {
  TRingProp TRingSettings::*Member;
  const char* Stored;  // "" for Status, which is not stored
  const char* Grid;    // "" when the admin grid has no column
  const char* Api;
};

constexpr TRow kRows[] = {
#define Q7_RING(member, stored, grid, api, key, label, type, def, pick, help) \
  {&TRingSettings::member, stored, grid, api},
#include "ring/RingSettings.def"
#undef Q7_RING
};

bool Flag(const TRingProp& prop, bool defaultValue) {
  return TextToBool(prop.Value, defaultValue);
}

// A whole number in the 32-bit range; otherwise the setting's default, so
// that an unreadable stored value cannot stop a table from loading.
int32_t Int(const TRingProp& prop) {
  for (const std::string* text : {&prop.Value, &prop.Default}) {
    std::optional<int64_t> value = ParseInteger(*text);
    if (value && *value >= std::numeric_limits<int32_t>::min() &&
        *value <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(*value);
    }
  }
  return 0;
}

Amount Money(const TRingProp& prop, Amount defaultValue = Amount()) {
  return StrToAmount(prop.Value, defaultValue);
}

// An unreadable entry reads as -1 for validation; a table never takes a
// negative rake, so it gets none.
TRakeList Rake(const TRingProp& prop) {
  TRakeList rake = TextToRakeList(prop.Value);
  for (Amount& entry : rake) {
    if (entry.IsNegative()) entry = Amount();
  }
  return rake;
}

}  // namespace

TRingSettings::TRingSettings() {
  for (const TRow& row : kRows) {
    if (*row.Stored) PropertyList.Add(row.Stored, &(this->*row.Member));
  }
  // The grid and the API show the name and the status first, then the rest
  // in record order.
  auto addColumn = [this](const TRow& row) {
    if (*row.Grid) GridList.Add(row.Grid, &(this->*row.Member));
    APIList.Add(row.Api, &(this->*row.Member));
  };
  addColumn(kRows[0]);
  for (const TRow& row : kRows) {
    if (row.Member == &TRingSettings::Status) addColumn(row);
  }
  for (const TRow& row : kRows) {
    if (row.Member != &TRingSettings::GameID && row.Member != &TRingSettings::Status) {
      addColumn(row);
    }
  }
}

void TRingSettings::ResetDefaults() {
  for (const TRow& row : kRows) {
    TRingProp& prop = this->*row.Member;
    prop.Value = prop.Default;
  }
}

void TRingSettings::SaveTo(TRingGameConfig& game) const {
  game.GameID = GameID.Value;
  game.Creator = Creator.Value;
  game.Description = Description.Value;
  game.AutoStart = Flag(AutoStart, true);
  game.GameType = GameType.Value;
  game.MixedList = NormalizeMixedList(MixedList.Value);
  game.MixedHands = Int(MixedHands);
  game.Password = Password.Value;
  game.PrivateGame = Flag(PrivateGame, false);
  game.PermVisible = PermVisible.Value;
  game.PermPlay = PermPlay.Value;
  game.PermObserve = PermObserve.Value;
  game.PermPlayerChat = PermPlayerChat.Value;
  game.PermObserverChat = PermObserverChat.Value;
  game.SuspendChatAllIn = Flag(SuspendChatAllIn, false);
  game.Seats = Int(Seats);
  game.StartMin = Int(StartMin);
  game.StartCode = Int(StartCode);
  game.PrimaryCurrency = Flag(PrimaryCurrency, true);
  game.SmallestChip = Money(SmallestChip, Amount::FromUnits(1));
  game.BuyInMin = Money(BuyInMin);
  game.BuyInMax = Money(BuyInMax);
  game.BuyInDef = Money(BuyInDef);
  game.CapLimit = Money(CapLimit);
  game.RakePercent = Rake(RakePercent);
  game.RakeCap = Rake(RakeCap);
  game.TurnClock = Int(TurnClock);
  game.TurnWarning = Int(TurnWarning);
  game.BankClock = Int(BankClock);
  game.BankSync = Flag(BankSync, true);
  game.BankReset = Int(BankReset);
  game.DisconBank = Int(DisconBank);
  game.SmallBlind = Money(SmallBlind);
  game.BigBlind = Money(BigBlind);
  game.AllowStraddle = Flag(AllowStraddle, false);
  game.SmallBet = Money(SmallBet);
  game.BigBet = Money(BigBet);
  game.Ante = Money(Ante);
  game.AnteAll = Flag(AnteAll, false);
  game.BringIn = Money(BringIn);
  game.AllowDupeIPs = Flag(AllowDupeIPs, true);
  game.RatholeMinutes = Int(RatholeMinutes);
  game.RunItTwice = Flag(RunItTwice, false);
  game.SitoutMinutes = Int(SitoutMinutes);
  game.SitoutRelaxed = Flag(SitoutRelaxed, false);
  game.TableGraphic = TableGraphic.Value;
  game.TableColorOn = TableColorOn.Value;
  game.TableColorOff = TableColorOff.Value;
  game.Note = Note.Value;
}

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
  Status.Value = std::string(statusText);
  TableGraphic.Value = game.TableGraphic;
  TableColorOn.Value = game.TableColorOn;
  TableColorOff.Value = game.TableColorOff;
  Note.Value = game.Note;
}

std::string TRingSettings::RecordText() const {
  std::string json = "{";
  for (const TRingPropList::TEntry& entry : PropertyList) {
    if (json.size() > 1) json += ",";
    JSONQuoteTo(json, entry.Name);
    json += ":";
    JSONQuoteTo(json, entry.Prop->Value);
  }
  return json + "}";
}

void TRingSettings::ApplyRecord(const TPacket& record) {
  for (const TRingPropList::TEntry& entry : PropertyList) {
    int line = record.Find(entry.Name);
    if (line >= 0) entry.Prop->Value = std::string(record.ValueAt(line));
  }
}

}  // namespace q7
