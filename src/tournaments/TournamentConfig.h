#pragma once
// The typed settings of one tournament, as the tournament keeps them: what
// TTrnySettings::SaveTo copies in and LoadFrom copies back. A plain value
// with one owner; the tournament that holds it guards it with its own lock.
// The starting values are those of a fresh record; SaveTo overwrites every
// one of them.
#include <cstdint>
#include <string>

#include "core/Amount.h"

namespace q7 {

struct TTournamentConfig {
  std::string GameID;
  std::string Creator;
  std::string Description;
  bool AutoStart = true;
  std::string GameType = "No Limit Hold'em";
  std::string MixedList;  // normalised: the table's spelling, joined by ", "
  bool Shootout = false;
  std::string Password;
  bool Private = false;
  std::string PermVisible;
  std::string PermRegister;
  std::string PermUnregister;
  std::string PermObserve;
  std::string PermPlayerChat;
  std::string PermObserverChat;
  bool SuspendChatAllIn = false;
  int32_t Seats = 9;
  int32_t MaxEntrants = 9;
  bool StartFull = false;
  bool StartOnDemand = false;
  int32_t StartMin = 0;
  int32_t StartCode = 0;
  std::string StartTime = "0000-00-00 00:00";  // local time; this text means none
  int32_t StartTimeHold = 0;
  int32_t RegMinutes = 0;
  int32_t LateRegMinutes = 0;
  int32_t LatePenalty = 0;  // negative: chips per minute late
  int32_t MinPlayers = 2;
  int32_t RecurMinutes = 0;
  int32_t ResetSeconds = 30;
  int32_t MaxRuns = 0;
  int32_t NoShowMinutes = 0;
  bool PrimaryCurrency = true;
  Amount BuyIn = Amount::FromUnits(1500);
  Amount Bounty;
  bool PKOBounty = false;
  Amount EntryFee;
  std::string Ticket;
  bool TicketRequired = false;
  bool TicketFunded = false;
  Amount PrizeBonus;
  std::string MultiplyBonus = "No";  // "Yes", "No" or "Min", as typed
  int32_t StartingChips = 1500;
  std::string BonusTicket;
  int32_t AddOnChips = 0;
  int32_t TurnClock = 30;
  int32_t TurnWarning = 10;
  int32_t BankClock = 60;
  bool BankSync = true;
  int32_t BankReset = 0;
  int32_t DisBank = 60;
  int32_t LevelDuration = 10;
  int32_t RebuyLevels = 0;
  int32_t Threshold = 1500;
  int32_t MaxRebuys = 0;  // -1: no limit
  Amount RebuyCost;
  Amount RebuyFee;
  int32_t MaxReentries = 0;
  bool CanResign = false;
  int32_t BreakTime = 0;
  int32_t BreakInterval = 6;
  bool BreakSync = false;
  std::string AutoChop = "No";  // "No", "Equal" or "50/50", as typed
  int32_t PlayerChopMax = 0;
  int32_t BringInPercent = 30;
  std::string Blinds;  // the schedule text (TrnyBlinds.h reads it)
  std::string Payout;  // the structure text
  bool PayoutFractions = true;
  std::string PayoutTickets;
  bool UnregLogout = false;
  std::string TableGraphic;
  std::string TableGraphicFinal;
  std::string TableColorOn;
  std::string TableColorOff;
  std::string Note;
};

}  // namespace q7
