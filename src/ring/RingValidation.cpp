// TRingSettings::Validate. The checks fall in two groups. The first group
// stops at its first failure; the second group runs in any case, and its
// first failure, when there is one, is the message instead. The rake loop
// of the first group is the exception: after a failing entry, the next
// entry that passes ends the whole validation with the failure.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/AmountText.h"
#include "core/GameNames.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "ring/RakeList.h"
#include "ring/RingSettings.h"
#include "settings/PickList.h"
#include "settings/PropValues.h"

namespace q7 {
namespace {

// The upper bound shared by buy-ins, rake caps, blinds, bets, antes, bring-in and cap limit.
constexpr Amount kBillion = Amount::FromUnits(1000000000);
// kScale is the raw value of one unit, so a tenth of it is 0.10.
constexpr Amount kMinBuyIn = Amount::FromRaw(Amount::kScale / 10);  // 0.10

// What the game type and, for a mixed game, its list say about the table.
struct TGameClass {
  // Each kind flag is true when the game type or any game of its mixed list has that kind. BigBet
  // covers pot, no and cap limit games, the ones that need blinds.
  bool Mixed = false;
  bool Stud = false;
  bool Omaha5 = false;
  bool Omaha6 = false;
  bool Courchevel = false;
  bool Flop = false;
  bool SixPlus = false;
  bool Limit = false;
  bool PotNo = false;
  bool Cap = false;
  bool BigBet() const { return PotNo || Cap; }
};

// Betting structure is read from the game type's prefix and then widened from the mixed list; game
// kinds are tested on the type and each list game.
TGameClass ClassOf(const std::string& gameType, const std::string& mixedList) {
  TGameClass c;
  c.Mixed = StartsWithText(gameType, "Mixed");
  c.Limit = StartsWithText(gameType, "Limit");
  c.PotNo = StartsWithText(gameType, "Pot Limit") || StartsWithText(gameType, "No Limit");
  c.Cap = StartsWithText(gameType, "Cap Limit");
  // The game itself and, for a mixed game, every game of its list.
  std::vector<std::string> games = {gameType};
  // Only a mixed game reads its list here. A non-mixed type with a list is reported by Mixing, not
  // classified.
  const std::string list = c.Mixed ? NormalizeMixedList(mixedList) : std::string();
  if (!list.empty()) {
    for (std::string& game : SplitText(list, ", ")) games.push_back(std::move(game));
  }
  // The lambda answers whether the test holds for the type or for any game of the list.
  auto any = [&games](bool (*test)(std::string_view)) {
    for (const std::string& game : games) {
      if (test(game)) return true;
    }
    return false;
  };
  c.Stud = any(IsStudGame);
  c.Omaha5 = any(IsOmaha5);
  c.Omaha6 = any(IsOmaha6);
  c.Courchevel = any(IsCourchevel);
  c.Flop = any(IsFlopGame);
  c.SixPlus = any(IsSixPlus);
  // The flags are ORed, so a mixed list can make a table both Limit and PotNo and require both
  // blinds and bets.
  c.Limit = c.Limit || ListHasLimit(list);
  c.PotNo = c.PotNo || ListHasPotOrNo(list);
  c.Cap = c.Cap || ListHasCap(list);
  return c;
}

class TRingValidator {
 public:
  // The chip is read once and shared by every multiple check.
  TRingValidator(const TRingSettings& s, bool strict)
      : FSettings(s),
        FStrict(strict),
        FClass(ClassOf(s.GameType.Value, s.MixedList.Value)),
        FChip(PropAmount(s.SmallestChip)) {}

  // A final group-one failure is returned at once. Otherwise a group-two failure replaces group
  // one's message. For example, 12 seats together with a 5-second turn clock reports the turn
  // clock.
  TErrorText Run() {
    bool final = false;
    TErrorText message = GroupOne(final);
    if (final) return message;
    TErrorText second = GroupTwo();
    return second.empty() ? message : second;
  }

 private:
  // A whole number of smallest chips. Without a usable chip the chip's own
  // check reports the problem (and nothing divides by zero).
  bool Multiple(Amount value) const { return FChip.Raw() <= 0 || value.Raw() % FChip.Raw() == 0; }

