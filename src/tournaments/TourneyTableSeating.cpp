// Who sits at a tournament table: the players the tournament's seating put
// here take their seats between hands, those it moved away leave, and after
// every hand the players with no chips go out, placed and paid by the
// tournament (the one who started the hand with fewer chips finishes lower),
// until the last player left in the tournament is its winner.
#include <algorithm>

#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "settings/SystemSettings.h"
#include "tournaments/TourneyTable.h"

namespace q7 {
namespace {

int64_t ChipCount(Amount chips) {
  return chips.Raw() / Amount::kScale;
}

}  // namespace

void TTourneyTable::SyncSeats() {
  const std::vector<TTourneyPlayer> players = FTourney.PlayerList();
  bool changed = false;
  for (int n = 1; n <= FSeats; ++n) {
    const TTableSeat& seat = SeatAt(n);
    if (seat.IsEmpty()) continue;
    const bool stays = std::any_of(players.begin(), players.end(), [&](const TTourneyPlayer& p) {
      return p.Player == seat.Player && p.TableNum == FTableNum;
    });
    if (!stays) {
      ClearSeat(n);
      changed = true;
    }
  }
  for (const TTourneyPlayer& p : players) {
    // A player without a seat number waits in the table's queue (Balance).
    if (p.TableNum != FTableNum || p.SeatNum == 0 || FindSeat(p.Player, FSeats) != 0) continue;
    int number = p.SeatNum;
    if (number > FSeats || !SeatAt(number).IsEmpty())
      number = FreeSeatFrom(std::max(FHands->Dealer(), 1));
    if (number == 0) continue;  // a full table: he waits for the next pass
    SeatPlayer(number, p);
    changed = true;
  }
  if (changed) {
    UpdatePackets();
    SendTable();
  }
}

void TTourneyTable::SeatPlayer(int number, const TTourneyPlayer& p) {
  TTableSeat& seat = SeatAt(number);
  seat.Reset(p.TimeBank, p.DisTimeBank);
  seat.Status = ssPlaying;
  seat.Player = p.Player;
  seat.Lang = p.Lang;
  seat.Chips = Amount::FromUnits(p.Chips);
  seat.StartTime = Now();
  seat.SitoutNextHand = p.SitOutNextHand;
  seat.SitoutStart = p.SitoutStart;
  seat.Avatar = p.Avatar;
  seat.AvatarCrc = p.AvatarCrc;
  seat.Title = p.Title;
  seat.Level = p.Level;
  seat.RealName = p.RealName;
  seat.Gender = p.Gender;
  seat.Location = p.Location;
  seat.Custom = p.Custom;
  seat.RebuyCount = p.RebuyCount;
  FOwnBounty[static_cast<size_t>(number - 1)] = p.OwnBounty;
  // A player whose browser is connected sees the table open as he sits
  // down: he plays from the first hand instead of having to click Ready.
  const bool connected = FPackets.PlayerLanguage(p.Player) >= 0;
  if (connected && p.NoShow && seat.SitoutStart == TTableTime{}) {
    seat.SitoutNextHand = false;
    FTourney.PlayerPresent(p.Player);
  }
  if (seat.Lang < 0 && connected) seat.Lang = FPackets.PlayerLanguage(p.Player);
  {
    TWriteLock lock(FLock);
    FSeatedNames[static_cast<size_t>(number - 1)] = p.Player;
  }
  UpdatePackets();
  // His browser opens the table he now sits at.
  FPackets.OpenTableForPlayer(p.Player, TTableAddress::Tourney(FID), OpenValues());
  const bool absent = seat.SitoutStart != TTableTime{} || seat.SitoutNextHand;
  if (absent) OfferReady(number);
  FPackets.SendSitOut(p.Player, TTableAddress::Tourney(FID), !absent);
}

void TTourneyTable::ClearSeat(int number) {
  TTableSeat& seat = SeatAt(number);
  if (seat.IsEmpty()) return;
  seat.Reset(0, 0);
  const size_t i = static_cast<size_t>(number - 1);
  FChopTick[i] = FEndBreakVote[i] = FRebuyAsk[i] = FAddOnAsk[i] = FResigned[i] = false;
  FOwnBounty[i] = Amount();
  FChopAnswer[i].clear();
  TWriteLock lock(FLock);
  FSeatedNames[static_cast<size_t>(number - 1)].clear();
}

// The first empty seat after `after` going round, 0 when the table is full.
int TTourneyTable::FreeSeatFrom(int after) const {
  for (int step = 1; step <= FSeats; ++step) {
    const int n = (after - 1 + step) % FSeats + 1;
    if (SeatAt(n).IsEmpty()) return n;
  }
  return 0;
}

int TTourneyTable::SeatedCount() const {
  int count = 0;
  for (int n = 1; n <= FSeats; ++n) count += !SeatAt(n).IsEmpty();
  return count;
}

void TTourneyTable::SitOutMarked() {
  for (int n = 1; n <= FSeats; ++n) {
    TTableSeat& seat = SeatAt(n);
    // A player who resigned is folded in the hand he has left to play.
    if (!seat.IsEmpty() && FResigned[static_cast<size_t>(n - 1)] &&
        seat.SitoutStart == TTableTime{})
      seat.SitoutStart = Now();
    if (seat.IsEmpty() || !seat.SitoutNextHand) continue;
    seat.SitoutNextHand = false;
    if (seat.SitoutStart == TTableTime{}) seat.SitoutStart = Now();
    seat.Action = paSit;
    OfferReady(n);
    UpdatePackets();
    FPackets.SendActionChips(TTableAddress::Tourney(FID), "", 0, seat.Chips, n, paSit, paSit);
  }
}

void TTourneyTable::AfterHand(const std::vector<TTourneyStack>& start) {
  // Positions count back from the button: the button is 1, the seat after
  // it the seat count.
  std::vector<TTourneyStack> stacks = start;
  const int button = FHands->Dealer();
  for (TTourneyStack& s : stacks) {
    int position = button - s.Position + 1;
    if (position < 1) position += FSeats;
    s.Position = position;
  }
  FTourney.HandStarted(stacks);
  RemoveNoShows();
  OfferRebuys();
  std::vector<TTourneyKnockout> out;
  for (int n = 1; n <= FSeats; ++n) {
    TTableSeat& seat = SeatAt(n);
    const bool resigned = FResigned[static_cast<size_t>(n - 1)];
    if (seat.IsEmpty() || (seat.Chips > Amount() && !resigned)) continue;
    std::string ko;
    if (seat.Chips > Amount()) {
      // A player who resigns leaves his chips behind.
      seat.Chips = Amount();
      ko = "[resigned]";
      SystemChat("DealerResigned", {seat.Player}, false, true);
    } else {
      ko = Knocker(n, stacks);
    }
    out.push_back({seat.Player, ko, Amount(), 0});
    FPackets.SendFoldCards(seat.Player, TTableAddress::Tourney(FID), false);
    ClearSeat(n);
  }
  if (!out.empty()) {
    std::vector<std::string> names;
    for (const TTourneyKnockout& ko : out) names.push_back(ko.Player);
    FTourney.UnseatPlayers(names);
    FinishMessages(names);
    const std::vector<TTourneyKnockout> settled = FTourney.SettleKnockouts(out);
    PayBounties(settled);
    KnockoutEvents(settled);
  }
  std::vector<std::pair<std::string, int64_t>> chips;
  for (int n = 1; n <= FSeats; ++n)
    if (!SeatAt(n).IsEmpty()) chips.emplace_back(SeatAt(n).Player, ChipCount(SeatAt(n).Chips));
  FTourney.UpdateChips(chips);
  SendStats();
  FinishWinner();
  AutoChop();
  UpdatePackets();
  SendTable();
}

// The last player of the tournament wins it: he leaves his seat as its
// first place and takes his own bounty.
void TTourneyTable::FinishWinner() {
  if (SeatedCount() != 1 || FTourney.PlayersRemaining() != 1) return;
  for (int n = 1; n <= FSeats; ++n) {
    if (SeatAt(n).IsEmpty()) continue;
    const std::string winner = SeatAt(n).Player;
    FTourney.HandStarted({{winner, ChipCount(SeatAt(n).Chips), 1}});
    ClearSeat(n);
    FTourney.UnseatPlayers({winner});
    FinishMessages({winner});
    PayBounties(FTourney.SettleKnockouts({{winner, winner, Amount(), 0}}));
    FPackets.SendSitOut(winner, TTableAddress::Tourney(FID), false);
  }
  UpdatePackets();
  SendTable();
}

// System chat to the table for each player who finished: his place, and
// what he won.
void TTourneyTable::FinishMessages(const std::vector<std::string>& finished) {
  const std::vector<TTourneyPlayer> done = FTourney.FinishedList();
  const TTournamentConfig config = FTourney.Config();
  const bool late = FTourney.Figures().LateRegPeriod;
  const std::string format =
      FContext.Settings->sValue(config.PrimaryCurrency ? vtFormatPrimary : vtFormatSecondary);
  // A currency shown as a bare number is spoken of as chips.
  const bool chips = Trim(format) == "%1%";
  for (const std::string& name : finished) {
    const auto it = std::find_if(done.rbegin(), done.rend(),
                                 [&](const TTourneyPlayer& p) { return p.Player == name; });
    if (it == done.rend()) continue;
    const std::string place = std::to_string(it->Place);
    const std::string money = AmountToCurrency(it->Winnings, format);
    // The Chips flag marks the line as a result for the clients.
    if (it->Winnings.IsZero() && it->TicketWon.empty())
      SystemChat("DealerFinishes", {name, place}, true, true);
    else if (it->TicketWon.empty())
      SystemChat(chips ? "DealerWinsChips" : "DealerWinsCurrency", {name, place, money}, true,
                 true);
    else if (it->Winnings.IsZero())
      SystemChat("DealerWinsTicket", {name, place, it->TicketWon}, true, true);
    else
      SystemChat(chips ? "DealerWinsTicketChips" : "DealerWinsTicketCurrency",
                 {name, place, it->TicketWon, money}, true, true);
    FPackets.SendSitOut(name, TTableAddress::Tourney(FID), false);
    // While late registration lasts he may come back.
    if (late && config.MaxReentries >= FTourney.AlreadyPlayed(name)) {
      const int lang = FPackets.PlayerLanguage(name);
      if (lang >= 0)
        FPackets.SendMessage(
            name, FContext.Format("MessageCanReenter", lang, {HTMLEscape(FTourney.ID())}),
            TTableAddress::Tourney(FID));
    }
  }
}

}  // namespace q7
