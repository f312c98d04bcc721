#pragma once
// Reads back the history of one hand as the table wrote it (language 0, the
// hand-history file or the hand cache) into its parts: the header, the seats,
// every posted blind, action, street, refund, show and award in order, and
// the summary. The lines are matched against the language-0 texts they were
// written with, so a site that changed those texts can still read its
// hands. Player names hold no blanks (letters, digits, "-" and "_"), which
// keeps every line unambiguous. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Amount.h"
#include "core/TextReaders.h"

namespace q7 {

// Values of a line that matches `pattern` (a text with %1% .. %9%), by
// placeholder number (index 0 = %1%); nullopt when it does not match. A
// placeholder takes the shortest text that lets the rest match.
std::optional<std::vector<std::string>> MatchPattern(std::string_view pattern,
                                                     std::string_view line);

enum THistoryEventKind {
  heAnte,
  heSmallBlind,
  heBigBlind,
  heBothBlinds,  // small and big blind together (the small one dead)
  heStraddle,
  heButtonBlind,
  heFold,
  heCheck,
  heCall,
  heBet,
  heRaise,
  heBringIn,
  heStreet,     // a new street: Street names it, Cards the board or ""
  heDealt,      // a stud up card: Player, Cards "[Kd]"
  heRunTwice,   // the second board follows
  heRefund,     // an uncalled bet back to Player
  heShowdown,   // a contested pot is shown down: Cards the board
  heShows,      // Player shows Cards (a folding player, or a winner who chose to)
  heAward,      // Player wins Amount from the pot named Pot
  heRake,       // the rake (Amount) of one pot, its total in Total
  heTimedOut,   // Player ran out of time (and folds next)
};

// Streets as the history names them.
enum THistoryStreet { hsNone, hsPreFlop, hsFlop, hsTurn, hsRiver, hs3rd, hs4th, hs5th, hs6th };

struct THistoryEvent {
  THistoryEventKind Kind = heFold;
  std::string Player;
  Amount Value;        // posted, called, bet, raised to, refunded, won, rake
  Amount Total;        // heRake: the pot's total before rake
  bool AllIn = false;
  THistoryStreet Street = hsNone;
  std::string Cards;   // "3h 8c 9s" (without brackets)
  int Pot = 0;         // heAward: 0 the only pot, 1 the main pot, n + 1 side pot n
  bool Won = false;    // heAward: at a showdown (not uncontested)
  std::string Hand;    // heAward: the winning hand's description
  int Board = 1;       // streets and showdowns of a board run twice: 2 for the second
};

struct THistorySeat {
  int Number = 0;
  std::string Player;
  Amount Stack;
  bool SittingOut = false;  // sitting out or waiting for the big blind
};

// One line of the summary: a seat dealt in (or a player who left during the
// hand).
struct THistoryResult {
  int Number = 0;
  std::string Player;
  Amount Net;
  std::string Cards;  // "Qh Qd"
  bool Showdown = false;
  std::string Action;  // the hand's description, "Folded on ..." or "Won without Showdown"
  THistoryStreet FoldedOn = hsNone;
  bool WonWithoutShowdown = false;
};

struct THistoryHand {
  std::string Number;    // the global hand number (before the "-")
  std::string DateTime;  // "yyyy-mm-dd hh:nn:ss"
  std::string Game;      // the game type ("No Limit Hold'em"), empty when unknown
  std::string Caption;   // as the history wrote it
  bool FixedLimit = false;
  Amount Small, Big, Ante, Cap;  // blinds or limit stakes
  std::string Site, Table;
  std::vector<THistorySeat> Seats;
  std::string Button;  // the player with the dealer button; empty in stud
  std::vector<THistoryEvent> Events;
  std::string Board, Board2;  // the summary's boards, without brackets
  int Players = 0, Pots = 0;
  Amount Total, Rake;
  std::vector<THistoryResult> Results;
};

// Reads one hand; the error text names the first line that could not be
// read (empty on success).
struct THistoryRead {
  THistoryHand Hand;
  std::string Error;
};
THistoryRead ReadHandHistory(std::string_view text, const TLangReader& langText);

}  // namespace q7
