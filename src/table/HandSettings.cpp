/*
 * Copies the system settings that shape a hand into a THandSystemSettings value, one field per
 * setting, and returns it by value so the hand keeps its own copy.
 */
#include "table/HandSettings.h"

#include "settings/SystemSettings.h"

namespace q7 {

THandSystemSettings ReadHandSystemSettings(const TSystemSettings& settings) {
  THandSystemSettings s;
  s.AutoCheck = settings.bValue(vtAutoCheck);
  s.StrictLimitCap = settings.bValue(vtStrictLimitCap);
  // Kept in seconds; the run-out multiplies it by 1000 for each of its waits.
  s.AllInPauseSeconds = settings.iValue(vtAllInPause);
  s.RunTwiceSeconds = settings.iValue(vtRunTwiceSeconds);
  s.ShowdownSeconds = settings.iValue(vtShowdownSeconds);
  s.RebuySeconds = settings.iValue(vtRebuySeconds);
  s.HistorySave = settings.bValue(vtHistorySave);
  s.SiteName = settings.sValue(vtSiteName);
  s.DataFolder = settings.DataFolder();
  s.CallbackEnable = settings.bValue(vtCallbackEnable);
  s.CallbackHand = settings.bValue(vtCallbackHand);
  s.CallbackRingGameStart = settings.bValue(vtCallbackRingGameStart);
  return s;
}

}  // namespace q7
