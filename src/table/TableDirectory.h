#pragma once
// What the table packet builders must ask the games about: the ring game
// list and the tournament list sit above this layer, so the start routine
// hands the builders a directory that answers from them. Every answer has a
// default that means "no such game", so a directory that knows only ring
// games (or a test's) overrides what it knows.
//
// Any thread: the builders call it from table, admin, API and connection
// threads. An implementation takes each game's own lock for a read and
// copies; it never calls back into the builders.
#include <string>
#include <string_view>

#include "table/TablePackets.h"

namespace q7 {

// What a browser gets when it opens a table, taken from the game at once.
struct TOpenTableState {
  TOpenTableValues Values;          // the game's own values of "OpenTable"
  std::string Lines;                // the table's state lines (CR LF separated)
  std::string Info;                 // its info packet in the viewer's language (CR LF)
  std::string Left, Middle, Right;  // banners in the viewer's language
  std::string Message;              // the viewer's table message ("" none)
  std::string Hand;                 // the current hand number, "" before the first
  bool Straddled = false;           // the viewer asked to straddle
};

class TTableDirectory {
 public:
  virtual ~TTableDirectory() = default;

  // The table exists (a ring game by name, or a tournament table).
  virtual bool GameExists(const TTableAddress& t) {
    (void)t;
    return false;
  }
  // The state a viewer of `language` (the player `player`, "" when anonymous)
  // sees on opening the table; false when the table does not exist.
  virtual bool OpenTableState(const TTableAddress& t, std::string_view player, int language,
                              TOpenTableState& state) {
    (void)t, (void)player, (void)language, (void)state;
    return false;
  }
  // A ring game reports a seat for the player, or a tournament a table.
  virtual bool IsPlayerSeated(std::string_view player) {
    (void)player;
    return false;
  }
  // The player list and waiting list packets of a ring game ("R") or a
  // tournament ("T"), CR LF separated; "" when there is no such game.
  virtual std::string PlayerPacket(std::string_view game, std::string_view type) {
    (void)game, (void)type;
    return {};
  }
  virtual std::string WaitPacket(std::string_view game, std::string_view type) {
    (void)game, (void)type;
    return {};
  }
  // The number of tables of a tournament (0 when it does not exist) and its
  // info packet in `language` (CR LF separated).
  virtual int TournamentTableCount(std::string_view tournament) {
    (void)tournament;
    return 0;
  }
  virtual std::string TournamentInfo(std::string_view tournament, int language) {
    (void)tournament, (void)language;
    return {};
  }
  // Writes a line into the table's hand history.
  virtual void AddHistoryLine(const TTableAddress& t, std::string_view line) {
    (void)t, (void)line;
  }
  // The same into every table of the tournament that has players.
  virtual void AddTournamentHistoryLine(std::string_view tournament, std::string_view line) {
    (void)tournament, (void)line;
  }
};

}  // namespace q7