  // Q7_TRY returns the first non-empty message. Rakes runs last because it alone can set `final`.
  TErrorText GroupOne(bool& final) const {
    Q7_TRY(Names());
    Q7_TRY(Mixing());
    Q7_TRY(Access());
    Q7_TRY(Seating());
    Q7_TRY(BuyIns());
    return Rakes(final);
  }

  // Lengths are counted in UTF-8 characters, not bytes.
  TErrorText Names() const {
    Q7_TRY(GameNameError(FSettings.GameID.Value, "table"));
    if (Utf8Length(FSettings.Description.Value) > 500)
      return "Description cannot exceed 500 characters";
    if (Utf8Length(FSettings.Note.Value) > 500) return "Note cannot exceed 500 characters";
    return {};
  }

  TErrorText Mixing() const {
    if (Outside(PropInt(FSettings.MixedHands), 0, 1000))
      return "Mixed Hands must be from 0 to 1000";
    // The count uses the normalised list, the same form SaveTo stores.
    if (FClass.Mixed && ListCount(NormalizeMixedList(FSettings.MixedList.Value)) < 2) {
      return "Mixed property must contain at least 2 games when Game type is set to Mixed";
    }
    // Trim makes a list of only spaces count as blank.
    if (!FClass.Mixed && !Trim(FSettings.MixedList.Value).empty()) {
      return "Mixed property must be blank when Game type is not set to Mixed";
    }
    if (!IsPickItem(FSettings.GameType.PickList, FSettings.GameType.Value))
      return "Invalid Game Type specified";
    return {};
  }

  TErrorText Access() const {
    // Private requires a password. A password excludes a play permission, and an observe
    // permission requires a play permission.
    if (FSettings.Password.Value.empty() && PropFlag(FSettings.PrivateGame)) {
      return "Private setting must be \"No\" if password is blank";
    }
    if (!FSettings.Password.Value.empty() && !FSettings.PermPlay.Value.empty()) {
      return "Play permission must be blank if password is set";
    }
    if (!FSettings.PermObserve.Value.empty() && FSettings.PermPlay.Value.empty()) {
      return "Observe permission must be blank if play permission is blank";
    }
    if (!IsPermissionToken(FSettings.PermVisible.Value, true)) return "Invalid visible permission";
    if (!IsPermissionToken(FSettings.PermPlay.Value, true)) return "Invalid play permission";
    if (!IsPermissionToken(FSettings.PermObserve.Value, true)) return "Invalid observe permission";
    if (!IsPermissionToken(FSettings.PermPlayerChat.Value, true)) return "Invalid chat permission";
    if (!IsPermissionToken(FSettings.PermObserverChat.Value, true))
      return "Invalid chat permission";
    return {};
  }

  TErrorText Seating() const {
    // The seat count is read once and becomes the upper bound for the start minimum. Example: a
    // Stud game with 9 seats passes 2 to 10 but fails the limit of 8.
    const int64_t seats = PropInt(FSettings.Seats);
    if (Outside(seats, 2, 10)) return "Seat count must be from 2 to 10";
    if (FClass.Stud && seats > 8) return "Seat count cannot exceed 8 for Stud and Razz games";
    if (FClass.Omaha5 && seats > 9) return "Seat count cannot exceed 9 for Omaha-5 games";
    if (FClass.Omaha6 && seats > 7) return "Seat count cannot exceed 7 for Omaha-6 games";
    if (FClass.Courchevel && seats > 9) return "Seat count cannot exceed 9 for Courchevel games";
    // With 6 seats, a start minimum from 2 to 6 passes.
    if (Outside(PropInt(FSettings.StartMin), 2, seats))
      return "Start minimum must be from 2 to the seat count";
    if (Outside(PropInt(FSettings.StartCode), 0, 999999))
      return "Start code must be a number from 0 to 999999";
    if (!IsPickItem(FSettings.SmallestChip.PickList, FSettings.SmallestChip.Value)) {
      return "Invalid Smallest Chip value";
    }
    return {};
  }

