#pragma once
// THandPlay: plays the hands of one table, one hand per PlayHand() call on
// the table's thread. It keeps what lasts from hand to hand (the button,
// the held button after a cancelled hand, the decks as the last shuffle left
// them, the table hand count, the mixed rotation) and, for the length of a
// hand, drives the pure pieces of this folder: the game rules, the button
// and blinds, the deal, the betting rounds, the pots, the awards and the
// showdown. Every pause is a wait of the host (TTableHost::WaitUntil) on
// the context's clock, so a test with a manual clock plays a hand in
// microseconds; every message goes through the host's TTablePackets.
//
// Table thread only. The hand's rules are written down in docs/betting.md
// and docs/pots.md.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/Cards.h"
#include "core/Amount.h"

namespace q7 {

class TTableHost;
class THandHistoryFile;

// What everybody at the table may see of the hand in play, for the table's
// kept table packet: the hand publishes it just before it asks the host to
// rebuild its packets (TTableHost::UpdatePackets), and clears it when the
// hand ends.
struct THandView {
  std::string CurrentGame;  // the game being dealt; "" before the first hand
  int Dealer = 0;           // seat of the button, 0 none
  int Special = 0;          // the dealer's-choice chooser's seat, 0 none
  int Turn = 0;             // seat to act, 0 none
  bool StraddleLive = false;
  std::array<Amount, 9> Pots{};  // the pots of the first board
  std::array<int, 5> Board{};    // card codes, 0 none
  std::array<int, 5> Board2{};
};

// Who won each pot of the last hand's first board (seats 1..10) and the
// highest pot each seat could win (index 0 is seat 1; 0 none): a
// tournament table names from them the player who knocked another out.
struct THandPotResult {
  std::array<std::vector<int>, 9> Winners;
  std::array<int, 10> Eligible{};
};

enum THandOutcome {
  hoNoHand,     // fewer than two players ready (or the table may not deal): nothing dealt
  hoCancelled,  // too few players after the blinds were assigned; the button is held
  hoPlayed,     // a hand was played to its end
  hoClosing     // the table is closing now: the hand was abandoned at a wait
};

class THandPlay {
 public:
  THandPlay();
  ~THandPlay();

  THandOutcome PlayHand(TTableHost& host);

  // Seat number (1..10) of the button; 0 before the first hand.
  int Dealer() const { return FDealer; }
  // The first seat dealt in after the big blind of the last hand (1 before
  // the first hand of a game with blinds): players newly seated at a
  // tournament table take the first empty seat from here.
  int UTGPos() const { return FUTGPos; }
  // The hand number of the hand in play or the last one: the global hand
  // number, "-", the table hand count.
  const std::string& HandNumber() const { return FHandNumber; }
  int TableHandCount() const { return FTableHandCount; }
  // The current game of a mixed rotation (index into its list).
  int GameIndex() const { return FGameIndex; }
  bool NewGame() const { return FNewGame; }
  // The hand in play as the table packet shows it.
  const THandView& View() const { return FView; }
  // The pots of the last hand that reached its showdown.
  const THandPotResult& PotResult() const { return FPotResult; }
  // The table closes: so does its hand-history file.
  void CloseHistory();
  // A line for the hand history from outside the hand (a player's chat): it
  // joins the lines of the hand in play once its header is written, else it
  // waits for the next hand's (the last kKeptLines of them).
  void HistoryLine(std::string line);
  static constexpr size_t kKeptLines = 200;
  // The table stopped dealing: the next hand starts a new game.
  void ResetGame() {
    FNewGame = true;
    FTableHandCount = 0;
  }

 private:
  friend class THand;

  int FDealer = 0;
  int FUTGPos = 1;
  bool FHoldButton = false;
  bool FNewGame = true;
  int FTableHandCount = 0;
  int FMixedHandCount = 0;
  int FMixedChooser = 0;
  int FGameIndex = -1;
  bool FHadHands = false;
  std::string FHandNumber;
  THandView FView;
  THandPotResult FPotResult;
  TCardDeck FDeck;
  TCardDeck6 FDeck6;
  std::unique_ptr<THandHistoryFile> FHistoryFile;
  // The lines of the hand in play from its header until they are saved.
  std::vector<std::string>* FLiveHistory = nullptr;
  std::vector<std::string> FKeptLines;  // for the next hand
  std::string FHistoryDate;  // opened at the first hand written
};

}  // namespace q7
