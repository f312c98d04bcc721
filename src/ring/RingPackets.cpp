/*
 * Builds what a ring table sends out from one TRingPacketInput: the table state as arrays with one
 * entry per seat, the lobby row, the player, waiting and balance lists, one player's statistics
 * and the table info pane. It also gives short names for game type, limit and mix, and the stakes
 * texts for banners and hand histories. Each builder only reads its input. Labels and settings
 * come through the TTextReaders callbacks, and a missing reader gives empty text or false. Seat
 * loops stop at Seats, which clamps the configured count to the range 0 to kMaxSeats.
 */
#include "ring/RingPackets.h"

#include <algorithm>

#include "core/AmountText.h"
#include "core/Captions.h"
#include "core/DateTime.h"
#include "core/GameNames.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"
#include "table/PacketText.h"
#include "table/TableSeat.h"

namespace q7 {
namespace {

using namespace std::chrono;

using TArray = TJsonArray;

std::string Flag(bool flag) {
  return flag ? "\"Yes\"" : "\"No\"";
}

// With no setting reader, the answer is false. A value that TextToBool cannot read also gives
// false.
bool Setting(const TTextReaders& texts, std::string_view key) {
  return texts.Setting && TextToBool(texts.Setting(key), false);
}

std::string Text(const TTextReaders& texts, std::string_view key, int language) {
  return texts.LangText ? texts.LangText(key, language) : std::string();
}

std::string Fill(std::string text, std::initializer_list<std::string_view> values) {
  return FillValues(std::move(text), values);
}

// This clamp keeps every seat loop below from reading more than kMaxSeats entries of in.Seats,
// whatever the configuration holds.
int Seats(const TRingPacketInput& in) {
  return std::clamp(in.Config.Seats, 0, kMaxSeats);
}

bool IsMixed(const TRingGameConfig& config) {
  const int index = GameIndex(config.GameType);
  return index == 42 || index == 43;
}

// The table plays bets (small and big bet), not blinds.
bool PlaysLimit(const TRingGameConfig& config, std::string_view game) {
  // On a mixed table, the table's own type stands for the whole list. It counts as limit only when
  // ListAllLimit says every listed game is limit. A single game from the list is judged by its own
  // limit form.
  if (IsMixed(config) && game == config.GameType) return ListAllLimit(config.MixedList);
  return GameLimitForm(game) == lfLimit;
}

// Small and big stake: the bets of a Limit game, else the blinds; none at 6+ Hold'em.
std::pair<Amount, Amount> Stakes(const TRingGameConfig& config, std::string_view game) {
  if (PlaysLimit(config, game)) return {config.SmallBet, config.BigBet};
  // The six plus check comes after the limit check, so a limit form still reports its bets.
  if (IsSixPlusHoldem(game)) return {Amount(), Amount()};
  return {config.SmallBlind, config.BigBlind};
}

int64_t MinutesSince(system_clock::time_point since, system_clock::time_point now) {
  // An unset start time, or one later than now, counts as zero minutes, so the result is never
  // negative.
  if (since == system_clock::time_point() || now < since) return 0;
  return duration_cast<minutes>(now - since).count();
}

bool SittingOut(const TTableSeat& seat) {
  return seat.Status == ssSitOut && seat.SitoutStart != TTableTime();
}

// part / whole as a percentage with one decimal, rounded half up.
std::string Percent(int64_t part, int64_t whole) {
  if (whole <= 0) return "0.0";
  // Adding whole before dividing by 2 * whole rounds half up. For example, Percent(1, 16) gives
  // (2000 + 16) / 32 = 63, shown as "6.3". Percent(2, 3) gives 4003 / 6 = 667, shown as "66.7".
  const int64_t tenths = (part * 2000 + whole) / (2 * whole);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

TPacket RingTablePacket(const TRingPacketInput& in, const TTextReaders& texts) {
  const int seats = Seats(in);
  const bool stud = IsStudGame(in.CurrentGame);
  const bool twiceIcon = Setting(texts, "RunTwiceIcon");
  TPacket packet;
  packet.Add("Password", Flag(!in.Config.Password.empty())).Add("Seats", seats);
  packet.Add("Dealer", in.Dealer).Add("Special", in.Special).Add("Turn", in.Turn);
  packet.Add("Straddle", Flag(in.StraddleLive)).Add("RunItTwice", Flag(in.Config.RunItTwice));
  packet.AddQuoted("Game", ShortType(in.CurrentGame));

  TArray avatar, crc, player, title, level, custom, realName, gender, location, action, chips, time,
      away, bet, twice, bounty;
  std::array<TArray, kSeatCards> cards;
  // Every array gets one entry for each seat, empty or not, so index i means seat i + 1 in every
  // array. Bounty is always 0.
  for (int i = 0; i < seats; ++i) {
    const TTableSeat& s = in.Seats[i];
    bounty.Number(0);
    // An empty seat fills its place with empty entries. Action and time get 0, and twice gets No.
    if (s.IsEmpty()) {
      for (TArray* a : {&avatar, &crc, &player, &title, &level, &custom, &realName, &gender,
                        &location, &chips, &away, &bet})
        a->Empty();
      action.Number(0);
      time.Number(0);
      twice.Raw(Flag(false));
      for (auto& card : cards) card.Empty();
      continue;
    }
    avatar.Number(s.Avatar);
    crc.Quoted(s.AvatarCrc);
    player.Quoted(s.Player);
    title.Quoted(s.Title);
    level.Quoted(s.Level);
    custom.Quoted(s.Custom);
    realName.Quoted(s.RealName);
    gender.Quoted(s.Gender);
    location.Quoted(s.Location);
    action.Number(s.Action);
    chips.Money(s.Chips);
    time.Number(s.TimeBank);
    away.Quoted(SittingOut(s) ? SecondsToClock(MinutesSince(s.SitoutStart, in.Now)) : "");
    bet.Money(s.Bet);
    twice.Raw(Flag(s.RunTwice && twiceIcon));
    for (int c = 0; c < kSeatCards; ++c) {
      // Down cards stay face down for everybody until the seat shows.
      const bool down = stud ? (c == 0 || c == 1 || c == 6) : true;
      const int code = s.Cards[c];
      // A nonzero down card on a seat that has not shown is sent as 53 in place of its code. A
      // zero code is sent as 0.
      cards[c].Number(code != 0 && down && !s.Show ? 53 : code);
    }
  }
  packet.Add("Avatar", avatar.Text()).Add("AvatarCrc", crc.Text()).Add("Player", player.Text());
  packet.Add("Title", title.Text()).Add("Level", level.Text()).Add("Custom", custom.Text());
  packet.Add("RealName", realName.Text()).Add("Gender", gender.Text());
  packet.Add("Location", location.Text()).Add("Action", action.Text()).Add("Chips", chips.Text());
  packet.Add("Time", time.Text()).Add("Away", away.Text()).Add("Bet", bet.Text());
  packet.Add("Twice", twice.Text()).Add("Bounty", bounty.Text());
  for (int c = 0; c < kSeatCards; ++c) packet.Add("Card" + std::to_string(c + 1), cards[c].Text());

  TArray pots, board, board2;
  Amount total;
  for (const Amount pot : in.Pots) {
    pots.Money(pot);
    total += pot;
  }
  // Total is the sum of the pots plus every bet still in front of a seat. With pots of 100 and 40
  // and bets of 20 and 20, Total is 180.
  for (int i = 0; i < seats; ++i) total += in.Seats[i].Bet;
  for (int card : in.Board) board.Number(card);
  for (int card : in.Board2) board2.Number(card);
  packet.Add("Pot", pots.Text()).Add("Total", total);
  packet.Add("Board", board.Text()).Add("Board2", board2.Text());
  return packet;
}

TPacket RingLobbyPacket(const TRingPacketInput& in, int language, const TTextReaders& texts) {
  const TRingGameConfig& c = in.Config;
  const auto [low, high] = Stakes(c, c.GameType);
  int players = 0;
  // A seat counts toward Players when IsEmpty is false, so a reserved seat counts too.
  for (int i = 0; i < Seats(in); ++i) players += in.Seats[i].IsEmpty() ? 0 : 1;
  std::string password = "No";
  // A password gives Yes, or Yes+ on a private game. With no password, a play permission gives
  // Perm when there is no observe permission and Perm+ when there is one. Otherwise the value is
  // No.
  if (!c.Password.empty())
    password = c.PrivateGame ? "Yes+" : "Yes";
  else if (!c.PermPlay.empty())
    password = c.PermObserve.empty() ? "Perm" : "Perm+";
  TPacket packet;
  packet.AddQuoted("ID", c.GameID)
      .AddQuoted("Game", GameCaption(c.GameType, language, texts.LangText));
  packet.Add("GameIndex", GameIndex(c.GameType)).Add("Primary", Flag(c.PrimaryCurrency));
  packet.Add("Seats", Seats(in)).Add("StartCode", Flag(c.StartCode > 0));
  packet.Add("StakesLo", low).Add("StakesHi", high).Add("Ante", c.Ante);
  packet.Add("BuyinMin", c.BuyInMin).Add("BuyinMax", c.BuyInMax);
  packet.Add("Players", players).Add("Waiting", static_cast<int64_t>(in.Waiting.size()));
  packet.AddQuoted("Password", password).AddQuoted("VisPerm", c.PermVisible);
  return packet;
}

TPacket RingPlayerPacket(const TRingPacketInput& in, const TTextReaders& texts) {
  const bool showNet = Setting(texts, "ClientNetChips");
  TArray names, chips, net;
  int count = 0;
  for (int i = 0; i < Seats(in); ++i) {
    const TTableSeat& s = in.Seats[i];
    if (s.Player.empty()) continue;
    ++count;
    names.Quoted(s.Player);
    chips.Money(s.Chips);
    // Net gets an empty entry when net chips are hidden, so it keeps the same length as the names
    // and chips arrays.
    showNet ? net.Money(s.Net) : net.Empty();
  }
  TPacket packet;
  packet.AddQuoted("Command", "PlayerInfo").AddQuoted("Table", in.Config.GameID);
  packet.AddQuoted("Type", "R").Add("Count", count).Add("Player", names.Text());
  packet.Add("Chips", chips.Text()).Add("Net", net.Text());
  return packet;
}

TPacket RingPlayerInfo(const TRingPacketInput& in) {
  TPacket packet;
  int k = 0;
  // The numbers run 1, 2, … over occupied seats only, while Seat holds the real seat number. For
  // example, players in seats 2 and 5 become Player1 with Seat1 = 2 and Player2 with Seat2 = 5.
  // Away is in minutes and is 0 unless the player is sitting out.
  for (int i = 0; i < Seats(in); ++i) {
    const TTableSeat& s = in.Seats[i];
    if (s.Player.empty()) continue;
    const std::string n = std::to_string(++k);
    packet.Add("Player" + n, s.Player).Add("Seat" + n, i + 1).Add("Chips" + n, s.Chips);
    packet.Add("Net" + n, s.Net);
    packet.Add("Away" + n, SittingOut(s) ? MinutesSince(s.SitoutStart, in.Now) : 0);
  }
  packet.Add("Count", k);
  return packet;
}

TPacket RingWaitPacket(const TRingPacketInput& in) {
  TPacket packet;
  packet.AddQuoted("Command", "Waiting").AddQuoted("Table", in.Config.GameID);
  packet.AddQuoted("Type", "R").Add("Count", static_cast<int64_t>(in.Waiting.size()));
  packet.Add("Wait", JSONArray(std::span<const std::string>(in.Waiting), true));
  return packet;
}

TPacket RingBalancePacket(const TRingPacketInput& in) {
  TPacket packet;
  for (int i = 0; i < Seats(in); ++i)
    if (!in.Seats[i].Player.empty()) packet.Add(in.Seats[i].Player, in.Seats[i].Chips);
  return packet;
}

TPacket RingPlayerStats(const TRingPacketInput& in, int seat, int language,
                        const TTextReaders& texts) {
  // The seat is checked against kMaxSeats only, not against the configured seat count.
  if (seat < 1 || seat > kMaxSeats) return {};
  const TTableSeat& s = in.Seats[seat - 1];
  auto label = [&](std::string_view key) { return Text(texts, key, language) + "|"; };
  std::vector<std::string> lines;
  lines.push_back(label("StatsHandsDealt") + std::to_string(s.Hands));
  if (s.FlopHands > 0) {
    std::string flops = std::to_string(s.Flops);
    // Flops alone are shown when every hand dealt reached a flop decision. Otherwise flops over
    // flop hands are shown. With Flops 3, FlopHands 8 and Hands 10, the line reads "3/8 (37.5%)",
    // because Percent gives 6008 / 16 = 375.
    if (s.FlopHands != s.Hands) flops += "/" + std::to_string(s.FlopHands);
    lines.push_back(label("StatsFlopsSeen") + flops + " (" + Percent(s.Flops, s.FlopHands) + "%)");
  }
  lines.push_back(label("StatsPotsWon") + std::to_string(s.Wins) + " (" + Percent(s.Wins, s.Hands) +
                  "%)");
  lines.push_back(label("StatsNetChips") + AmountToStr(s.Net));
  lines.push_back(label("StatsTime") + SecondsToClock(MinutesSince(s.StartTime, in.Now)));
  lines.push_back(label("StatsRebuys") + std::to_string(s.RebuyCount));
  TPacket packet;
  packet.AddQuoted("Command", "PlayerStats").AddQuoted("Table", in.Config.GameID);
  packet.AddQuoted("Type", "R");
  AddPane(packet, lines);
  return packet;
}

TPacket RingInfoPacket(const TRingPacketInput& in, int language, const TTextReaders& texts) {
  const TRingGameConfig& c = in.Config;
  auto text = [&](std::string_view key) { return Text(texts, key, language); };
  auto yesNo = [&](bool flag) { return GameYesNo(flag, language, texts.LangText); };
  // An empty permission string means everyone may, so the localised yes text is shown instead.
  auto orYes = [&](const std::string& perm) { return perm.empty() ? text("GameYes") : perm; };
  auto caption = [&](std::string_view game) { return GameCaption(game, language, texts.LangText); };
  std::vector<std::string> lines;
  auto line = [&](std::string label, std::string value) {
    lines.push_back(std::move(label) + "|" + std::move(value));
  };

  line(text("GameTableName"), c.GameID);
  line(text("GameType"), text("GameRingGame"));
  line(text("GameGame") + ":", caption(c.GameType));
  if (IsMixed(c)) {
    int n = 0;
    for (const std::string& game : SplitText(c.MixedList, ","))
      line("  " + std::to_string(++n) + ":", caption(Trim(game)));
  }

  lines.push_back(text("GamePermissions"));
  line("  " + text("GameVisible"), orYes(c.PermVisible));
  // A password overrides the play permission, and a private game overrides the observe permission.
  // In either case, the password text is shown.
  line("  " + text("GamePlay"), c.Password.empty() ? orYes(c.PermPlay) : text("GamePassword"));
  line("  " + text("GameObserve"), c.PrivateGame ? text("GamePassword") : orYes(c.PermObserve));
  line("  " + text("GamePlayerChat"), orYes(c.PermPlayerChat));
  line("  " + text("GameObserverChat"), orYes(c.PermObserverChat));

  // The currency format is picked by the table's currency, and both buy-in ends are formatted with
  // it.
  const std::string format =
      texts.Setting ? texts.Setting(c.PrimaryCurrency ? "FormatPrimary" : "FormatSecondary") : "";
  line(text("GameSeats"), std::to_string(c.Seats));
  line(text("GameBuyIn"), TextToCurrency(AmountToStr(c.BuyInMin), format) + " - " +
                              TextToCurrency(AmountToStr(c.BuyInMax), format));
  // For a mixed table, the cap line depends on whether the list holds a cap-limit game. Otherwise
  // it depends on the table's own game type.
  const bool cap = IsMixed(c) ? ListHasCap(c.MixedList) : GameLimitForm(c.GameType) == lfCapLimit;
  if (cap) line(text("GameCapLimit"), AmountToStr(c.CapLimit));

  const auto [low, high] = Stakes(c, c.GameType);
  const std::string stakes = AmountToStr(low) + "/" + AmountToStr(high);
  if (PlaysLimit(c, c.GameType))
    line(text("GameStakes") + ":", stakes);
  else
    line(text("GameBlinds"), stakes);
  // The conditional binds before the plus, so the colon is added only to the GameAnte label.
  // GameAnteRS is used when there is an ante and it is not posted by all.
  line(c.Ante > Amount() && !c.AnteAll ? text("GameAnteRS") : text("GameAnte") + ":",
       AmountToStr(c.Ante));
  if (c.BringIn > Amount()) line(text("GameBringIn"), AmountToStr(c.BringIn));
  line(text("GameSmallestChip"), AmountToStr(c.SmallestChip));
  line(text("GameStraddle"), yesNo(c.AllowStraddle));
  line(text("GameRingRunTwice"),
       yesNo(c.RunItTwice) +
           (c.RunItTwice && Setting(texts, "RunTwiceIcon") ? " + " + text("GameIcon") : ""));

  // Rake: one line per player count up to the last count whose rake differs
  // from the count below it.
  auto percent = [&](int players) { return c.RakePercent[players - 2]; };
  auto rakeCap = [&](int players) { return c.RakeCap[players - 2]; };
  int last = 2;
  // The scan walks down from 10 players and stops at the highest count whose percent or cap
  // differs from the count below it. With 5 % for 2 to 4 players and 4 % from 5 up, last becomes
  // 5. The lines then read 2, 3, 4 and "5+".
  for (int n = 10; n >= 3; --n) {
    if (percent(n) != percent(n - 1) || rakeCap(n) != rakeCap(n - 1)) {
      last = n;
      break;
    }
  }
  // When every count matches two players and that percent is zero, one None line takes the place
  // of the whole list.
  if (last == 2 && percent(2).IsZero()) {
    line(text("GameRake"), text("GameNone"));
  } else {
    lines.push_back(text("GameRake"));
    for (int i = 2; i <= last; ++i) {
      // The last line gets a plus, since it also covers every larger count, unless it is already
      // 10.
      const std::string count = std::to_string(i) + (i == last && i != 10 ? "+" : "");
      line(Fill(text("GameRakePlayers"), {count}),
           rakeCap(i) > Amount()
               ? Fill(text("GameRakePercent"), {AmountToStr(percent(i)), AmountToStr(rakeCap(i))})
               : Fill(text("GameRakePercentNoCap"), {AmountToStr(percent(i))}));
    }
  }

  auto seconds = [&](int value) { return Fill(text("GameSeconds"), {std::to_string(value)}); };
  line(text("GameTurnClock"), seconds(c.TurnClock));
  // A nonzero BankReset shows both the bank size and the reset value. Otherwise only the bank
  // seconds are shown.
  line(text("GameTimeBank"), c.BankReset != 0
                                 ? Fill(text("GameTimeBankValues"),
                                        {std::to_string(c.BankClock), std::to_string(c.BankReset)})
                                 : seconds(c.BankClock));
  line(text("GameDisProtect"), seconds(c.DisconBank));
  line(text("GameMaxSitout"), Fill(text(c.SitoutRelaxed ? "GameSitoutRelaxed" : "GameMinutes"),
                                   {std::to_string(c.SitoutMinutes)}));
  line(text("GameRatholeWait"), Fill(text("GameMinutes"), {std::to_string(c.RatholeMinutes)}));
  // The duplicate IP line appears only when the server setting AllowDupeIPs reads true.
  if (Setting(texts, "AllowDupeIPs")) line(text("GameDupeIPs"), yesNo(c.AllowDupeIPs));

  TPacket packet;
  packet.AddQuoted("Command", "TableInfo").AddQuoted("Table", c.GameID).AddQuoted("Type", "R");
  packet.AddQuoted("Desc", c.Description);
  AddPane(packet, lines);
  return packet;
}

std::string ShortType(std::string_view gameName) {
  const int index = GameIndex(gameName);
  // The short name follows from fixed ranges of GameIndex. An index outside the listed ranges
  // gives "error".
  if (index >= 0 && index <= 6) return "holdem";
  if (index >= 7 && index <= 14) return "omaha";
  if ((index >= 15 && index <= 22) || (index >= 31 && index <= 38)) return "omaha5";
  if (index >= 23 && index <= 30) return "omaha6";
  if (index == 39) return "razz";
  if (index == 40 || index == 41) return "stud";
  return "error";
}

std::string ShortLimit(std::string_view gameName) {
  // The limit is read from the start of the game name alone. A name with none of these four starts
  // gives an empty string.
  if (gameName.starts_with("Limit")) return "fixed";
  if (gameName.starts_with("Pot")) return "pot";
  if (gameName.starts_with("No")) return "no";
  if (gameName.starts_with("Cap")) return "cap";
  return {};
}

std::string ShortMix(std::string_view mixedList) {
  std::string letters;
  // Each list item adds at most one letter, tested in this order: hold, then omaha or courchevel,
  // then razz, then stud. An item that matches none adds nothing, so the result can be shorter
  // than the list.
  for (const std::string& item : SplitText(mixedList, ",")) {
    const std::string game = LowerCase(item);
    if (game.find("hold") != std::string::npos)
      letters += 'h';
    else if (game.find("omaha") != std::string::npos ||
             game.find("courchevel") != std::string::npos)
      letters += 'o';
    else if (game.find("razz") != std::string::npos)
      letters += 'r';
    else if (game.find("stud") != std::string::npos)
      letters += 's';
  }
  return letters;
}

std::string GetStakesBanner(const TRingGameConfig& config, std::string_view currentGame) {
  const auto [low, high] = Stakes(config, currentGame);
  // The short forms give low/high, and a third /ante part is added only when the ante is above
  // zero.
  std::string banner = AmountToShortStr(low) + "/" + AmountToShortStr(high);
  if (config.Ante > Amount()) banner += "/" + AmountToShortStr(config.Ante);
  return banner;
}

std::string GetHHStakes(const TRingGameConfig& config, std::string_view currentGame, int language,
                        const TTextReaders& texts) {
  const auto [low, high] = Stakes(config, currentGame);
  // The label is HHStakes for a limit game and HHBlinds otherwise. The current game decides this,
  // so a mixed table's label follows the game being dealt.
  std::string stakes =
      Text(texts, PlaysLimit(config, currentGame) ? "HHStakes" : "HHBlinds", language) + " " +
      AmountToStr(low) + "/" + AmountToStr(high);
  if (config.Ante > Amount())
    stakes += " " + Text(texts, "HHAnte", language) + " " + AmountToStr(config.Ante);
  return stakes;
}

}  // namespace q7
