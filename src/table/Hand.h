#pragma once
// THand: one hand in play, from its preparation to the end of the hand.
// Internal to the table folder: THandPlay creates one per PlayHand() call.
// Each stage lives in its own file (HandPrepare, HandBlinds, HandDeal,
// HandBetting, HandTurn, HandRunOut, HandEnd); they share the state below.
// Seats are indexed from 0 here (seat number - 1), as the pure pieces
// index them; packets and texts use seat numbers.
//
// Every stage returns false when the table is closing now: the hand stops at
// once and the host cancels it.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/Betting.h"
#include "table/BettingBlinds.h"
#include "table/Deal.h"
#include "table/GameRules.h"
#include "table/HandPlay.h"
#include "table/HandSettings.h"
#include "table/PotAward.h"
#include "table/Pots.h"
#include "table/TablePackets.h"
#include "table/TableSeat.h"

namespace q7 {

class TTableHost;
struct TServiceContext;

// What the end of the hand needs of a seat dealt in, kept by the hand
// itself: a player who folds may leave the table before the hand ends (his
// seat is then reset, or taken by somebody else), and the summary, the
// rake line and the replay still cover him.
struct TVacated {
  bool DealtIn = false;
  std::string Player;
  Amount Stack;  // at the start of the hand
  int Avatar = 0;
  std::string AvatarCrc;
  TSummaryRec Summary;  // as it stood when he folded
};

class THand {
 public:
  THand(THandPlay& play, TTableHost& host);
  THandOutcome Play();

 private:
  // --- HandPrepare.cpp
  bool Prepare(THandOutcome& outcome);
  void SitOutShortStacks();
  bool ChooseGame();
  bool AskMixedChoice(int chooser, int defaultIndex, int& choice);
  void ResetSeats();
  void StartHand();
  // --- HandBlinds.cpp
  bool AssignButton();
  bool PostAntes();
  bool PostBlinds();
  void Post(const TBlindPost& post);
  // --- HandDeal.cpp
  bool DealHoleCards();
  bool DealStreet(int street);
  void DealBoard(int cards, int stage);
  void DealStudStreet(int street);
  void SendOwnCards(int seat);
  // --- HandBetting.cpp
  bool PlayStreets();
  bool BettingRound(int street);
  TRoundSetup RoundSetup(int street);
  void Apply(const TBetResult& result);
  void FoldAbsentPlayers();
  bool CollectBets(bool firstRound);
  void ShowAllInHands();
  // --- HandTurn.cpp
  bool Turn(TBettingRound& round, TBetResult& result);
  void OfferButtons(TBettingRound& round, int seatIndex, int timeBank);
  TBetResult OutOfTime(TBettingRound& round);
  // --- HandRunOut.cpp
  bool RunOut(int street);
  bool AgreeToRunTwice();
  bool RunSecondBoard();
  // --- HandEnd.cpp
  bool Showdown();
  bool ShowHands(const std::vector<std::vector<TSeatValues>>& values);
  bool OfferShowOrMuck(int seat);
  void ShowCards(int seat, std::string_view chatKey, std::string_view historyKey);
  void RakeLine(int board, int pot);
  std::string Describe(const TSeatValues& value, int lang);
  std::string PotText(int pot, int half, int lang);
  bool EndHand();
  void SendReplay();
  bool RebuyPause();

  // --- HandHistory.cpp
  std::string StakesText();
  void HistoryHeader();
  void HistorySeats();
  std::string BoardText(int board) const;   // "[3h 8c 9s]"
  std::string BoardCards(int board) const;  // "3h 8c 9s"
  void HistorySummary(Amount total, Amount rake);
  void SaveHistory();

  // --- Helpers (Hand.cpp)
  void Cancel();
  // Publishes the hand's view (THandView), then the host rebuilds its packets.
  void UpdatePackets();
  TTableSeat& SeatAt(int index);
  // The seat's player folded and left the table during the hand.
  bool Left(int index);
  // The player dealt in at the seat, also when he has left since.
  std::string DealtPlayer(int index);
  bool Wait(int ms);
  uint32_t Tick() const;
  int Count() const { return FSettings.Seats; }
  int NextSeat(int index) const { return (index + 1) % Count(); }
  bool Playing(int index);
  // An absent player kept in the hand (a tournament table): folded at his turn.
  bool Absent(int index);
  int HoldingCount();
  int CanBetCount();
  TLangTexts Texts(std::string_view key, std::initializer_list<std::string_view> values);
  void DealerChat(std::string_view key, std::initializer_list<std::string_view> values,
                  bool chips = false);
  void SystemChat(std::string_view key, std::initializer_list<std::string_view> values);
  void History(std::string_view key, std::initializer_list<std::string_view> values);
  std::string Chips(Amount value) const;
  std::string Name(int index);
  void SitOut(int index);
  void OfferReady(int index);
  void SendTotal();
  std::vector<int> InHandSeats();

  THandPlay& FPlay;
  TTableHost& FHost;
  const TServiceContext& FContext;
  TTablePackets& FPackets;
  THandSettings FSettings;
  TTableAddress FAddress;
  TGameRules FRules;
  TForcedBets FForced;
  bool FMixed = false;
  std::string FGameName;
  std::string FChatDealerColor;
  std::string FChatSystemColor;

  std::optional<TDeal> FDeal;
  std::optional<TPots> FPots;
  std::array<TCardCode, 10> FBoard{};  // 0..4 the board, 5..9 the second board
  int FBoardCards = 0;                 // cards on the first board
  int FBoard2Cards = 0;                // cards on the second board
  int FAgreedCards = -1;               // run twice: board cards out at the agreement
  TCardCode FCom7 = 0;
  std::array<Amount, kMaxSeats> FCommitted{};  // chips put into the pots (Cap Limit)
  TBlindPlan FBlindPlan;
  std::array<bool, kMaxSeats> FDealtIn{};  // playing when the blinds were set
  std::array<TVacated, kMaxSeats> FVacated{};  // every seat dealt in
  int FBBPos = -1;
  int FStraddlePos = -1;
  bool FStraddleLive = false;
  int FBringInPos = -1;
  int FDealt = 0;
  int FLastAggressor = -1;
  int FFirstToAct = -1;
  bool FFacesUp = false;
  int FTurn = -1;        // seat index to act, -1 none
  bool FEnded = false;   // the hand is over: the view shows no cards, pots or turn
  std::string FStage;  // the stage name of the summary
  std::vector<std::string> FHistory;  // language 0
  std::string FHistoryDate;           // yyyy-mm-dd of the hand's start
};

}  // namespace q7
