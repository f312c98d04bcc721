// The tournament's commands: registration (before the start and late),
// unregistration with its refund, and the Start Now vote. Every refusal
// moves nothing and logs nothing; a command for a name without an account
// does nothing.
#include <algorithm>
#include <set>

#include "accounts/AccountsManager.h"
#include "context/ServiceContext.h"
#include "core/AmountText.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "settings/SystemSettings.h"
#include "table/TableSeat.h"
#include "tournaments/Tournament.h"

namespace q7 {
namespace {

// Upper bound on a late entrant's starting stack, applied after the penalty and bonus chips.
constexpr int64_t kMaxStack = 100000;

int LangOf(const TPacket& cmd) {
  // A missing or out-of-range Lang is pulled into 0..kLanguages-1 rather than refused.
  return static_cast<int>(std::clamp<int64_t>(cmd.Integer("Lang", 0), 0, kLanguages - 1));
}

}  // namespace

// Runs the queued command texts in arrival order until Next finds none left.
void TTournament::ServiceQueue() {
  while (std::optional<std::string> command = FQueue.Next()) Execute(*command);
}

void TTournament::Execute(const std::string& text) {
  const TPacket cmd = ParseCommand(text);
  const std::string name = cmd.Value("Command");
  if (SameText(name, "Register"))
    CmdRegister(cmd);
  else if (SameText(name, "Unregister"))
    CmdUnregister(cmd);
  else if (SameText(name, "StartNow"))
    CmdStartNow(cmd);
  else
    AddError("Unknown command \"" + name.substr(0, 40) + "\" for tournament " + FID);
  // Notices queued while the command ran are sent after it; the Cmd methods' write locks have
  // already been released by then.
  FlushNotices();
}

void TTournament::CmdRegister(const TPacket& cmd) {
  const std::string name = cmd.Value("Player");
  // With no name or no accounts manager, or below with no account, the command ends without a
  // reply.
  if (name.empty() || !FContext.Accounts) return;
  TObjRef<TAccountData> account = FContext.Accounts->GetAccount(name);
  if (!account) return;
  // From here on the account's own spelling of the name is used, not the command's text.
  const std::string player = account->GetPlayer();
  TWriteLock lock(FLock);
  if (FStatus == tsClosed || FStatus == tsClosing) {
    if (cmd.Bool("Notify")) Message(player, LangOf(cmd), "MessageGameOffline", {FID});
    return;
  }
  // During late registration the entry joins the run directly; otherwise it goes onto the waiting
  // list.
  if (FLateRegPeriod)
    RegisterLate(cmd, player, LangOf(cmd));
  else
    Register(cmd, player, LangOf(cmd));
}

void TTournament::Register(const TPacket& cmd, const std::string& player, int lang) {
  const bool notify = SameText(cmd.Value("Notify"), "yes");
  if (FLastGame) return Notify(notify, player, lang, "MessageGameOffline", {FID});
  // A name already waiting, compared without regard to case, is refused before any money moves.
  for (const TTourneyWaiting& w : FWaiting)
    if (SameText(w.Player, player))
      return Notify(notify, player, lang, "MessageAlreadyWaiting", {FID});
  TObjRef<TAccountData> account = FContext.Accounts->GetAccount(player);
  bool usedTicket = false, paid = false;
  // PayEntry moves the money; a non-empty result is the message key of the refusal, and then
  // nothing is queued.
  if (const std::string refusal = PayEntry(*account, cmd, false, usedTicket, paid);
      !refusal.empty())
    return Notify(notify, player, lang, refusal, {FID});
  FContext.Event("Table", player + " registers for " + FID);
  FWaiting.push_back({player, false, lang});
  FListNotices.push_back({player, true, true});
  // p is the new 1-based position. A position past MaxEntrants is still accepted but reported as
  // overflow, e.g. MaxEntrants 9 and p 10.
  const int p = static_cast<int>(FWaiting.size());
  const std::string max = std::to_string(FConfig.MaxEntrants), pos = std::to_string(p);
  if (notify) {
    if (p > FConfig.MaxEntrants)
      Message(player, lang, "MessageOverflow", {FID, max, pos});
    else
      Message(player, lang, "MessageRegistered", {FID, pos, max});
  }
  // Amount is buy-in plus fee as one sum when money moved, otherwise 0, followed by "+" and the
  // ticket when a ticket was taken.
  std::string amount = paid ? AmountToStr(FConfig.BuyIn + FConfig.EntryFee) : "0";
  if (usedTicket) amount += "+" + FConfig.Ticket;
  Callback("TourneyRegister", FContext.Settings->bValue(vtCallbackTourneyRegister),
           {{"Player", player}, {"Amount", amount}, {"Late", "No"}});
}

// Checks without moving anything whether a name could enter. A held ticket is enough, and a
// required ticket must be held. Otherwise the balance in the tournament's currency must cover
// buy-in plus fee, unless negOk.
bool TTournament::CanBuyIn(std::string_view name, bool negOk) const {
  if (!FContext.Accounts) return false;
  TObjRef<TAccountData> account = FContext.Accounts->GetAccount(name);
  if (!account) return false;
  const TTournamentConfig config = Config();
  // HasTicket is read as a count, and any positive count means the ticket is held.
  const bool held = !config.Ticket.empty() && account->HasTicket(config.Ticket) > 0;
  if (config.TicketRequired) return held;
  if (held) return true;
  const TCurrency currency = config.PrimaryCurrency ? curPrimary : curSecondary;
  return negOk || account->GetBalanceOf(currency) >= config.BuyIn + config.EntryFee;
}

std::string TTournament::PayEntry(TAccountData& account, const TPacket& cmd, bool late,
                                  bool& usedTicket, bool& paid) {
  const std::string player = account.GetPlayer();
  const std::string& ticket = FConfig.Ticket;
  // IgnoreTicket=yes makes the player pay with money even while holding the ticket.
  const bool held = !SameText(cmd.Value("IgnoreTicket"), "yes") && !ticket.empty() &&
                    account.HasTicket(ticket) > 0;
  if (FConfig.TicketRequired && !held) return "BuyInNoTicket";
  usedTicket = held;
  // A held ticket replaces the money, except when the ticket is required and not funded; then both
  // the ticket and the buy-in are taken.
  paid = !(held && (!FConfig.TicketRequired || FConfig.TicketFunded));
  const bool negOk = FContext.Settings->bValue(FConfig.PrimaryCurrency ? vtBalanceNegative
                                                                        : vtBalanceNegative2);
  // The currency's negative-balance setting is the default; a Negative field in the command
  // overrides it either way.
  TAllowNegative mode = negOk ? negAllow : negSkip;
  if (cmd.Has("Negative")) mode = SameText(cmd.Value("Negative"), "yes") ? negAllow : negSkip;

  TAccountMove move;
  move.Currency = Currency();
  move.AllowNeg = mode;
  move.Source = FID + " reg";
  const std::string houseSource = player + " reg " + FID;
  if (paid) {
    // The buy-in goes to the tourney house account and a positive fee to the fee account, both
    // with the same source text.
    move.Shares.push_back({haTourney, FConfig.BuyIn, houseSource, {}, {}});
    if (FConfig.EntryFee > Amount())
      move.Shares.push_back({haFee, FConfig.EntryFee, houseSource, {}, {}});
    move.FeesDelta = FConfig.EntryFee;
  }
  if (held) move.TicketTaken = ticket;
  // The entry's crash line changes with the money: registered players are
  // on the registration list, late entrants on the run list.
  TCrashList& list = late ? FCrashRun : FCrashReg;
  // The crash line is set before the move and rides in the same batch through HeldEntry, so money
  // and line are stored together; a refused move puts the old line back.
  const std::string oldLine = list.GetText(player);
  list.SetText(player, RegLine(paid, held ? ticket : ""));
  if (CrashOn()) move.Extra.push_back(list.HeldEntry());
  if (!account.MoveWithHouse(move)) {
    list.SetText(player, oldLine);
    return "BuyInChips";
  }
  if (CrashOn()) list.SaveFile();
  // Ticket entrants are recorded here so that an unregister gives the ticket back.
  if (held) FTicketPlayers.push_back(player);
  return "";
}

void TTournament::RegisterLate(const TPacket& cmd, const std::string& player, int lang) {
  const bool notify = SameText(cmd.Value("Notify"), "yes");
  // A player still seated in the run cannot enter again.
  for (const TTourneyPlayer& p : FPlayerList)
    if (SameText(p.Player, player))
      return Notify(notify, player, lang, "MessageAlreadySeated", {FID});
  // played counts his earlier finished entries. Refusal starts only above MaxReentries, e.g.
  // MaxReentries 2 still lets a player with 2 finished entries in.
  const int played = static_cast<int>(
      std::count_if(FFinishedList.begin(), FFinishedList.end(),
                    [&](const TTourneyPlayer& p) { return SameText(p.Player, player); }));
  const std::string maxText = std::to_string(FConfig.MaxReentries);
  if (played > FConfig.MaxReentries)
    return Notify(notify, player, lang, "MessageAlreadyPlayedMax", {FID, maxText});
  TObjRef<TAccountData> account = FContext.Accounts->GetAccount(player);
  // A returning player's earlier ticket entry is counted apart, so that
  // the new entry's ticket (or payment) is judged on its own.
  const auto before = std::find(FTicketPlayers.begin(), FTicketPlayers.end(), player);
  const bool hadTicket = before != FTicketPlayers.end();
  if (hadTicket) FTicketPlayers.erase(before);
  bool usedTicket = false, paid = false;
  if (const std::string refusal = PayEntry(*account, cmd, true, usedTicket, paid);
      !refusal.empty()) {
    // On refusal the earlier ticket mark is restored, so FTicketPlayers is as before.
    if (hadTicket) FTicketPlayers.push_back(player);
    return Notify(notify, player, lang, refusal, {FID});
  }
  if (hadTicket) ++FPreviousTickets;

  TTourneyPlayer entry;
  entry.Player = player;
  entry.Lang = lang;
  int64_t chips = FConfig.StartingChips;
  // Only a first entry is penalised. A positive LatePenalty takes that many chips once; a negative
  // one is added once per started minute since the start, at least one minute.
  if (played == 0 && FConfig.LatePenalty > 0) chips -= FConfig.LatePenalty;
  if (played == 0 && FConfig.LatePenalty < 0) {
    int64_t minutes = 1;
    if (FStatus != tsStarting) {
      const uint32_t elapsed = FTimer->Tick() - FTrnyStart;
      // Elapsed milliseconds are rounded up to whole minutes, e.g. 61000 gives 2 and 60000 gives
      // 1.
      minutes = std::max<int64_t>(1, (int64_t{elapsed} + 59999) / 60000);
    }
    chips += FConfig.LatePenalty * minutes;
  }
  // Bonus-ticket chips are added before the clamp, so they count toward kMaxStack.
  chips += account->RedeemBonusTicket(FConfig.BonusTicket, FID);
  // A penalty larger than the stack still leaves a chip to play with.
  entry.Chips = std::clamp<int64_t>(chips, 1, kMaxStack);
  entry.LastChips = entry.Chips;
  entry.OwnBounty = FConfig.Bounty;
  entry.NoShow = false;
  entry.TimeBank = FConfig.BankClock;
  entry.DisTimeBank = FConfig.DisBank;
  // An entry not made from the client starts sitting out now.
  if (cmd.Value("Source") != "Client") entry.SitoutStart = FTimer->Now();
  if (paid) entry.PaidChips = FConfig.BuyIn + FConfig.EntryFee;
  entry.PaidTicket = usedTicket;
  const TAccountRecord profile = account->Snapshot();
  entry.Avatar = profile.Avatar;
  entry.Location = profile.Location;
  entry.Title = profile.Title;

  FContext.Event("Table", player + " registers late for " + FID);
  std::string amount = paid ? AmountToStr(FConfig.BuyIn + FConfig.EntryFee) : "0";
  if (usedTicket) amount += "+" + FConfig.Ticket;
  Callback("TourneyRegister", FContext.Settings->bValue(vtCallbackTourneyRegister),
           {{"Player", player}, {"Amount", amount}, {"Late", "Yes"}});

  FPlayerList.push_back(std::move(entry));
  SortPlayerList();
  ++FEntrants;
  ++FLateEntrants;
  if (played == 0) ++FUniques;
  // Every finished entry drops one place, since the new entrant will finish above all of them.
  for (TTourneyPlayer& p : FFinishedList) ++p.Place;
  // Reaching MaxEntrants closes late registration with this dealer message.
  if (FEntrants >= FConfig.MaxEntrants) EndLateReg("DealerLateRegFull");
  SeatLateEntrant(player);
  // Prizes are recomputed for the larger field before the run list and the crash files are
  // rewritten.
  ComputePrizesLocked();
  RebuildRunList();
  SaveCrashFiles();
}

void TTournament::CmdUnregister(const TPacket& cmd) {
  std::string player = cmd.Value("Player");
  // A trailing " *" on the name is dropped before the lookup.
  if (player.size() >= 2 && player.ends_with(" *")) player.resize(player.size() - 2);
  if (player.empty()) return;
  TWriteLock lock(FLock);
  const bool waiting = std::any_of(FWaiting.begin(), FWaiting.end(),
                                   [&](const auto& w) { return SameText(w.Player, player); });
  if (!waiting) {
    // The MessageNotWaiting reply is sent without looking at Notify.
    Message(player, LangOf(cmd), "MessageNotWaiting", {FID});
    return;
  }
  Unregister(player);
}

// Returns the Amount text of the refund, or an empty string when the name is not waiting;
// callback=false leaves the callback to a batch caller.
std::string TTournament::Unregister(const std::string& name, bool callback) {
  const auto it = std::find_if(FWaiting.begin(), FWaiting.end(),
                               [&](const auto& w) { return SameText(w.Player, name); });
  if (it == FWaiting.end()) return "";
  const std::string player = it->Player;
  // The refund mirrors the registration: negative shares for buy-in and fee, and the ticket given
  // back if one was taken.
  const bool paid = PlayerPaid(player);
  const auto ticketIt = std::find(FTicketPlayers.begin(), FTicketPlayers.end(), player);
  const bool ticket = ticketIt != FTicketPlayers.end();
  // Without an account no money moves, but the entry is still removed below.
  TObjRef<TAccountData> account =
      FContext.Accounts ? FContext.Accounts->GetAccount(player) : TObjRef<TAccountData>();
  if (account) {
    TAccountMove move;
    move.Currency = Currency();
    move.Source = FID + " unreg";
    const std::string houseSource = player + " unreg " + FID;
    if (paid) {
      move.Shares.push_back({haTourney, -FConfig.BuyIn, houseSource, {}, {}});
      if (!FConfig.EntryFee.IsZero())
        move.Shares.push_back({haFee, -FConfig.EntryFee, houseSource, {}, {}});
      move.FeesDelta = -FConfig.EntryFee;
    }
    if (ticket) move.TicketGiven = FConfig.Ticket;
    const std::string oldLine = FCrashReg.GetText(player);
    FCrashReg.SetText(player, "");
    if (CrashOn()) move.Extra.push_back(FCrashReg.HeldEntry());
    // A refused refund still takes the player off the waiting list; only the restored crash line
    // and the error remain.
    if (!account->MoveWithHouse(move)) {
      // The line stays for crash recovery to pay at the next start.
      FCrashReg.SetText(player, oldLine);
      AddError("Tournament " + FID + ": refund of " + player + " refused");
    } else if (CrashOn()) {
      FCrashReg.SaveFile();
    }
  }
  FWaiting.erase(it);
  if (ticket) FTicketPlayers.erase(ticketIt);
  FListNotices.push_back({player, true, false});
  FContext.Event("Table", player + " unregisters from " + FID);
  std::string amount = paid ? AmountToStr(FConfig.BuyIn + FConfig.EntryFee) : "0";
  if (ticket) amount += "+" + FConfig.Ticket;
  if (callback)
    Callback("TourneyUnregister", FContext.Settings->bValue(vtCallbackTourneyUnregister),
             {{"Player", player}, {"Amount", amount}});
  return amount;
}

// Each refund is its own batch with the registration list's row (a kill
// in the middle leaves the rest on the list for recovery); the operator
// hears of them all in one callback.
void TTournament::UnregisterPlayers(size_t keep) {
  // Names are copied first because Unregister erases from FWaiting; keep is the number of entries
  // at the front that stay waiting.
  std::vector<std::string> names;
  for (size_t i = keep; i < FWaiting.size(); ++i) names.push_back(FWaiting[i].Player);
  std::string players, amounts;
  for (const std::string& name : names) {
    const std::string amount = Unregister(name, false);
    // An empty result means the name was already gone, so it is left out of both lists.
    if (amount.empty()) continue;
    // Players and amounts are joined with commas in the same order, so the nth name pairs with the
    // nth amount.
    players += (players.empty() ? "" : ",") + name;
    amounts += (amounts.empty() ? "" : ",") + amount;
  }
  if (!players.empty())
    Callback("TourneyUnregister", FContext.Settings->bValue(vtCallbackTourneyUnregister),
             {{"Player", players}, {"Amount", amounts}});
}

// Only the sender's own vote changes; a name not waiting is ignored, and any Checked value other
// than Yes clears the vote.
void TTournament::CmdStartNow(const TPacket& cmd) {
  const std::string player = cmd.Value("Player");
  TWriteLock lock(FLock);
  for (TTourneyWaiting& w : FWaiting)
    if (SameText(w.Player, player)) w.Vote = SameText(cmd.Value("Checked"), "Yes");
}

}  // namespace q7
