#pragma once
// What the table engines say to the browsers. Ring tables, tournament tables,
// admin commands and the HTTP API never write to a session themselves: they
// call one of these operations, which builds the client packet (values
// already JSON) and queues it on every session that must see it: all sessions
// that have the table open ("to the table"), or the first session of one
// player ("to a player", player names compared without regard to case).
//
// One virtual per packet command, named Send + the command, taking the table
// address (or the player, then the address) and the packet's values in the
// packet's own order. Texts that differ per recipient come as one text per
// language index (TLangTexts); each recipient gets the one of his language.
//
// Delivery never fails towards the caller: a table nobody has open, a player
// without a session or a full outbound queue simply send nothing.
//
// Threads: every operation may be called from any thread (table threads,
// admin and API threads, connection threads) at the same time; none holds a
// lock of the caller's, so call them after releasing the table's own lock.
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Amount.h"

namespace q7 {

inline constexpr int kTableLanguages = 6;
inline constexpr int kMaxTableSeats = 10;

// A table as the browser names it: "R" + the ring game's name, or "T" + the
// tournament table's name (tournament name + " - Table " + number).
struct TTableAddress {
  std::string Table;
  std::string Type;  // "R" ring table, "T" tournament table

  static TTableAddress Ring(std::string name) { return {std::move(name), "R"}; }
  static TTableAddress Tourney(std::string name) { return {std::move(name), "T"}; }
  bool IsRing() const { return Type == "R"; }
  // Type + name: the entry of a session's open, sitting and waiting lists.
  std::string Entry() const { return Type + Table; }
  bool operator==(const TTableAddress&) const = default;
};

// One text per language index 0..5.
using TLangTexts = std::array<std::string, kTableLanguages>;

// A seat and its amount (bets swept into a pot, a pot's winners).
struct TSeatAmount {
  int Seat = 0;
  Amount Value;
};

// What the TableMessage broadcast tells each recipient: nothing to a seated
// player; `Position` (with "%1%" = his place, from 1) to a player on the
// waiting list; `Other` to everybody else. An empty text sends nothing.
struct TTableMessageTexts {
  std::vector<std::string> Seated;   // player names
  std::vector<std::string> Waiting;  // player names in list order
  TLangTexts Position;
  TLangTexts Other;
};

// The values of a "Buttons" packet: the commands offered on the four action
// buttons ("Fold", "Check", "Call", "Bet", "Raise", "Muck", "Show", "Ready",
// "Start"...; empty for none) and the betting figures of the turn.
struct TButtonsOffer {
  std::array<std::string, 4> Buttons;
  bool Preflop = false;
  Amount BringIn, Call, MinRaise, MaxRaise, IncRaise, Multiple, BB, Bet, Pot;
  int TimeBank = 0;  // seconds
};

// The values of "OpenTable" (and of opening a table in a player's browser).
struct TOpenTableValues {
  std::string Game;   // short type: "holdem", "omaha", "omaha5", ...
  std::string Limit;  // short limit: "fixed", "pot", "no", "cap"
  std::string Mix;    // one letter per game of a mixed list, else ""
  std::string Graphic;
  std::string OnColor;   // blank: the setting TableTextColorOn
  std::string OffColor;  // blank: the setting TableTextColorOff
  bool Beep = false;
  bool SnG = false;
  bool Straddle = false;
  bool Primary = true;
  bool CanResign = false;
  bool OnBreak = false;
  Amount RebuyFee;
  Amount MinChip;
};

// A hand as the replay viewer shows it: the end-of-hand record the table
// engine fills, sent to each recipient in his language.
struct TReplayRec {
  std::string Hand;
  TLangTexts Game;  // the game's caption per language
  std::string Board;
  std::string Board2;
  std::array<bool, 5> Rabbit{};  // board positions shown but never dealt
  int Dealer = 0;
  int BringIn = 0;
  int Pots = 0;
  Amount Total;
  Amount Rake;
  // Per seat 1..10 (index 0 is seat 1).
  std::array<int, kMaxTableSeats> Seat{};
  std::array<std::string, kMaxTableSeats> Name;
  std::array<Amount, kMaxTableSeats> Stack{};
  std::array<int, kMaxTableSeats> Avatar{};
  std::array<std::string, kMaxTableSeats> AvatarCrc;
  std::array<std::string, kMaxTableSeats> Cards;
  std::array<std::array<std::string, kMaxTableSeats>, kTableLanguages> Action;  // [lang][seat]
};

// Whether a TablesSitting / TablesWaiting packet adds or removes its entry.
enum class TListChange { lcAdd, lcRemove };

class TTablePackets {
 public:
  virtual ~TTablePackets() = default;

