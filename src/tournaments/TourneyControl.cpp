// The operator's controls of a running tournament: pause (at once or after
// the hands in play), resume, and the administrator's chat line. The pause
// keeps its start tick so that the lobby clock stands still while it lasts
// and the level, break and run clocks move on by it when play resumes.
#include <algorithm>

#include "context/ServiceContext.h"
#include "settings/SystemSettings.h"
#include "table/TablePackets.h"
#include "tournaments/Tournament.h"

namespace q7 {
namespace {

std::vector<std::string> LanguageTexts(const TServiceContext& context, std::string_view key) {
  std::vector<std::string> texts;
  for (int lang = 0; lang < kTableLanguages; ++lang) texts.push_back(context.Text(key, lang));
  return texts;
}

}  // namespace

TTrnyStatus TTournament::RequestPause(bool now) {
  TTrnyStatus found;
  bool paused = false;
  {
    TWriteLock lock(FLock);
    found = FStatus;
    if (found != tsStarting && found != tsPlaying) return found;
    if (now) {
      EnterPause();
      paused = true;
    } else {
      FPauseAfterHand = true;
      FHolding.clear();
    }
  }
  if (paused) {
    SendTourneyChat("ReservedSystem", FContext.Settings->sValue(vtChatColorSystem),
                    LanguageTexts(FContext, "DealerGamePaused"), false);
  }
  NoteLobbyChanges();
  FQueue.Wake();
  return found;
}

bool TTournament::Resume() {
  {
    TWriteLock lock(FLock);
    if (FStatus != tsPaused) return false;
    LeavePause();
  }
  SendTourneyChat("ReservedSystem", FContext.Settings->sValue(vtChatColorSystem),
                  LanguageTexts(FContext, "DealerGameRestarted"), false);
  NoteLobbyChanges();
  // The tournament's next pass wakes its tables too.
  FQueue.Wake();
  return true;
}

bool TTournament::PauseAfterHand() const {
  TReadLock lock(FLock);
  return FPauseAfterHand;
}

void TTournament::TableHolds(int tableNumber) {
  bool paused = false;
  {
    TWriteLock lock(FLock);
    if (!FPauseAfterHand || FStatus != tsPlaying) return;
    if (std::find(FHolding.begin(), FHolding.end(), tableNumber) == FHolding.end())
      FHolding.push_back(tableNumber);
    if (FSeating) {
      for (int table : FSeating->ActiveTables())
        if (std::find(FHolding.begin(), FHolding.end(), table) == FHolding.end()) return;
    }
    EnterPause();
    paused = true;
  }
  if (paused) {
    SendTourneyChat("ReservedSystem", FContext.Settings->sValue(vtChatColorSystem),
                    LanguageTexts(FContext, "DealerGamePaused"), false);
    NoteLobbyChanges();
    FQueue.Wake();
  }
}

void TTournament::AdminChat(std::string_view message) {
  const bool toHistory = FContext.Settings->bValue(vtHistoryChat) &&
                         FContext.Settings->bValue(vtLogAdminChat);
  SendTourneyChat("ReservedAdmin", FContext.Settings->sValue(vtChatColorAdmin),
                  std::vector<std::string>(kTableLanguages, std::string(message)), toHistory);
}

void TTournament::EnterPause() {
  FStatus = tsPaused;
  FPauseAfterHand = false;
  FChopPause = false;
  FHolding.clear();
  FPauseStart = FTimer->Tick();
}

void TTournament::LeavePause() {
  const uint32_t pause = PauseMs(FTimer->Tick());
  // A run paused before its first deal has no clocks yet: BeginRun sets
  // them when it ends its start wait.
  if (FTrnyStart != 0) {
    FTrnyStart += pause;
    FLevelStart += pause;
    FLastBreak += pause;
  }
  FPauseAfterHand = false;
  FChopPause = false;
  FPauseStart = 0;
  FStatus = tsPlaying;
}

uint32_t TTournament::PauseMs(uint32_t now) const {
  return FStatus == tsPaused ? now - FPauseStart : 0;
}

void TTournament::SendTourneyChat(std::string_view speakerKey, std::string_view color,
                                  const std::vector<std::string>& texts, bool toHistory) {
  if (!FPackets) return;
  TLangTexts speaker, line;
  for (int lang = 0; lang < kTableLanguages; ++lang) {
    speaker[static_cast<size_t>(lang)] = FContext.Text(speakerKey, lang);
    if (static_cast<size_t>(lang) < texts.size())
      line[static_cast<size_t>(lang)] = texts[static_cast<size_t>(lang)];
  }
  FPackets->SendTournamentChat(FID, color, speaker, line, toHistory);
}

}  // namespace q7