  // Min gets its size checks through Size, while max repeats the same limits inline after its
  // order check. Example: with a 0.25 chip, a min of 0.10 passes the 0.10 floor but is not a
  // multiple of 0.25.
  TErrorText BuyIns() const {
    const Amount low = PropAmount(FSettings.BuyInMin);
    const Amount high = PropAmount(FSettings.BuyInMax);
    const Amount proposed = PropAmount(FSettings.BuyInDef);
    if (low < kMinBuyIn) return "Min Buy-in must be at least 0.10";
    Q7_TRY(Size(low, "Min Buy-in"));
    if (high < kMinBuyIn) return "Max Buy-in must be at least 0.10";
    if (high > kBillion) return "Max Buy-in cannot exceed 1 billion";
    if (high < low) return "Max Buy-in cannot be less than Min Buy-in";
    if (!Multiple(high)) return "Max Buy-in must be a multiple of Smallest Chip value";
    if (proposed < low || proposed > high) return "Default Buy-in outside of Min to Max range";
    if (!Multiple(proposed)) return "Default Buy-in must be a multiple of Smallest Chip value";
    return {};
  }

  // The rake percent must lie within 0 to 100, and the cap must not be negative and must pass the
  // billion and chip-multiple checks.
  TErrorText RakeEntry(Amount percent, Amount cap) const {
    if (percent.IsNegative()) return "Rake cannot be less than 0";
    if (percent > Amount::FromUnits(100)) return "Rake cannot exceed 100";
    if (cap.IsNegative()) return "Rake Cap cannot be less than 0";
    return Size(cap, "Rake Cap");
  }

  // `message` keeps the latest failing entry. The first passing entry after a failure sets `final`
  // and stops. Example: entries 1 and 2 fail and entry 3 passes, so entry 2's message is final and
  // group two is skipped. If only the last entries fail, the loop ends without `final` and group
  // two can still replace the message.
  TErrorText Rakes(bool& final) const {
    const TRakeList percent = TextToRakeList(FSettings.RakePercent.Value);
    const TRakeList cap = TextToRakeList(FSettings.RakeCap.Value);
    TErrorText message;
    for (int i = 0; i < kRakeEntries; ++i) {
      TErrorText entry = RakeEntry(percent[i], cap[i]);
      if (!entry.empty()) {
        message = std::move(entry);
      } else if (!message.empty()) {
        final = true;
        break;
      }
    }
    return message;
  }

  TErrorText GroupTwo() const {
    Q7_TRY(Clocks());
    Q7_TRY(Options());
    Q7_TRY(Blinds());
    Q7_TRY(Bets());
    Q7_TRY(Antes());
    Q7_TRY(CapAndGraphic());
    return {};
  }

  // The warning is checked against the clock before its own minimum. With a clock of 10, a warning
  // of 12 fails the first check and a warning of 3 fails the second.
  TErrorText Clocks() const {
    const int64_t clock = PropInt(FSettings.TurnClock);
    const int64_t warning = PropInt(FSettings.TurnWarning);
    if (Outside(clock, 10, 120)) return "Turn Clock must be from 10 to 120 seconds";
    if (warning >= clock) return "Time Warning must less than the Turn Clock value";
    if (warning < 5) return "Time Warning must be at least 5 seconds";
    if (Outside(PropInt(FSettings.BankClock), 0, 600))
      return "Time Bank must be from 0 to 600 seconds";
    if (Outside(PropInt(FSettings.DisconBank), 0, 180))
      return "Disconnect Bank must be from 0 to 180 seconds";
    if (Outside(PropInt(FSettings.BankReset), 0, 999999))
      return "Time Bank Reset must be from 0 to 999999 hands";
    if (Outside(PropInt(FSettings.RatholeMinutes), 0, 999999))
      return "Rathole minutes must be from 0 to 999999";
    if (Outside(PropInt(FSettings.SitoutMinutes), 1, 120))
      return "Sitout minutes must be from 1 to 120";
    return {};
  }

  TErrorText Options() const {
    // For a mixed game, one pot or no limit game in its list is enough.
    if (PropFlag(FSettings.RunItTwice) && !FClass.PotNo) {
      return "Run It Twice only allowed in Pot Limit and No Limit games";
    }
    // A straddle needs a flop game, and a 6+Hold'em game anywhere in the class still forbids it.
    if (PropFlag(FSettings.AllowStraddle) && !FClass.Flop) {
      return "Straddle option only available in Hold'em/Omaha/Courchevel";
    }
    if (PropFlag(FSettings.AllowStraddle) && FClass.SixPlus)
      return "Straddle not allowed in 6+Hold'em game";
    return {};
  }

