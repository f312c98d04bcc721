/*
 * Builds the tournament settings' property lists from the rows of TrnySettings.def and copies
 * values between those text properties and the typed TTournamentConfig. kRows drives the
 * constructor and ResetDefaults. Copies drives SaveTo and LoadFrom, where a variant for each field
 * chooses how its text is converted. RecordText and ApplyRecord go only through PropertyList, so a
 * row with no stored name never appears in a record.
 */
#include "tournaments/TrnySettings.h"

#include <variant>
#include <vector>

#include "core/AmountText.h"
#include "core/GameNames.h"
#include "core/TextHelpers.h"
#include "settings/PropValues.h"

namespace q7 {
namespace {

// One per Q7_TRNY entry: the settings member and its name in the stored list, the grid and the
// API.
struct TRow {
  TTrnyProp TTrnySettings::*Member;
  const char* Stored;  // "" for Status, which is not stored
  const char* Grid;
  const char* Api;
};

// The macro turns each line of the definitions file into a row, in file order; that order becomes
// the order of all three property lists. The other macro arguments are not used here.
constexpr TRow kRows[] = {
#define Q7_TRNY(member, stored, grid, api, key, label, type, def, pick, help) \
  {&TTrnySettings::member, stored, grid, api},
#include "tournaments/TrnySettings.def"
#undef Q7_TRNY
};

// How each stored setting goes into the tournament's typed field and back:
// texts as they are, integers as whole 32-bit numbers, amounts, flags with
// the default TextToBool uses for a text that is neither "yes" nor "no",
// and the mixed list normalised.
using C = TTournamentConfig;
using S = TTrnySettings;
using TText = std::string C::*;
using TInt = int32_t C::*;
using TMoney = Amount C::*;
struct TFlag {
  bool C::*Field;
  bool Default;
};
struct TMixed {
  std::string C::*Field;
};
// Status has no entry of its own here, so SaveTo never writes it and LoadFrom sets it from the
// caller's text instead.
struct TCopy {
  TTrnyProp S::*Prop;
  std::variant<TText, TInt, TMoney, TFlag, TMixed> Field;
};

// Merges the lambdas into one visitor so that std::visit calls the one that matches the variant's
// current alternative.
template <class... TFunctions>
struct TOverloaded : TFunctions... {
  using TFunctions::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <class... TFunctions>
TOverloaded(TFunctions...) -> TOverloaded<TFunctions...>;

// Built once on the first call. A setting left out of this list is neither saved into the config
// nor loaded back from it.
const std::vector<TCopy>& Copies() {
  static const std::vector<TCopy> copies = {
      {&S::GameID, &C::GameID},
      {&S::Creator, &C::Creator},
      {&S::Description, &C::Description},
      {&S::AutoStart, TFlag{&C::AutoStart, true}},
      {&S::GameType, &C::GameType},
      {&S::MixedList, TMixed{&C::MixedList}},
      {&S::Shootout, TFlag{&C::Shootout, false}},
      {&S::Password, &C::Password},
      {&S::Private, TFlag{&C::Private, false}},
      {&S::PermVisible, &C::PermVisible},
      {&S::PermRegister, &C::PermRegister},
      {&S::PermUnregister, &C::PermUnregister},
      {&S::PermObserve, &C::PermObserve},
      {&S::PermPlayerChat, &C::PermPlayerChat},
      {&S::PermObserverChat, &C::PermObserverChat},
      {&S::SuspendChatAllIn, TFlag{&C::SuspendChatAllIn, false}},
      {&S::Seats, &C::Seats},
      {&S::MaxEntrants, &C::MaxEntrants},
      {&S::StartFull, TFlag{&C::StartFull, true}},
      {&S::StartOnDemand, TFlag{&C::StartOnDemand, true}},
      {&S::StartMin, &C::StartMin},
      {&S::StartCode, &C::StartCode},
      {&S::StartTime, &C::StartTime},
      {&S::StartTimeHold, &C::StartTimeHold},
      {&S::RegMinutes, &C::RegMinutes},
      {&S::LateRegMinutes, &C::LateRegMinutes},
      {&S::LatePenalty, &C::LatePenalty},
      {&S::MinPlayers, &C::MinPlayers},
      {&S::RecurMinutes, &C::RecurMinutes},
      {&S::ResetSeconds, &C::ResetSeconds},
      {&S::MaxRuns, &C::MaxRuns},
      {&S::NoShowMinutes, &C::NoShowMinutes},
      {&S::PrimaryCurrency, TFlag{&C::PrimaryCurrency, true}},
      {&S::BuyIn, &C::BuyIn},
      {&S::Bounty, &C::Bounty},
      {&S::PKOBounty, TFlag{&C::PKOBounty, false}},
      {&S::EntryFee, &C::EntryFee},
      {&S::Ticket, &C::Ticket},
      {&S::TicketRequired, TFlag{&C::TicketRequired, false}},
      {&S::TicketFunded, TFlag{&C::TicketFunded, false}},
      {&S::PrizeBonus, &C::PrizeBonus},
      {&S::MultiplyBonus, &C::MultiplyBonus},
      {&S::StartingChips, &C::StartingChips},
      {&S::BonusTicket, &C::BonusTicket},
      {&S::AddOnChips, &C::AddOnChips},
      {&S::TurnClock, &C::TurnClock},
      {&S::TurnWarning, &C::TurnWarning},
      {&S::BankClock, &C::BankClock},
      {&S::BankSync, TFlag{&C::BankSync, true}},
      {&S::BankReset, &C::BankReset},
      {&S::DisBank, &C::DisBank},
      {&S::LevelDuration, &C::LevelDuration},
      {&S::RebuyLevels, &C::RebuyLevels},
      {&S::Threshold, &C::Threshold},
      {&S::MaxRebuys, &C::MaxRebuys},
      {&S::RebuyCost, &C::RebuyCost},
      {&S::RebuyFee, &C::RebuyFee},
      {&S::MaxReentries, &C::MaxReentries},
      {&S::CanResign, TFlag{&C::CanResign, false}},
      {&S::BreakTime, &C::BreakTime},
      {&S::BreakInterval, &C::BreakInterval},
      {&S::BreakSync, TFlag{&C::BreakSync, false}},
      {&S::AutoChop, &C::AutoChop},
      {&S::PlayerChopMax, &C::PlayerChopMax},
      {&S::BringInPercent, &C::BringInPercent},
      {&S::Blinds, &C::Blinds},
      {&S::Payout, &C::Payout},
      {&S::PayoutFractions, TFlag{&C::PayoutFractions, true}},
      {&S::PayoutTickets, &C::PayoutTickets},
      {&S::UnregLogout, TFlag{&C::UnregLogout, false}},
      {&S::TableGraphic, &C::TableGraphic},
      {&S::TableGraphicFinal, &C::TableGraphicFinal},
      {&S::TableColorOn, &C::TableColorOn},
      {&S::TableColorOff, &C::TableColorOff},
      {&S::Note, &C::Note},
  };
  return copies;
}

}  // namespace

TTrnySettings::TTrnySettings() {
  // The grid and the API show the name and the status first, as the rows do.
  for (const TRow& row : kRows) {
    // A row whose stored name is empty stays out of PropertyList but is still added to the grid
    // and API lists.
    if (*row.Stored) PropertyList.Add(row.Stored, &(this->*row.Member));
    GridList.Add(row.Grid, &(this->*row.Member));
    APIList.Add(row.Api, &(this->*row.Member));
  }
}

// Every row is reset, Status included, because the loop runs over kRows rather than Copies.
void TTrnySettings::ResetDefaults() {
  for (const TRow& row : kRows) {
    TTrnyProp& prop = this->*row.Member;
    prop.Value = prop.Default;
  }
}

void TTrnySettings::SaveTo(TTournamentConfig& game) const {
  for (const TCopy& copy : Copies()) {
    const TTrnyProp& prop = this->*copy.Prop;
    // Text fields are copied as they are. Integers go through PropInt32, amounts fall back to a
    // default Amount, flags use the default of each entry, and the mixed list is normalised before
    // it is stored.
    std::visit(TOverloaded{
                   [&](TText field) { game.*field = prop.Value; },
                   [&](TInt field) { game.*field = PropInt32(prop); },
                   [&](TMoney field) { game.*field = PropAmount(prop, Amount()); },
                   [&](TFlag flag) { game.*flag.Field = PropFlag(prop, flag.Default); },
                   [&](TMixed mixed) { game.*mixed.Field = NormalizeMixedList(prop.Value); },
               },
               copy.Field);
  }
}

// Status comes only from statusText. Each copied field is then written back as text: integers in
// decimal, amounts through AmountToStr and flags through YesNo.
void TTrnySettings::LoadFrom(const TTournamentConfig& game, std::string_view statusText) {
  Status.Value = std::string(statusText);
  for (const TCopy& copy : Copies()) {
    std::string& value = (this->*copy.Prop).Value;
    std::visit(TOverloaded{
                   [&](TText field) { value = game.*field; },
                   [&](TInt field) { value = std::to_string(game.*field); },
                   [&](TMoney field) { value = AmountToStr(game.*field); },
                   [&](TFlag flag) { value = YesNo(game.*flag.Field); },
                   [&](TMixed mixed) { value = game.*mixed.Field; },
               },
               copy.Field);
  }
}

// Only PropertyList goes into the record, so grid-only or API-only values are not in it.
std::string TTrnySettings::RecordText() const {
  return PropListRecordText(PropertyList);
}

// Applies the record only to the stored properties; the typed config changes only on a later
// SaveTo.
void TTrnySettings::ApplyRecord(const TPacket& record) {
  ApplyPropListRecord(PropertyList, record);
}

}  // namespace q7
