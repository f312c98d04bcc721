#pragma once
// One bot player as the server sees a browser: it opens a session, logs in
// (creating its account the first time), reads the ring game lobby, opens a
// table, takes an empty seat, buys in and plays its turns with its style;
// after a visit of some hands it leaves the seat and comes back a little
// later, to the same table or another with room. A tournament bot instead
// registers for its tournament (or every open one) from the tournament
// lobby, plays at the table the tournament seats it at, follows its moves
// to other tables, declines rebuys and stays until it is out. No sockets here: packets
// from the server go in (Receive), request texts come out (the returned
// list, each ready to send as one frame), and time passes through Tick.
// One thread at a time.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BotFigures.h"
#include "BotStrategy.h"
#include "core/Packet.h"

namespace q7::bots {

struct TBotConfig {
  std::string Name;      // account name
  std::string Password;  // never sent; proves the login through hashes
  std::string PC;
  std::string SitePassword;
  TBotStyle Style = bsRandom;
  uint32_t Seed = 1;
  // The table this bot prefers: the lobby's games in name order, this one
  // taken modulo their number (or modulo TableLimit when set).
  int PreferredTable = 0;
  int TableLimit = 0;  // 0: every table of the lobby
  int SeatsWanted = 6;  // a table counts as full at this many players
  // Hands of one visit, drawn between these; 0 and 0: never leaves.
  int VisitHandsMin = 30, VisitHandsMax = 90;
  int AwayMsMin = 2000, AwayMsMax = 8000;  // the pause before coming back
  int ThinkMs = 0;  // delay before clicking a button
  // "": ring games. A tournament's name: registers for it (once) and plays
  // it. "*": registers for every open tournament (no password, not
  // running, room left).
  std::string Tourney;
};

enum TBotState {
  bsOffline,    // not connected
  bsOpening,    // "Session" sent
  bsLoggingIn,  // login requested, account maybe being created
  bsLobby,      // logged in, looking for a table
  bsSeating,    // table opened, seat asked for, waiting for the invitation
  bsSeated,     // bought in (or buying in)
  bsAway,       // left the seat, coming back later
};

class TBotPlayer {
 public:
  TBotPlayer(TBotConfig config, TBotFigures& figures);

  // A new connection is up: the opening request. Resets the session.
  std::vector<std::string> Start(int64_t nowUs);
  // The connection is gone; the bot waits for Start.
  void Disconnected();
  // One packet (a JSON object) from the server.
  std::vector<std::string> Receive(const std::string& json, int64_t nowUs);
  // Time passes: delayed clicks, coming back, retries. Times are in
  // microseconds of a steady clock.
  std::vector<std::string> Tick(int64_t nowUs);

  TBotState State() const { return FState; }
  const std::string& Table() const { return FTable; }
  int Seat() const { return FSeat; }
  const std::string& Name() const { return FConfig.Name; }
  // Set once an error ended the bot's play (refused login, sent away).
  const std::string& Failure() const { return FFailure; }

 private:
  using TOut = std::vector<std::string>;
  std::string Request(TPacket packet);
  void OnSession(const TPacket& p, TOut& out);
  void OnLogin(const TPacket& p, TOut& out);
  void OnLobby(const TPacket& p, TOut& out, int64_t nowUs);
  void OnTourneyLobby(const TPacket& p, TOut& out);
  void OnTourneyTable(const TPacket& p, TOut& out);
  void OnTable(const TPacket& p, TOut& out, int64_t nowUs);
  void OnInvite(const TPacket& p, TOut& out);
  void OnButtons(const TPacket& p, TOut& out, int64_t nowUs);
  void OnDeal(const TPacket& p, TOut& out, int64_t nowUs);
  void OnActionChips(const TPacket& p, int64_t nowUs);
  void OnMessage(const TPacket& p, int64_t nowUs);
  void Click(const std::string& button, Amount size, TOut& out, int64_t nowUs);
  void PickTable(TOut& out, int64_t nowUs);
  void AskSeat(TOut& out, int64_t nowUs);
  void LeaveSeat(TOut& out, int64_t nowUs);
  int Between(int low, int high);

  struct TLobbyGame {
    std::string ID;
    int Seats = 0, Players = 0;
    bool Open = true;  // no password and no permission asked
  };

  TBotConfig FConfig;
  TBotFigures& FFigures;
  std::mt19937 FRandom;
  TBotState FState = bsOffline;
  std::string FID;
  int64_t FPNum = 0;
  std::string FSeed;      // the login's next hash: the card mask seed
  std::string FNextHash;  // sent with the login under way
  bool FCreated = false;  // the account was created in this run
  std::string FFailure;

  std::vector<TLobbyGame> FLobby;  // in name order
  std::string FTable;
  std::string FType = "R";  // of FTable: "R" ring, "T" tournament
  int FSeat = 0;
  std::vector<std::string> FRegistered;  // tournaments registered for
  std::vector<std::string> FTablePlayers;  // the last "Table" packet's names
  int64_t FDeadline = 0;  // (us) retry (seating, lobby) or come-back time; 0 none
  int FSeatTries = 0;

  std::vector<int> FCards;  // own hole cards of the hand in play
  int FHandsLeft = 0;       // of this visit; <= 0 never leaves when unset
  bool FLeaving = false;    // leaves as soon as the hand is over
  std::string FPendingButton;  // a click waiting for its think time
  Amount FPendingSize;
  int64_t FPendingAt = 0;
  int64_t FClickedAt = -1;  // the action clicked and not yet shown
};

// The bot's own cards from an "ECards" packet, unmasked with the seed.
std::vector<int> UnmaskCards(const TPacket& ecards, const std::string& seed);

}  // namespace q7::bots