  // An amount that must not exceed a billion and must be a multiple of the
  // chip: its name + " cannot exceed 1 billion" or + " must be a multiple
  // of Smallest Chip value".
  TErrorText Size(Amount value, std::string_view name) const {
    // The billion limit is checked first, so an oversized amount that is also off the chip grid
    // reports the billion limit.
    if (value > kBillion) return std::string(name) + " cannot exceed 1 billion";
    if (!Multiple(value)) return std::string(name) + " must be a multiple of Smallest Chip value";
    return {};
  }

  // The blinds or the bets: both above 0 where the games use them, the big
  // one at least the small one.
  TErrorText SmallAndBig(const TRingProp& smallProp, const TRingProp& bigProp, bool needed,
                         std::string_view smallName, std::string_view bigName,
                         std::string_view games) const {
    // When `needed` is false, zero amounts pass, but the size and order rules still apply.
    // Example: small 2 and big 1 gives "Big Blind cannot be less than Small Blind".
    const Amount small = PropAmount(smallProp);
    const Amount big = PropAmount(bigProp);
    const std::string positive = " must be greater than 0 chips in " + std::string(games);
    if (needed && small <= Amount()) return std::string(smallName) + positive;
    Q7_TRY(Size(small, smallName));
    if (needed && big <= Amount()) return std::string(bigName) + positive;
    if (big > kBillion) return std::string(bigName) + " cannot exceed 1 billion";
    if (big < small) return std::string(bigName) + " cannot be less than " + std::string(smallName);
    return Size(big, bigName);
  }

  TErrorText Blinds() const {
    // 6+Hold'em games need no blinds even when they are pot, no or cap limit.
    return SmallAndBig(FSettings.SmallBlind, FSettings.BigBlind, FClass.BigBet() && !FClass.SixPlus,
                       "Small Blind", "Big Blind", "PL/NL/CL games");
  }

  TErrorText Bets() const {
    // Bets are required only when the class is Limit, whether from the type or the mixed list.
    return SmallAndBig(FSettings.SmallBet, FSettings.BigBet, FClass.Limit, "Small Bet", "Big Bet",
                       "limit games");
  }

  // Stud and 6+Hold'em need a non-zero ante, and other flop games may use one only with AnteAll.
  // For Stud, ante ≤ bring-in < small bet. Example: ante 1, bring-in 2 and small bet 2 fails
  // because the bring-in is not below the small bet.
  TErrorText Antes() const {
    const Amount ante = PropAmount(FSettings.Ante);
    const Amount bringIn = PropAmount(FSettings.BringIn);
    if (ante.IsNegative()) return "Ante cannot be less than 0 chips";
    if (ante.IsZero() && FClass.Stud) return "Ante cannot be 0 in Stud or Razz games";
    if (ante.IsZero() && FClass.SixPlus) return "Ante cannot be 0 in 6+Hold'em games";
    if (!ante.IsZero() && FClass.Flop && !FClass.SixPlus && !FClass.Stud &&
        !PropFlag(FSettings.AnteAll)) {
      return "Ante All must be enabled to use a non-zero Ante in Hold'em/Omaha/Courchevel games";
    }
    Q7_TRY(Size(ante, "Ante"));
    if (FClass.Stud && !(ante <= bringIn && bringIn < PropAmount(FSettings.SmallBet))) {
      return "Bring-in must be less than Small Bet and greater than or equal to Ante";
    }
    return Size(bringIn, "Bring-in");
  }

  TErrorText CapAndGraphic() const {
    // Only cap limit games check the Cap Limit. The big blind is compared first, then the size.
    if (FClass.Cap) {
      const Amount cap = PropAmount(FSettings.CapLimit);
      if (PropAmount(FSettings.BigBlind) > cap)
        return "Cap Limit cannot be less than the Big Blind";
      Q7_TRY(Size(cap, "Cap Limit"));
    }
    const std::string_view graphic = Trim(FSettings.TableGraphic.Value);
    // Only strict validation touches the file system. With the error_code overload, a file system
    // error gives false instead of throwing.
    if (FStrict && !graphic.empty()) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(std::filesystem::path(graphic), ec)) {
        return "Table graphic file not found";
      }
    }
    return {};
  }

  const TRingSettings& FSettings;
  const bool FStrict;
  const TGameClass FClass;
  const Amount FChip;
};

}  // namespace

// A new validator is built on each call, so the game class and chip reflect the current values.
TErrorText TRingSettings::Validate(bool strict) const {
  return TRingValidator(*this, strict).Run();
}

}  // namespace q7
