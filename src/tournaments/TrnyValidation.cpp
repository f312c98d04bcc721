// TTrnySettings::Validate: the rules are tested in a fixed order and the
// first that fails gives the message.
#include <cstdint>
#include <filesystem>

#include "core/Amount.h"
#include "core/DateTime.h"
#include "core/GameNames.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "settings/PickList.h"
#include "settings/PropValues.h"
#include "tournaments/TrnyBlinds.h"
#include "tournaments/TrnySettings.h"

namespace q7 {
namespace {

// The upper bound for every money setting checked by Range; a value equal to it passes and one
// unit more fails.
constexpr Amount kBillion = Amount::FromUnits(1000000000);
// The start time that means no time is scheduled; the registration and automatic-start rules
// compare the raw text with it, so the spacing must match exactly.
constexpr std::string_view kNoStartTime = "0000-00-00 00:00";

// Start when full, start on demand, can resign and auto chop are on for any
// text but "No".
bool NotNo(const TTrnyProp& prop) {
  // The comparison is exact and case-sensitive, so an empty value or "no" counts as on.
  return prop.Value != "No";
}

bool Blank(const TTrnyProp& prop) {
  // Whitespace-only values count as blank, so a ticket made of spaces is treated as no ticket.
  return Trim(prop.Value).empty();
}

// A strict check: a graphic that is named must be a file on the server.
bool FileMissing(const TTrnyProp& prop) {
  const std::string_view path = Trim(prop.Value);
  std::error_code ec;
  // The error_code overload does not throw; when the file cannot be checked it returns false, so
  // the graphic counts as missing. A blank value names no file and passes.
  return !path.empty() && !std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// The games a tournament plays: the game itself and, for a Mixed one, every
// game of its normalised list.
std::vector<std::string> GamesPlayed(const std::string& gameType, const std::string& mixedList) {
  // The game type always comes first, so FGames[0] is never a mixed member; a Mixed type with the
  // normalised list "A, B" gives {"Mixed", "A", "B"}.
  std::vector<std::string> games = {gameType};
  if (gameType != "Mixed") return games;
  const std::string list = NormalizeMixedList(mixedList);
  if (list.empty()) return games;
  // The list is split on ", ", the separator of the normalised form produced just above.
  for (std::string& game : SplitText(list, ", ")) games.push_back(std::move(game));
  return games;
}

// Holds the settings by reference and reads several numbers once, so every rule group sees the
// same seats, entrants, late registration, rebuy and shootout values; it lives only for one
// Validate call.
class TTrnyValidator {
 public:
  // FLateReg is shared by Starting, Rebuys and Chips, FSeats by Seating and Chop, and FMaxRebuys
  // by Rebuys and Money.
  TTrnyValidator(const TTrnySettings& s, bool strict)
      : S(s),
        FStrict(strict),
        FGames(GamesPlayed(s.GameType.Value, s.MixedList.Value)),
        FSeats(PropInt(s.Seats)),
        FMaxEntrants(PropInt(s.MaxEntrants)),
        FLateReg(PropInt(s.LateRegMinutes)),
        FRebuyLevels(PropInt(s.RebuyLevels)),
        FMaxRebuys(PropInt(s.MaxRebuys, -2)),
        FShootout(PropFlag(s.Shootout)) {}

  // The groups run in this fixed order and each Q7_TRY returns the first message met, so settings
  // that break several rules report only the earliest; moving a group changes which message the
  // admin sees.
  TErrorText Run() const {
    Q7_TRY(Antes());
    Q7_TRY(Names());
    Q7_TRY(Access());
    Q7_TRY(Tickets());
    Q7_TRY(Games());
    Q7_TRY(Seating());
    Q7_TRY(Starting());
    Q7_TRY(Runs());
    Q7_TRY(Rebuys());
    Q7_TRY(Money());
    Q7_TRY(Chips());
    Q7_TRY(Clocks());
    Q7_TRY(Chop());
    Q7_TRY(Graphics());
    return Breaks();
  }

 private:
  // Tests the game type and every mixed member, so a mix holding one Stud game makes the Stud
  // rules apply to the whole tournament.
  bool Plays(bool (*test)(std::string_view)) const {
    for (const std::string& game : FGames) {
      if (test(game)) return true;
    }
    return false;
  }

  // The game setting alone: 6+Hold'em, Stud and Razz post an ante at every
  // level.
  TErrorText Antes() const {
    // Only the game type is tested here, not the members of a mix.
    const std::string& game = S.GameType.Value;
    const bool needsAnte = IsSixPlusHoldem(game) || IsStudGame(game);
    if (needsAnte && !EveryLevelHasAnte(S.Blinds.Value)) {
      return "Blinds schedule must have non-zero antes in 6+Holdem, Stud, Razz games";
    }
    return {};
  }

  TErrorText Names() const { return GameNameError(S.GameID.Value, "tournament"); }

  // A password excludes register and unregister permissions, and an observe permission needs a
  // register permission; the token checks then run on each permission in turn.
  TErrorText Access() const {
    const bool password = !S.Password.Value.empty();
    if (!password && PropFlag(S.Private)) {
      return "Private setting must be \"No\" if password is blank";
    }
    if (password && (!S.PermRegister.Value.empty() || !S.PermUnregister.Value.empty())) {
      return "Register/unregister permissions must be blank if password is set";
    }
    if (!S.PermObserve.Value.empty() && S.PermRegister.Value.empty()) {
      return "Observe permission must be blank if register permission is blank";
    }
    if (!IsPermissionToken(S.PermVisible.Value, true)) return "Invalid visible permission";
    if (!IsPermissionToken(S.PermRegister.Value, true)) return "Invalid register permission";
    if (!IsPermissionToken(S.PermUnregister.Value, true)) return "Invalid unregister permission";
    if (!IsPermissionToken(S.PermObserve.Value, true)) return "Invalid observe permission";
    if (!IsPermissionToken(S.PermPlayerChat.Value, true) ||
        !IsPermissionToken(S.PermObserverChat.Value, true)) {
      return "Invalid chat permission";
    }
    return {};
  }

  TErrorText Tickets() const {
    if (!IsPermissionToken(S.Ticket.Value, false)) {
      return "Invalid ticket token (non-alphanumeric or exceeds 15 char limit)";
    }
    if (!IsPermissionToken(S.BonusTicket.Value, false)) {
      return "Invalid bonus ticket token (non-alphanumeric or exceeds 15 char limit)";
    }
    // A blank bonus ticket passes here; any non-empty one is refused when Shootout is on.
    if (FShootout && !S.BonusTicket.Value.empty()) {
      return "Bonus ticket not allowed in shootout tournament";
    }
    // Ticket Required and Ticket Funded both need a ticket name that is not just whitespace.
    if (Blank(S.Ticket) && PropFlag(S.TicketRequired)) {
      return "Ticket Required must be No when Ticket is blank";
    }
    if (Blank(S.Ticket) && PropFlag(S.TicketFunded)) {
      return "Ticket Funded must be No when Ticket is blank";
    }
    if (Utf8Length(S.Description.Value) > 500) return "Description cannot exceed 500 characters";
    if (Utf8Length(S.Note.Value) > 500) return "Note cannot exceed 500 characters";
    return {};
  }

  TErrorText Games() const {
    const bool mixed = S.GameType.Value == "Mixed";
    // FGames holds the game type first, so its size minus one counts the mix; for any non-Mixed
    // type it is 0 and the loop below is skipped.
    const int mixedGames = static_cast<int>(FGames.size()) - 1;
    // A Mixed type with an empty or one-game list fails here.
    if (mixed && mixedGames < 2) {
      return "Mixed property must contain at least 2 games when Game type is set to Mixed";
    }
    if (!mixed && !NormalizeMixedList(S.MixedList.Value).empty()) {
      return "Mixed property must be blank when Game type is not set to Mixed";
    }
    // Tournament tables have no cap: a Cap Limit game may not join the mix.
    for (int i = 1; i <= mixedGames; ++i) {
      // Each member must be on the mixed pick list; the loop starts at index 1 so the type itself
      // is left to the Game Type check below.
      if (!IsPickItem(S.MixedList.PickList, FGames[i])) {
        return "Mixed property can only contain tournament games";
      }
    }
    if (!IsPickItem(S.GameType.PickList, S.GameType.Value)) return "Invalid Game Type specified";
    return {};
  }

  TErrorText Seating() const {
    // Checked first so that the modulo below never divides by zero or by a negative seat count.
    if (Outside(FSeats, 2, 10)) return "Seat count must be from 2 to 10";
    // An empty field is no tournament: "a multiple" means a positive one.
    if (FMaxEntrants <= 0 || FMaxEntrants % FSeats != 0) {
      return "Max entrants must be a multiple of the seats per table setting";
    }
    // A shootout needs at least two full tables, for example 18 entrants at 9 seats.
    if (FShootout && FMaxEntrants < 2 * FSeats) {
      return "Max entrants cannot be less than twice the seats per table setting for shootout "
             "format";
    }
    // At 9 seats the ceiling is 900 entrants.
    if (FMaxEntrants > 100 * FSeats) {
      return "Max entrants cannot exceed 100 times seats per table setting";
    }
    if (FSeats > 8 && Plays(IsStudGame))
      return "Seat count cannot exceed 8 for Stud and Razz games";
    if (FSeats > 9 && Plays(IsOmaha5)) return "Seat count cannot exceed 9 for Omaha-5 games";
    if (FSeats > 7 && Plays(IsOmaha6)) return "Seat count cannot exceed 7 for Omaha-6 games";
    if (FSeats > 9 && Plays(IsCourchevel)) return "Seat count cannot exceed 9 for Courchevel games";
    // The Start Now count may run from 0 up to the seat count itself.
    if (Outside(PropInt(S.StartMin), 0, FSeats))
      return "The Start Now count cannot exceed the Seat count";
    if (Outside(PropInt(S.StartCode), 0, 999999))
      return "Start code must be a number from 0 to 999999";
    return {};
  }

  TErrorText Starting() const {
    const std::string& startTime = S.StartTime.Value;
    // -1 is an accepted registration period, and 0 is the only one allowed without a start time.
    const int64_t regMinutes = PropInt(S.RegMinutes);
    const bool full = NotNo(S.StartFull);
    const bool onDemand = NotNo(S.StartOnDemand);
    const int64_t minPlayers = PropInt(S.MinPlayers);
    if (!IsDateTimeText(startTime)) return "Start time must in the form: YYYY-MM-DD HH:MM";
    if (Outside(PropInt(S.StartTimeHold), 0, 30))
      return "Start time hold must be a number from 0 to 30";
    if (Outside(regMinutes, -1, 999999))
      return "Registration period must be from -1 to 999999 minutes";
    if (regMinutes != 0 && startTime == kNoStartTime) {
      return "Registration period must be 0 when Start time is 0000-00-00 00:00";
    }
    if (Outside(FLateReg, 0, 999999)) return "Late registration must be from 0 to 999999 minutes";
    if (FLateReg > 0 && FShootout) return "Late registration must be 0 for shootout tournaments";
    // Start on demand needs at least one minute of late registration.
    if (FLateReg == 0 && onDemand) {
      return "Late registration must be enabled for on-demand tournaments";
    }
    // With on demand, Min Players 9 and Max entrants 9 fail here; the range of Min Players is
    // checked only at the end of this group.
    if (onDemand && minPlayers >= FMaxEntrants) {
      return "Maximum entrants must be greater than Minimum players when Start on demand is "
             "enabled";
    }
    if (full && onDemand) {
      return "Start when full and Start on demand settings cannot be enabled at the same time";
    }
    // Both automatic start modes need the no-start-time value, so neither can be combined with a
    // scheduled time.
    if ((full || onDemand) && startTime != kNoStartTime) {
      return "Start time must be 0000-00-00 00:00 when Start when full or Start on demand are "
             "enabled";
    }
    if (Outside(minPlayers, 2, 1000)) return "Min Players must be a number from 2 to 1000";
    return {};
  }

  TErrorText Runs() const {
    if (Outside(PropInt(S.RecurMinutes), 0, 999999)) {
      return "Recur minutes must be a number from 0 to 999999";
    }
    if (Outside(PropInt(S.ResetSeconds), 10, 999999)) {
      return "Reset seconds must be a number from 10 to 999999";
    }
    if (Outside(PropInt(S.MaxRuns), 0, 999999))
      return "Maximum runs must be a number from 0 to 999999";
    if (Outside(PropInt(S.NoShowMinutes), 0, 999999)) {
      return "No-show minutes must be a number from 0 to 999999";
    }
    return {};
  }

  TErrorText Rebuys() const {
    const int64_t reentries = PropInt(S.MaxReentries);
    if (Outside(FRebuyLevels, 0, 1000)) return "Rebuy levels must be a number from 0 to 1000";
    // Rebuy levels are allowed only when there is something to buy: rebuys or add-on chips.
    if (FRebuyLevels > 0 && FMaxRebuys == 0 && PropInt(S.AddOnChips) == 0) {
      return "Rebuy levels must be 0 if Max Rebuys and Add-on Chips are both 0";
    }
    if (FRebuyLevels > 0 && FShootout) return "Rebuy levels must be 0 for shootout tournaments";
    if (Outside(PropInt(S.Threshold), 0, 999999)) {
      return "Rebuy threshold must be a number from 0 to 999999";
    }
    // -1 is the only negative value accepted.
    if (Outside(FMaxRebuys, -1, 999999)) return "Max rebuys must be a number from -1 to 999999";
    // Any non-zero value, -1 included, needs rebuy levels.
    if (FMaxRebuys != 0 && FRebuyLevels == 0) return "Max rebuys must be 0 if Rebuy levels is 0";
    if (Outside(reentries, 0, 100)) return "Max re-entries must be a number from 0 to 100";
    // Re-entries cannot be combined with rebuys, -1 included, and they need late registration.
    if (reentries > 0 && FMaxRebuys != 0) return "Max re-entries must be 0 when rebuys are enabled";
    if (reentries > 0 && FLateReg == 0)
      return "Max re-entries must be 0 when Late Registration is 0";
    return {};
  }

  // An amount from 0 to a billion: `name` + " cannot be less than 0" or
  // `above`.
  static TErrorText Range(Amount value, std::string_view name, std::string_view above) {
    // A negative amount takes the setting's name into the message; an amount above a billion
    // returns `above` as given.
    if (value.IsNegative()) return std::string(name) + " cannot be less than 0";
    if (value > kBillion) return std::string(above);
    return {};
  }

  TErrorText Money() const {
    const Amount buyIn = PropAmount(S.BuyIn);
    const Amount bounty = PropAmount(S.Bounty);
    Q7_TRY(Range(buyIn, "Buy-in value", "Buy-in value cannot exceed 1 billion"));
    Q7_TRY(Range(PropAmount(S.EntryFee), "Entry fee", "Entry fee value cannot exceed 1 billion"));
    if (bounty.IsNegative()) return "Bounty cannot be less than 0";
    // The bounty is capped by the buy-in, which has already passed its own range check, so the
    // bounty stays within a billion too.
    if (bounty > buyIn) return "Bounty cannot exceed the Buy-in value";
    // A bounty rules out rebuys, a ticket that is neither required nor funded, and any Can Resign
    // value other than "No".
    if (bounty > Amount() && FMaxRebuys != 0) return "Bounty must be 0 in a rebuy tournament";
    if (bounty > Amount() && !Blank(S.Ticket) && !PropFlag(S.TicketRequired) &&
        !PropFlag(S.TicketFunded)) {
      return "Bounty must be 0 when tickets are not required and not funded";
    }
    if (bounty > Amount() && NotNo(S.CanResign)) {
      return "Can Resign must be disabled for bounty tournaments";
    }
    Q7_TRY(Range(PropAmount(S.PrizeBonus), "Prize bonus", "Prize bonus cannot exceed 1 billion"));
    Q7_TRY(Range(PropAmount(S.RebuyCost), "Rebuy cost value",
                 "Rebuy cost value cannot exceed 1 billion"));
    Q7_TRY(Range(PropAmount(S.RebuyFee), "Rebuy fee", "Rebuy fee value cannot exceed 1 billion"));
    // Every amount must be whole only when Payout fractions is off; a buy-in of 1.5 leaves a
    // remainder by kScale and fails.
    if (!PropFlag(S.PayoutFractions, true)) {
      for (const TTrnyProp* prop :
           {&S.BuyIn, &S.EntryFee, &S.RebuyCost, &S.RebuyFee, &S.PrizeBonus}) {
        if (PropAmount(*prop).Raw() % Amount::kScale != 0) {
          return "Payout fractions must be set to \"Yes\" when Buy-in, Entry fee, Rebuy cost, "
                 "Rebuy fee, or Prize bonus have fractional values";
        }
      }
    }
    return {};
  }

  TErrorText Chips() const {
    const int64_t bringIn = PropInt(S.BringInPercent);
    const int64_t chips = PropInt(S.StartingChips);
    const int64_t penalty = PropInt(S.LatePenalty, -999999);
    const int64_t addOn = PropInt(S.AddOnChips);
    // Plays also covers the mix, so a Mixed tournament with any Stud game needs a bring-in from 1
    // to 99.
    if (Plays(IsStudGame) && bringIn < 1) return "Bring-in percent must be greater than 0";
    if (Plays(IsStudGame) && bringIn > 99) return "Bring-in percent must be less than 100";
    if (Outside(chips, 10, 100000)) return "Starting Chips must be from 10 to 100000";
    if (penalty < -100000) return "Late Penalty value is invalid";
    if (penalty != 0 && FLateReg == 0) return "Late Penalty must be 0 when Late Registration is 0";
    // The halving is integer division: with 1000 starting chips a penalty of 500 passes and 501
    // fails.
    if (penalty > 0 && penalty > chips / 2)
      return "Late penalty cannot exceed half of Starting Chips";
    // A negative penalty is multiplied by the late registration minutes: -10 over 60 minutes gives
    // 600, more than half of 1000.
    if (penalty < 0 && -penalty * FLateReg > chips / 2) {
      return "Late penalty times Late registration cannot exceed half of Start Chips";
    }
    if (Outside(addOn, 0, 200000)) return "Add-on Chips must be from 0 to 200000";
    // Add-on chips, like rebuys, need rebuy levels.
    if (addOn > 0 && FRebuyLevels == 0) return "Add-on Chips must be 0 if Rebuy Levels is 0";
    return {};
  }

  TErrorText Clocks() const {
    const int64_t clock = PropInt(S.TurnClock);
    const int64_t warning = PropInt(S.TurnWarning);
    if (Outside(clock, 10, 120)) return "Turn Clock must be from 10 to 120 seconds";
    // The warning must be below the clock and at least 5, so a 10-second clock allows warnings
    // from 5 to 9.
    if (warning >= clock) return "Time Warning must less than the Turn Clock value";
    if (warning < 5) return "Time Warning must be at least 5 seconds";
    if (Outside(PropInt(S.BankClock), 0, 600)) return "Time Bank must be from 0 to 600 seconds";
    if (Outside(PropInt(S.DisBank), 0, 180)) return "Disconnect Bank must be from 0 to 180 seconds";
    if (Outside(PropInt(S.BankReset), 0, 999999)) {
      return "Time Bank Reset must be from 0 to 999999 hands";
    }
    if (Outside(PropInt(S.LevelDuration), 1, 1000)) {
      return "Level Duration must be from 1 to 1000 minutes";
    }
    return {};
  }

  TErrorText Chop() const {
    const int64_t chopMax = PropInt(S.PlayerChopMax);
    // 0 turns the setting off and 1 is refused, so active values run from 2 up to the seat count.
    if (chopMax < 0 || chopMax == 1) return "Invalid Player Chop Max value";
    if (chopMax > FSeats) return "Player Chop Max cannot exceed Seats per Table";
    // With player chops off, the remaining conflicts do not apply.
    if (chopMax == 0) return {};
    if (NotNo(S.AutoChop)) return "Player Chop Max must be 0 when Auto Chop is enabled";
    if (!Blank(S.PayoutTickets))
      return "Cannot have payout tickets when Player Chop Max is enabled";
    if (PropFlag(S.PKOBounty)) return "Player Chop Max must be 0 when PKO Bounty is enabled";
    return {};
  }

  TErrorText Graphics() const {
    // Only strict validation touches the disk; a plain Validate passes any graphic name.
    if (FStrict && FileMissing(S.TableGraphic)) return "Table graphic file not found";
    if (FStrict && FileMissing(S.TableGraphicFinal)) return "Final table graphic file not found";
    return {};
  }

  TErrorText Breaks() const {
    const int64_t interval = PropInt(S.BreakInterval);
    if (Outside(PropInt(S.BreakTime), 0, 60)) return "Break Time must be from 0 to 60 minutes";
    // Break Sync allows 0 and keeps the interval below 60; without it the interval must be at
    // least 1.
    if (PropFlag(S.BreakSync)) {
      if (Outside(interval, 0, 59))
        return "Break Interval must be from 0 to 59 when Break Sync is true";
    } else if (Outside(interval, 1, 1000)) {
      return "Break Interval must be from 1 to 1000 when Break Sync is false";
    }
    // Each comma-separated ticket is trimmed before its token check, so spaces after the commas
    // are accepted.
    for (const std::string& ticket : SplitText(S.PayoutTickets.Value, ",")) {
      if (!IsPermissionToken(Trim(ticket), false)) {
        return "Payout tickets contains invalid token (non-alphanumeric or exceeds 15 char limit)";
      }
    }
    return {};
  }

  // A reference, so the validator must not outlive the settings it checks.
  const TTrnySettings& S;
  const bool FStrict;
  const std::vector<std::string> FGames;
  const int64_t FSeats;
  const int64_t FMaxEntrants;
  const int64_t FLateReg;
  const int64_t FRebuyLevels;
  const int64_t FMaxRebuys;
  const bool FShootout;
};

}  // namespace

// A fresh validator on each call rereads every value, so edits made between calls are always seen.
TErrorText TTrnySettings::Validate(bool strict) const {
  return TTrnyValidator(*this, strict).Run();
}

}  // namespace q7
