/*
 * Turns a TTourneyLobbyInput snapshot into the tournament's lobby line, information pane, player
 * and waiting lists, rank lists and status summaries, without keeping any state. Language texts
 * and settings come through TTextReaders, and either reader may be absent, in which case captions
 * come out empty and settings read as false. TourneyStatus supplies the status column of
 * TourneyLobbyPacket. TourneyTimeText supplies the Time field of the player and status packets,
 * and TourneyStackStats feeds TourneyStatusInfo. The private helpers PayoutLines and BlindLines
 * build the lower part of the information pane.
 */
#include "tournaments/TourneyPackets.h"

#include <algorithm>

#include "core/AmountText.h"
#include "core/Captions.h"
#include "core/DateTime.h"
#include "core/GameNames.h"
#include "core/Hashes.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "table/PacketText.h"

namespace q7 {
namespace {

// The "no scheduled start" value. It is compared both with the configured StartTime and with its
// UTC conversion.
constexpr std::string_view kNoStartTime = "0000-00-00 00:00";

// Gives an empty string when no LangText reader is set, so packets can still be built without
// language strings.
std::string Text(const TTextReaders& texts, std::string_view key, int language) {
  return texts.LangText ? texts.LangText(key, language) : std::string();
}

// False when there is no Setting reader; TextToBool falls back to false for text it cannot read as
// a flag.
bool Setting(const TTextReaders& texts, std::string_view key) {
  return texts.Setting && TextToBool(texts.Setting(key), false);
}

bool IsMixed(const TTournamentConfig& c) {
  return c.GameType == "Mixed";
}

// An empty start time and the placeholder both mean the tournament has no timed start.
bool HasStartTime(const TTournamentConfig& c) {
  return !c.StartTime.empty() && c.StartTime != kNoStartTime;
}

// The run is on: the players are seated until the results are in.
bool RunOn(TTrnyStatus status) {
  switch (status) {
    case tsStarting:
    case tsPaused:
    case tsSync:
    case tsBreak:
    case tsPlaying:
    case tsResetting: return true;
    default: return false;
  }
}

// Never cuts text: a string already at or beyond the width comes back unchanged, which pushes the
// following column to the right.
std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The games of a mixed tournament in the order they rotate.
std::vector<std::string> GameList(const TTournamentConfig& c) {
  // Splits MixedList on commas, trims each name and skips blanks; for example "Holdem, ,Omaha"
  // gives {Holdem, Omaha}. It falls back to GameType when nothing is left, so the list is never
  // empty, which the modulo in BlindLines depends on.
  std::vector<std::string> games;
  for (const std::string& game : SplitText(c.MixedList, ","))
    if (!Trim(game).empty()) games.emplace_back(Trim(game));
  if (games.empty()) games.push_back(c.GameType);
  return games;
}

int64_t RemovedChips(const TTourneyLobbyInput& in) {
  int64_t chips = 0;
  // Counts only finished entries flagged Removed, that is, no-shows taken out before play; it
  // feeds the "removed" line of the info pane.
  for (const TTourneyPlayer& p : in.Finished)
    if (p.Removed) chips += p.Chips;
  return chips;
}

// The payout structure before the start: a heading, then each range and its
// percentages, up to the first range no field of this size can reach.
std::vector<std::string> PayoutLines(const TTournamentConfig& c, int language,
                                     const TTextReaders& texts) {
  const std::string caption = Text(texts, "GameEntrantsColumn", language);
  std::vector<std::string> lines;
  lines.push_back(caption + "   " + Text(texts, "GamePayouts", language) + " (%)");
  // Payout holds items separated by "|", each "range,pct,pct,...". With
  // "1-9,50,30,20|10-18,40,30,20,10" and MaxEntrants 9, the first range has low 1, which is at
  // most 9, so it prints "1-9" padded, then "50 30 20". The second has low 10, which is over 9, so
  // the loop stops and no later item is read. A range without a dash gets low 0 and is always
  // printed.
  for (const std::string& item : SplitText(c.Payout, "|")) {
    std::vector<std::string> parts = SplitText(item, ",");
    if (parts.empty() || Trim(parts[0]).empty()) continue;
    const std::string range(Trim(parts[0]));
    const size_t dash = range.find('-');
    const int64_t low = dash == std::string::npos ? 0 : StrToIntDef(range.substr(0, dash), 0);
    if (low > c.MaxEntrants) break;
    std::string line = PadRight(range, caption.size() + 2);
    for (size_t i = 1; i < parts.size(); ++i) {
      if (i > 1) line += ' ';
      line += Trim(parts[i]);
    }
    lines.push_back(std::move(line));
  }
  // Ticket prizes, when configured, follow the percentages after an empty line.
  const std::string tickets(Trim(c.PayoutTickets));
  if (!tickets.empty()) {
    lines.emplace_back();
    lines.push_back(Text(texts, "GamePayoutTickets", language) + " " + tickets);
  }
  return lines;
}

// The blind schedule: one line per level, the games of a mixed tournament
// in turn beside them.
std::vector<std::string> BlindLines(const TTournamentConfig& c, int language,
                                    const TTextReaders& texts) {
  const bool mixed = IsMixed(c);
  const std::vector<std::string> games = GameList(c);
  std::vector<std::string> lines;
  lines.emplace_back();
  std::string header = PadRight(Text(texts, "GameLevel", language) + " ", 10) +
                       Text(texts, "GameStakes", language) + " ";
  // Only mixed tournaments get a Game column, which starts at width 35.
  if (mixed) header = PadRight(std::move(header), 35) + Text(texts, "GameGame", language);
  lines.push_back(std::move(header));
  const std::vector<TBlindLevel> levels = ReadBlindLevels(c.Blinds);
  for (size_t i = 0; i < levels.size(); ++i) {
    const TBlindLevel& b = levels[i];
    // Mixed games rotate per level: with two games, levels 1, 3, 5 play the first game and levels
    // 2, 4, 6 the second.
    const std::string game = mixed ? games[i % games.size()] : c.GameType;
    // Games whose name starts with "Limit" show the big blind and twice it, for example 20 gives
    // "20/40". Other games show small blind/big blind. Either way the ante follows as a third
    // number.
    std::string stakes = game.starts_with("Limit")
                             ? std::to_string(b.BigBlind) + "/" + std::to_string(b.BigBlind * 2)
                             : std::to_string(b.SmallBlind) + "/" + std::to_string(b.BigBlind);
    std::string line = PadRight(std::to_string(i + 1), 10) + stakes + "/" +
                       std::to_string(b.Ante) + " ";
    if (mixed)
      line = PadRight(std::move(line), 35) + GameCaption(game, language, texts.LangText);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

bool TourneyIsSitNGo(const TTournamentConfig& config, const TTextReaders& texts) {
  return (config.StartFull || config.StartOnDemand) && Setting(texts, "SitAndGoTab");
}

TTourneyStatusText TourneyStatus(const TTourneyLobbyInput& in, int language,
                                 const TTextReaders& texts) {
  const TTournamentConfig& c = in.Config;
  auto text = [&](std::string_view key) { return Text(texts, key, language); };
  // The late-registration note goes only into the shown text, never into the sort text.
  const std::string late = in.LateRegPeriod ? " " + text("StatusLateReg") : "";
  const int remaining = in.Remaining;
  TTourneyStatusText s;
  switch (in.Status) {
    case tsClosed: s.Starts = text("StatusOffline"); break;
    case tsClosing: s.Starts = text("StatusClosing") + "..."; break;
    case tsRegistering:
      if (HasStartTime(c)) {
        // A timed start puts the literal "Time" here rather than a language text.
        s.Starts = "Time";
      } else if (c.StartFull) {
        s.Starts = text("StatusStartsFull");
      } else if (c.StartOnDemand) {
        // The sort text carries HexCode numbers, fixed width per the header, so that text ordering
        // matches numeric ordering. In decimal "10" would sort before "6".
        s.Starts = FillValues(text("StatusStartsOnDemand"), {std::to_string(c.MinPlayers)});
        s.StartsSort = FillValues(text("StatusStartsOnDemand"), {HexCode(c.MinPlayers)});
      } else {
        s.Starts = text("StatusStartsManual");
      }
      break;
    case tsStarting:
      s.Starts = text("StatusStarting") + ": " + std::to_string(in.Entrants) + late;
      s.StartsSort = text("StatusStarting") + ": " + HexCode(in.Entrants);
      break;
    case tsPaused: s.Starts = text("StatusPaused"); break;
    case tsResetting: s.Starts = text("StatusCompleteReset"); break;
    case tsSync:
    case tsBreak:
    case tsPlaying: {
      // An asterisk marks the last game and leads both the shown and the sort text, so those
      // entries sort together.
      const std::string last = in.LastGame ? "*" : "";
      s.Starts = last + text("StatusPlaying") + ": " + std::to_string(remaining) + "/" +
                 std::to_string(in.Entrants) + late;
      s.StartsSort = last + text("StatusPlaying") + ": " + HexCode(remaining) + "/" +
                     HexCode(in.Entrants);
      s.Running = true;
      break;
    }
  }
  // Statuses without their own sort text sort by the shown text.
  if (s.StartsSort.empty()) s.StartsSort = s.Starts;
  return s;
}

TPacket TourneyLobbyPacket(const TTourneyLobbyInput& in, int language,
                           const TTextReaders& texts) {
  const TTournamentConfig& c = in.Config;
  const std::string start = LocalToUTCText(c.StartTime, 16);
  // When the converted start equals the placeholder, "No" is sent instead of the placeholder text.
  const std::string startTime = start == kNoStartTime ? "No" : start;
  const TTourneyStatusText status = TourneyStatus(in, language, texts);
  std::string ticket;
  // The ticket field is "+" when a ticket is required and "," when it is optional, followed by the
  // GameT caption; it is empty with no ticket configured.
  if (!Trim(c.Ticket).empty())
    ticket = (c.TicketRequired ? "+" : ",") + Text(texts, "GameT", language);
  // A password takes precedence: "Yes+" when also private, otherwise "Yes". Without a password, a
  // register permission gives "Perm", or "Perm+" when an observe permission is also set.
  std::string password = "No";
  if (!c.Password.empty())
    password = c.Private ? "Yes+" : "Yes";
  else if (!Trim(c.PermRegister).empty())
    password = Trim(c.PermObserve).empty() ? "Perm" : "Perm+";
  TPacket packet;
  packet.AddQuoted("ID", c.GameID).Add("SnG", JSONFlag(TourneyIsSitNGo(c, texts)));
  packet.AddQuoted("Game", GameCaption(c.GameType, language, texts.LangText));
  packet.Add("GameIndex", GameIndex(c.GameType)).Add("Primary", JSONFlag(c.PrimaryCurrency));
  packet.Add("Shootout", JSONFlag(c.Shootout)).Add("Buyin", c.BuyIn).Add("EntryFee", c.EntryFee);
  packet.AddQuoted("Rebuy", c.MaxRebuys != 0 ? "+" + Text(texts, "GameR", language) : "");
  packet.AddQuoted("Reentry", c.MaxReentries != 0 ? "+" + Text(texts, "GameRE", language) : "");
  packet.AddQuoted("Ticket", ticket).Add("TS", c.Seats).Add("PreReg", JSONFlag(in.PreRegPeriod));
  // Reg is the size of the waiting list, and Tables is the number of table entries in TableCounts.
  packet.Add("Reg", static_cast<int64_t>(in.Waiting.size())).Add("Max", c.MaxEntrants);
  packet.AddQuoted("Starts", status.Starts).AddQuoted("StartsSort", status.StartsSort);
  packet.Add("StartMin", c.StartMin).AddQuoted("StartTime", startTime);
  // StartCode is flagged only for a positive code.
  packet.Add("StartCode", JSONFlag(c.StartCode > 0)).Add("Running", JSONFlag(status.Running));
  packet.Add("Tables", static_cast<int64_t>(in.TableCounts.size()));
  packet.AddQuoted("Password", password).AddQuoted("VisPerm", Trim(c.PermVisible));
  return packet;
}

TPacket TourneyInfoPacket(const TTourneyLobbyInput& in, int language, const TTextReaders& texts) {
  const TTournamentConfig& c = in.Config;
  auto text = [&](std::string_view key) { return Text(texts, key, language); };
  auto yesNo = [&](bool flag) { return GameYesNo(flag, language, texts.LangText); };
  // An empty permission shows as the GameYes text; any other permission is shown as its trimmed
  // text.
  auto orYes = [&](const std::string& perm) {
    const std::string trimmed(Trim(perm));
    return trimmed.empty() ? text("GameYes") : trimmed;
  };
  auto minutes = [&](int value) { return FillValues(text("GameMinutes"), {std::to_string(value)}); };
  auto seconds = [&](int value) { return FillValues(text("GameSeconds"), {std::to_string(value)}); };
  // Money is formatted with the primary or secondary currency format. The format is empty when
  // there is no Setting reader.
  const std::string format =
      texts.Setting ? texts.Setting(c.PrimaryCurrency ? "FormatPrimary" : "FormatSecondary") : "";
  auto money = [&](Amount value) { return TextToCurrency(AmountToStr(value), format); };
  std::vector<std::string> lines;
  auto line = [&](std::string caption, std::string value) {
    lines.push_back(std::move(caption) + "|" + std::move(value));
  };

  line(text("GameTournamentName"), c.GameID);
  // The type is chosen in this order: shootout, rebuy, reentry, then freezeout. A shootout with
  // rebuys still shows as a shootout.
  line(text("GameType"), text(c.Shootout              ? "GameShootout"
                              : c.MaxRebuys != 0      ? "GameRebuy"
                              : c.MaxReentries != 0   ? "GameReentry"
                                                      : "GameFreezeout"));
  line(text("GameGame") + ":", GameCaption(c.GameType, language, texts.LangText));
  if (IsMixed(c)) {
    int n = 0;
    for (const std::string& game : GameList(c))
      line("  " + std::to_string(++n) + ":", GameCaption(game, language, texts.LangText));
  }
  lines.push_back(text("GamePermissions"));
  line("  " + text("GameVisible"), orYes(c.PermVisible));
  // A password replaces the register and unregister permissions in the pane, and a private
  // tournament shows the password in place of the observe permission.
  line("  " + text("GameRegister"), c.Password.empty() ? orYes(c.PermRegister) : text("GamePassword"));
  line("  " + text("GameUnregister"),
       c.Password.empty() ? orYes(c.PermUnregister) : text("GamePassword"));
  line("  " + text("GameObserve"), c.Private ? text("GamePassword") : orYes(c.PermObserve));
  line("  " + text("GamePlayerChat"), orYes(c.PermPlayerChat));
  line("  " + text("GameObserverChat"), orYes(c.PermObserverChat));
  line(text("GameMaxEntrants"), std::to_string(c.MaxEntrants));
  line(text("GameSeatsPerTable"), std::to_string(c.Seats));
  std::string buyIn = TextToCurrency(AmountToStr(c.BuyIn) + "+" + AmountToStr(c.EntryFee), format);
  if (c.MaxRebuys != 0)
    buyIn += "+" + text("GameR");
  else if (c.MaxReentries != 0)
    buyIn += "+" + text("GameRE");
  line(text("GameBuyIn"), buyIn);
  // The PKO note is shown only for a positive bounty with PKOBounty set.
  line(text("GameBounty"), money(c.Bounty) + (c.Bounty > Amount() && c.PKOBounty
                                                   ? " (" + text("GamePKO") + ")"
                                                   : ""));
  if (!Trim(c.Ticket).empty()) {
    line(text("GameTicket"), std::string(Trim(c.Ticket)));
    line(text("GameTicketRequired"), yesNo(c.TicketRequired));
    line(text("GameTicketFunded"), yesNo(c.TicketFunded));
  }
  if (c.RebuyLevels > 0) {
    line(text("GameRebuyFee"),
         TextToCurrency(AmountToStr(c.RebuyCost) + "+" + AmountToStr(c.RebuyFee), format));
    if (c.MaxRebuys != 0) line(text("GameRebuyThreshold"), std::to_string(c.Threshold));
    // A negative MaxRebuys shows as unlimited; AddChipsPurchase likewise skips its limit check
    // when MaxRebuys is negative.
    line(text("GameRebuysMax"),
         c.MaxRebuys < 0 ? text("GameUnlimited") : std::to_string(c.MaxRebuys));
    line(text("GameRebuyLevels"), std::to_string(c.RebuyLevels));
    line(text("GameAddOnChips"), std::to_string(c.AddOnChips));
  }
  if (c.MaxReentries > 0) line(text("GameReentryMax"), std::to_string(c.MaxReentries));
  line(text("GameRegPeriod"), c.RegMinutes == 0 ? text("GameUnlimited") : minutes(c.RegMinutes));
  line(text("GameLateReg"), c.LateRegMinutes > 0 ? minutes(c.LateRegMinutes) : text("GameNo"));
  if (c.LatePenalty > 0) line(text("GameLatePenalty"), std::to_string(c.LatePenalty));
  // A negative penalty is shown as its size through GameLatePenaltyMin, widened to 64 bits before
  // it is negated.
  if (c.LatePenalty < 0)
    line(text("GameLatePenalty"),
         FillValues(text("GameLatePenaltyMin"), {std::to_string(-int64_t{c.LatePenalty})}));
  line(text("GameICMChop"), std::to_string(c.PlayerChopMax));
  line(text("GameStartingChips"), std::to_string(c.StartingChips));
  if (!Trim(c.BonusTicket).empty()) line(text("GameBonusTicket"), std::string(Trim(c.BonusTicket)));
  const bool timed = HasStartTime(c);
  // The hold minutes are added only to a timed start with a positive StartTimeHold. The minimum
  // players line appears only for a timed start.
  line(text("GameStartAtTime"), yesNo(timed) + (timed && c.StartTimeHold > 0
                                                    ? " (+" + minutes(c.StartTimeHold) + ")"
                                                    : ""));
  if (timed) line(text("GameMinPlayers"), std::to_string(c.MinPlayers));
  line(text("GameStartWhenFull"), yesNo(c.StartFull));
  line(text("GameStartOnDemand"),
       c.StartOnDemand ? FillValues(text("GameRegs"), {std::to_string(c.MinPlayers)})
                       : text("GameNo"));
  line(text("GameStartNowVotes"), c.StartMin > 0 ? std::to_string(c.StartMin) : text("GameNo"));
  line(text("GameStartWithCode"), yesNo(c.StartCode != 0));
  line(text("GameNoShowMinutes"), std::to_string(c.NoShowMinutes));
  std::string bonus = money(c.PrizeBonus);
  if (c.MultiplyBonus == "Min") bonus += " (" + text("GameGuaranteedMin") + ")";
  if (c.MultiplyBonus == "Yes") bonus += " (" + text("GamePerEntrant") + ")";
  line(text("GamePrizeBonus"), bonus);
  line(text("GameTurnClock"), seconds(c.TurnClock));
  // When BankReset is set, both the bank size and the reset value are shown; otherwise only the
  // bank size in seconds.
  line(text("GameTimeBank"),
       c.BankReset != 0 ? FillValues(text("GameTimeBankValues"),
                                     {std::to_string(c.BankClock), std::to_string(c.BankReset)})
                        : seconds(c.BankClock));
  line(text("GameDisProtect"), seconds(c.DisBank));
  line(text("GameLevelDuration"), minutes(c.LevelDuration));
  if (c.BreakTime <= 0)
    line(text("GameBreak"), text("GameNo"));
  else
    line(text("GameBreak"),
         FillValues(text(c.BreakSync ? "GameBreakSync" : "GameBreakInterval"),
                    {std::to_string(c.BreakTime), std::to_string(c.BreakInterval)}));
  line(text("GameUnregLogout"), yesNo(c.UnregLogout));
  lines.emplace_back();

  std::vector<std::string> after;
  // While the run is on, the pane shows the live counts and the computed prizes. Before or after
  // it, the pane shows the configured payout structure instead. The blind schedule is always added
  // last.
  if (RunOn(in.Status)) {
    line(text("GameEntrants"), std::to_string(in.Entrants));
    line(text("GameEntrantsLate"), std::to_string(in.LateEntrants));
    if (in.NoShowCount > 0)
      line(text("GameRemoved"),
           std::to_string(in.NoShowCount) + " (" +
               FillValues(text("GameChips"), {std::to_string(RemovedChips(in))}) + ")");
    line(text("GameRebuys"), std::to_string(in.RebuyCount));
    line(text("GameAddOns"), std::to_string(in.AddOnCount));
    line(text("GamePrizePool"), money(in.Prizes.Pool));
    line(text("GamePlacesPaid"), std::to_string(in.Prizes.PrizePlaces));
    // One line per paid place, from 1 up to PrizePlaces, each with its prize from the computed
    // prize table.
    for (int place = 1; place <= in.Prizes.PrizePlaces; ++place)
      line(FillValues(text("GamePlace"), {std::to_string(place)}), money(in.Prizes.Prize(place)));
    if (!in.TicketPrizes.empty()) {
      lines.emplace_back();
      line(text("GameTicketsPaid"), std::to_string(in.TicketPrizes.size()));
      for (size_t i = 0; i < in.TicketPrizes.size(); ++i)
        line(FillValues(text("GamePlace"), {std::to_string(i + 1)}), in.TicketPrizes[i]);
    }
  } else {
    after = PayoutLines(c, language, texts);
  }
  for (std::string& blind : BlindLines(c, language, texts)) after.push_back(std::move(blind));

  TPacket packet;
  packet.AddQuoted("Command", "TableInfo").AddQuoted("Table", "").AddQuoted("Type", "T");
  packet.AddQuoted("Desc", c.Description);
  // The upper lines (caption|value) and the lower plain lines are passed separately to AddPane.
  AddPane(packet, lines, after);
  return packet;
}

std::string TourneyTimeText(const TTourneyLobbyInput& in) {
  // Empty unless the run is on, it is not resetting, and StartMinutes is not negative. For
  // example, 125 minutes gives "2:05" and 59 gives "0:59".
  if (!RunOn(in.Status) || in.Status == tsResetting || in.StartMinutes < 0) return {};
  const int64_t minutes = in.StartMinutes % 60;
  return std::to_string(in.StartMinutes / 60) + ":" + (minutes < 10 ? "0" : "") +
         std::to_string(minutes);
}

TPacket TourneyPlayerPacket(const TTourneyLobbyInput& in, const TTextReaders& texts) {
  // Four parallel arrays with one entry per player. Players still in take their list position as
  // rank, which is chip order once the list is sorted. Finished players follow with an empty
  // table, a word for chips, and their stored place.
  TJsonArray names, tables, chips, ranks;
  int rank = 0;
  for (const TTourneyPlayer& p : in.Players) {
    names.Quoted(p.Player);
    tables.Number(p.TableNum);
    chips.Number(p.LastChips);
    ranks.Number(++rank);
  }
  for (const TTourneyPlayer& p : in.Finished) {
    names.Quoted(p.Player);
    tables.Empty();
    chips.Quoted(p.Removed ? "Removed" : "Finished");
    ranks.Number(p.Place);
  }
  TPacket packet;
  packet.AddQuoted("Command", "PlayerInfo").AddQuoted("Table", in.Config.GameID);
  packet.AddQuoted("Type", "T").Add("SnG", JSONFlag(TourneyIsSitNGo(in.Config, texts)));
  packet.AddQuoted("Time", TourneyTimeText(in));
  // Count covers both lists, matching the length of each array.
  packet.Add("Count", static_cast<int64_t>(in.Players.size() + in.Finished.size()));
  packet.Add("Player", names.Text()).Add("TNum", tables.Text());
  packet.Add("Chips", chips.Text()).Add("Rank", ranks.Text());
  return packet;
}

TPacket TourneyPlayerInfo(const TTourneyLobbyInput& in) {
  TPacket packet;
  packet.Add("Time", TourneyTimeText(in));
  // Key numbers run on from players still in into finished ones. For example, three playing and
  // two out give Player1 to Player5 and Count 5.
  int n = 0;
  for (const TTourneyPlayer& p : in.Players) {
    const std::string k = std::to_string(++n);
    int64_t away = 0;
    // Away time is measured only when a sit-out start is set and lies before Now. It is cut to
    // whole minutes, and finished players always get 0.
    if (p.SitoutStart != std::chrono::system_clock::time_point() && in.Now > p.SitoutStart)
      away = std::chrono::duration_cast<std::chrono::minutes>(in.Now - p.SitoutStart).count();
    packet.Add("Player" + k, p.Player).Add("Table" + k, p.TableNum).Add("Seat" + k, p.SeatNum);
    packet.Add("Chips" + k, p.LastChips).Add("Rebuys" + k, p.RebuyCount);
    packet.Add("AddOns" + k, p.AddOnCount).Add("Rank" + k, n);
    packet.Add("NoShow" + k, YesNo(p.NoShow)).Add("Away" + k, away);
  }
  for (const TTourneyPlayer& p : in.Finished) {
    const std::string k = std::to_string(++n);
    packet.Add("Player" + k, p.Player).Add("Table" + k, 0).Add("Seat" + k, 0);
    packet.Add("Chips" + k, p.Removed ? "Removed" : "Finished").Add("Rebuys" + k, p.RebuyCount);
    packet.Add("AddOns" + k, p.AddOnCount).Add("Rank" + k, p.Place);
    packet.Add("NoShow" + k, YesNo(p.NoShow)).Add("Away" + k, 0);
  }
  packet.Add("Count", n);
  return packet;
}

TTourneyStacks TourneyStackStats(const TTourneyLobbyInput& in) {
  TTourneyStacks stacks;
  // An empty list leaves all three values at 0.
  if (in.Players.empty()) return stacks;
  int64_t sum = 0;
  for (const TTourneyPlayer& p : in.Players) sum += p.LastChips;
  // Relies on Players being ordered most chips first, so front is the largest stack and back the
  // smallest. The average is truncated: stacks 1001, 1000 and 1000 sum to 3001, giving 1000.
  stacks.Largest = in.Players.front().LastChips;
  stacks.Smallest = in.Players.back().LastChips;
  stacks.Average = sum / static_cast<int64_t>(in.Players.size());
  return stacks;
}

TPacket TourneyStatusInfo(const TTourneyLobbyInput& in) {
  const TTourneyStacks stacks = TourneyStackStats(in);
  TPacket packet;
  packet.Add("Time", TourneyTimeText(in)).Add("LevelNumber", in.Level);
  packet.Add("LevelSeconds", in.LevelSecondsRaw).Add("Entrants", in.Entrants);
  packet.Add("LateRegs", in.LateEntrants).Add("Playing", in.Remaining);
  packet.Add("Removed", in.NoShowCount).Add("Rebuys", in.RebuyCount).Add("AddOns", in.AddOnCount);
  packet.Add("Smallest", stacks.Smallest).Add("Average", stacks.Average);
  packet.Add("Largest", stacks.Largest).Add("Prizepool", in.Prizes.Pool);
  packet.Add("Payouts", in.Prizes.PrizePlaces);
  for (int place = 1; place <= in.Prizes.PrizePlaces; ++place)
    packet.Add("Payout" + std::to_string(place), in.Prizes.Prize(place));
  return packet;
}

TPacket TourneyWaitPacket(const TTourneyLobbyInput& in, const TTextReaders& texts) {
  TJsonArray names;
  // Players who voted to start now get " *" after their name.
  for (const TTourneyWaiter& w : in.Waiting) names.Quoted(w.Player + (w.Vote ? " *" : ""));
  TPacket packet;
  packet.AddQuoted("Command", "Waiting").AddQuoted("Table", in.Config.GameID);
  packet.AddQuoted("Type", "T").Add("SnG", JSONFlag(TourneyIsSitNGo(in.Config, texts)));
  packet.Add("Count", static_cast<int64_t>(in.Waiting.size()));
  packet.Add("LateReg", JSONFlag(in.LateRegPeriod)).Add("Wait", names.Text());
  return packet;
}

TPacket TourneyPlayerRanks(const TTourneyLobbyInput& in) {
  TPacket packet;
  int rank = 0;
  // Players still in are ranked by list position. Finished ones use their place, so a re-entered
  // name can appear once per entry.
  for (const TTourneyPlayer& p : in.Players) packet.Add(p.Player, ++rank);
  for (const TTourneyPlayer& p : in.Finished) packet.Add(p.Player, p.Place);
  return packet;
}

int TourneyPlayerRank(const TTourneyLobbyInput& in, std::string_view player) {
  // Players still in return their 1-based position. A name found in neither list returns 0.
  for (size_t i = 0; i < in.Players.size(); ++i)
    if (SameText(in.Players[i].Player, player)) return static_cast<int>(i) + 1;
  // A player who re-entered is ranked by his last entry.
  for (size_t i = in.Finished.size(); i-- > 0;)
    if (SameText(in.Finished[i].Player, player)) return in.Finished[i].Place;
  return 0;
}

std::string TourneyPlayerCounts(const TTourneyLobbyInput& in) {
  TJsonArray counts;
  for (int count : in.TableCounts) counts.Number(count);
  return counts.Text();
}

}  // namespace q7
