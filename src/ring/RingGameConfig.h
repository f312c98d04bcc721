#pragma once
// The typed settings of one ring table, as the table keeps them: what
// TRingSettings::SaveTo copies in and LoadFrom copies back. A plain value
// with one owner; the ring table that holds it guards it with its own lock.
// The starting values are those of a freshly created table; SaveTo
// overwrites every one of them.
#include <array>
#include <cstdint>
#include <string>

#include "core/Amount.h"

namespace q7 {

// A rake setting: one amount for each number of players dealt in, from 2 to
// 10 (index 0 is two players). Texts in ring/RakeList.h.
inline constexpr int kRakeEntries = 9;
using TRakeList = std::array<Amount, kRakeEntries>;

struct TRingGameConfig {
  std::string GameID;
  std::string Creator;
  std::string Description;
  bool AutoStart = true;
  std::string GameType = "No Limit Hold'em";
  std::string MixedList;  // normalised: the table's spelling, joined by ", "
  int32_t MixedHands = 0;
  std::string Password;
  bool PrivateGame = false;
  std::string PermVisible;
  std::string PermPlay;
  std::string PermObserve;
  std::string PermPlayerChat;
  std::string PermObserverChat;
  bool SuspendChatAllIn = false;
  int32_t Seats = 10;
  int32_t StartMin = 0;
  int32_t StartCode = 0;
  bool PrimaryCurrency = false;
  Amount SmallestChip = Amount::FromUnits(1);
  Amount BuyInMin = Amount::FromUnits(400);
  Amount BuyInMax = Amount::FromUnits(2000);
  Amount BuyInDef = Amount::FromUnits(1200);
  Amount CapLimit;
  TRakeList RakePercent{};  // percent: 5.5 is 5.5 %
  TRakeList RakeCap{};      // chips; 0 is no cap
  int32_t TurnClock = 30;
  int32_t TurnWarning = 0;
  int32_t BankClock = 60;
  bool BankSync = false;
  int32_t BankReset = 0;
  int32_t DisconBank = 0;
  Amount SmallBlind = Amount::FromUnits(10);
  Amount BigBlind = Amount::FromUnits(20);
  bool AllowStraddle = false;
  Amount SmallBet;
  Amount BigBet;
  Amount Ante;
  bool AnteAll = false;
  Amount BringIn;
  bool AllowDupeIPs = false;
  int32_t RatholeMinutes = 0;
  bool RunItTwice = false;
  int32_t SitoutMinutes = 0;
  bool SitoutRelaxed = false;
  std::string TableGraphic;
  std::string TableColorOn;
  std::string TableColorOff;
  std::string Note;
};

}  // namespace q7