  // --- Hand play, to the table -------------------------------------------

  // The seats dealt into the hand, in seat order.
  virtual void SendDeal(const TTableAddress& t, std::span<const int> seats) = 0;
  virtual void SendDealer(const TTableAddress& t, int dealer) = 0;
  virtual void SendHotSeat(const TTableAddress& t, int seat) = 0;
  virtual void SendSpecialSeat(const TTableAddress& t, int seat) = 0;
  // A seat's cards shown: cards 1..6, then the seventh (0 when it is the
  // table's shared seventh-street card).
  virtual void SendCards(const TTableAddress& t, const std::array<int, 7>& cards, int seat) = 0;
  virtual void SendPreFlop(const TTableAddress& t, int board1) = 0;
  // stage: 0 a normal hand; 1 or 2 the boards of a run-it-twice hand.
  virtual void SendFlop(const TTableAddress& t, int stage, bool courchevel, int board1, int board2,
                        int board3) = 0;
  virtual void SendTurn(const TTableAddress& t, int stage, int board4) = 0;
  virtual void SendRiver(const TTableAddress& t, int stage, int board5) = 0;
  // Stud up-cards: the street number and one card per seat 1..8 (0 none).
  virtual void SendStreet(const TTableAddress& t, int street, const std::array<int, 8>& cards) = 0;
  virtual void SendBet(const TTableAddress& t, Amount bet, int seat) = 0;
  // action1 / action2 are TPlayerAction values, shown as captions in each
  // recipient's language (action1 for `timeMs`, then action2).
  virtual void SendActionChips(const TTableAddress& t, std::string_view sound, int timeMs,
                               Amount chips, int seat, int action1, int action2) = 0;
  virtual void SendBetCollection(const TTableAddress& t, int pot,
                                 std::span<const TSeatAmount> seats) = 0;
  virtual void SendPotRake(const TTableAddress& t, int pot, Amount value, Amount total,
                           Amount rake) = 0;
  // board: 1, or 2 for the second board of a run-it-twice hand.
  virtual void SendPotAward(const TTableAddress& t, int pot, int board,
                            std::span<const TSeatAmount> winners) = 0;
  virtual void SendTotal(const TTableAddress& t, Amount total) = 0;
  // seconds 0 stops the clock.
  virtual void SendTimeLeft(const TTableAddress& t, int seat, int seconds, bool beep) = 0;
  virtual void SendStraddleLive(const TTableAddress& t, bool live) = 0;
  // One flag per seat of the table.
  virtual void SendRunItTwice(const TTableAddress& t, std::span<const bool> seats) = 0;
  virtual void SendSuspendChat(const TTableAddress& t, bool suspend) = 0;
  // A new hand starts; sent only while the game still exists.
  virtual void SendTableHeader(const TTableAddress& t, std::string_view hand) = 0;
  // History lines for the table's history pane, one text per language
  // (lines separated by CR LF or LF).
  virtual void SendHistory(const TTableAddress& t, std::string_view hand,
                           const TLangTexts& text) = 0;
  virtual void SendReplay(const TTableAddress& t, const TReplayRec& replay) = 0;

  // --- Table state, to the table -----------------------------------------

  // The engine's table state lines (its kept table packet, CR LF separated),
  // then Closed.
  virtual void SendTable(const TTableAddress& t, std::string_view stateLines, bool closed) = 0;
  virtual void SendTableGame(const TTableAddress& t, std::string_view game, std::string_view limit,
                             bool straddle) = 0;
  virtual void SendTableImage(const TTableAddress& t, std::string_view graphic) = 0;
  virtual void SendTableBanners(const TTableAddress& t, const TLangTexts& left,
                                const TLangTexts& middle, const TLangTexts& right) = 0;
  virtual void SendTableMessage(const TTableAddress& t, const TTableMessageTexts& texts) = 0;
  virtual void SendReserve(const TTableAddress& t, std::string_view player, int seat) = 0;
  virtual void SendLevelTimer(const TTableAddress& t, int level, int timerSeconds, bool pause) = 0;
  virtual void SendEndBreak(const TTableAddress& t, const TLangTexts& caption) = 0;
  // A tournament table's statistics pane for observers: per language its
  // "caption|value" lines, aligned into the packet's Count and Line.
  virtual void SendObserverStats(
      const TTableAddress& t,
      const std::array<std::vector<std::string>, kTableLanguages>& lines) = 0;
  // One flag per seat, then the vote's caption.
  virtual void SendICMChop(const TTableAddress& t, std::span<const bool> seats,
                           const TLangTexts& caption) = 0;
  // Table chat: `chips` says the text holds amounts; speaker and line per
  // language (so "Dealer" and "System" appear translated). Lines of real
  // speakers also go into the table's hand history when HistoryChat is on.
  virtual void SendChat(const TTableAddress& t, std::string_view color, std::string_view title,
                        bool chips, const TLangTexts& player, const TLangTexts& text) = 0;
  // Chat to every table of a tournament (no Title, no Chips); with
  // `toHistory` the line is first written into each table's hand history.
  virtual void SendTournamentChat(std::string_view tournament, std::string_view color,
                                  const TLangTexts& player, const TLangTexts& text,
                                  bool toHistory) = 0;
  // The tournament's info packet in each recipient's language, to every
  // table of the tournament.
  virtual void BroadcastTournamentInfo(std::string_view tournament) = 0;
  // The game's player list or waiting list packet to every session whose
  // lobby has that game selected (type "R" ring game, "T" tournament).
  virtual void SendCurrentGamePlayers(std::string_view game, std::string_view type) = 0;
  virtual void SendCurrentGameWaiting(std::string_view game, std::string_view type) = 0;

