/*
 * Implements TRunState's locked members: each text getter copies its field under the shared lock,
 * and each setter and identifier step holds the write lock. The counters are incremented before
 * formatting, so the first identifier issued uses the value 1. The process-wide instance is
 * reached through an atomic pointer, with a function-local default when none is installed.
 */
#include "settings/RunState.h"

#include <atomic>
#include <cstdio>

#include "core/Strings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Eight upper-case hex digits with zero padding; 26 gives "0000001A".
std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

TDateTime TRunState::ServerStartTime() const {
  TReadLock lock(FLock);
  return FServerStartTime;
}

void TRunState::SetServerStartTime(const TDateTime& value) {
  TWriteLock lock(FLock);
  FServerStartTime = value;
}

std::string TRunState::DataFolder() const {
  TReadLock lock(FLock);
  return FDataFolder;
}

void TRunState::SetDataFolder(const std::string& value) {
  TWriteLock lock(FLock);
  FDataFolder = value;
}

std::string TRunState::NextAdminID() {
  TWriteLock lock(FLock);
  // The write lock makes the increment and the read one step, so two threads never receive the
  // same identifier.
  return "A-" + Hex8(++FNextAdminID);
}

std::string TRunState::NextBlackListKey() {
  TWriteLock lock(FLock);
  return Hex8(++FNextBlacklistKey);
}

std::string TRunState::NextSessionID() {
  TWriteLock lock(FLock);
  return Hex8(++FNextSessionID);
}

// Zero, not one, because the next call increments before formatting and so gives 00000001.
void TRunState::ResetSessionID() {
  TWriteLock lock(FLock);
  FNextSessionID = 0;
}

std::string TRunState::UpTime() const {
  TReadLock lock(FLock);
  return FUpTime;
}

void TRunState::SetUpTime(const std::string& value) {
  TWriteLock lock(FLock);
  FUpTime = value;
}

std::string TRunState::TableID() const {
  TReadLock lock(FLock);
  return FTableID;
}

void TRunState::SetTableID(const std::string& value) {
  TWriteLock lock(FLock);
  FTableID = value;
}

std::string TRunState::TableFinalID() const {
  TReadLock lock(FLock);
  return FTableFinalID;
}

void TRunState::SetTableFinalID(const std::string& value) {
  TWriteLock lock(FLock);
  FTableFinalID = value;
}

std::string TRunState::URLDec() const {
  TReadLock lock(FLock);
  return FURLDec;
}

std::string TRunState::URLEnc() const {
  TReadLock lock(FLock);
  return FURLEnc;
}

std::string TRunState::URLSalt() const {
  TReadLock lock(FLock);
  return FURLSalt;
}

std::string TRunState::URLCRC() const {
  TReadLock lock(FLock);
  return FURLCRC;
}

void TRunState::SetURLValues(const std::string& dec, const std::string& enc,
                              const std::string& salt, const std::string& crc) {
  TWriteLock lock(FLock);
  FURLDec = dec;
  FURLEnc = enc;
  FURLSalt = salt;
  FURLCRC = crc;
}

// FLock is not taken here, so calling Settings() keeps the lock a leaf.
std::string TRunState::FontFamily(int language) const {
  static constexpr TVarType kFonts[] = {vtFontFamily1, vtFontFamily2, vtFontFamily3, vtFontFamily4,
                                        vtFontFamily5};
  // Language 3 reads kFonts[2], FontFamily3; a text of blanks only falls back to FontFamily, while
  // a usable one is returned untrimmed.
  if (language >= 1 && language <= 5) {
    std::string font = Settings().sValue(kFonts[language - 1]);
    if (!Trim(font).empty()) return font;
  }
  return Settings().sValue(vtFontFamily);
}

namespace {
std::atomic<TRunState*> gInstalled{nullptr};
}  // namespace

TRunState& RunState() {
  // Acquire pairs with the release in SetRunState, so a state filled in before it is installed is
  // seen complete.
  if (TRunState* installed = gInstalled.load(std::memory_order_acquire)) return *installed;
  // Built on first use and returned whenever the installed pointer is null.
  static TRunState defaults;
  return defaults;
}

void SetRunState(TRunState* state) {
  gInstalled.store(state, std::memory_order_release);
}

}  // namespace q7