  // --- To one player at a table --------------------------------------------

  virtual void SendButtons(std::string_view player, const TTableAddress& t,
                           const TButtonsOffer& offer) = 0;
  // A negative amount clears the pre-selection buttons.
  virtual void SendNextMove(std::string_view player, const TTableAddress& t, Amount call) = 0;
  virtual void SendClear(std::string_view player, const TTableAddress& t) = 0;
  virtual void SendFoldCards(std::string_view player, const TTableAddress& t, bool ghost) = 0;
  virtual void SendSitOut(std::string_view player, const TTableAddress& t, bool show) = 0;
  virtual void SendTableCapBanner(std::string_view player, const TTableAddress& t,
                                  std::string_view cap) = 0;
  // Dealer's choice at a mixed ring table: `games` is a ready JSON value.
  virtual void SendMixedChoice(std::string_view player, std::string_view ringTable,
                               std::string_view games, int select) = 0;
  // A ring seat offered; the balance shown is the player's balance of the
  // table's currency (`primary`). Nothing when the account is not found.
  virtual void SendInvite(std::string_view player, std::string_view ringTable, int timerSeconds,
                          Amount minBuyIn, Amount maxBuyIn, Amount defBuyIn, bool primary,
                          bool rathole) = 0;
  virtual void SendRules6Holdem(std::string_view player, const TTableAddress& t) = 0;
  // Sent only when the player has the table open.
  virtual void SendPlayerTableMessage(std::string_view player, const TTableAddress& t,
                                      std::string_view text) = 0;
  // The player's own hole cards 1..6 (0 none), masked with his session's seed.
  virtual void SendECards(std::string_view player, const TTableAddress& t, std::string_view hand,
                          const std::array<int, 6>& cards, bool show) = 0;
  // The player's high and low hand ranks (16777215: no qualifying low), masked.
  virtual void SendHandHelper(std::string_view player, const TTableAddress& t, int64_t highRank,
                              int64_t lowRank, bool sixPlus) = 0;
  virtual void SendMessageAddon(std::string_view player, std::string_view title,
                                std::string_view text, const TTableAddress& t) = 0;
  // A dialog titled DialogMessage in the player's language.
  virtual void SendMessage(std::string_view player, std::string_view text,
                           const TTableAddress& t) = 0;
  // Changes the player's sitting / waiting list by the entry Type + name
  // (a ring game, or a tournament by its name), then sends the whole list.
  virtual void SendTablesSitting(std::string_view player, const TTableAddress& game,
                                 TListChange change) = 0;
  virtual void SendTablesWaiting(std::string_view player, const TTableAddress& game,
                                 TListChange change) = 0;
  // A ready packet (name=value lines, values JSON, separated by CR) to the
  // player's session.
  virtual void SendPlayerText(std::string_view player, std::string_view lines) = 0;
  // Opens the table in the player's browser: "OpenTable", then the table's
  // state, info, banners, message, header and straddle box.
  virtual void OpenTableForPlayer(std::string_view player, const TTableAddress& t,
                                  const TOpenTableValues& values) = 0;

  // --- Questions about the players' sessions -------------------------------

  // Language index of the player's session, -1 when he has none.
  virtual int PlayerLanguage(std::string_view player) = 0;
  // The last-action time of the player's first session that has one (the
  // epoch when none); with `ping` each session passed on the way gets
  // {"Command":"Ping","Pong":"Yes"}, which the browser answers.
  virtual std::chrono::system_clock::time_point PlayerActivity(std::string_view player,
                                                               bool ping) = 0;
};

}  // namespace q7
