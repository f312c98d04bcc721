/*
 * Holds process-wide state behind one reader-writer lock. Getters take a shared lock and return
 * copies, while setters and the ID counters take an exclusive one. Each counter is incremented
 * before formatting, so the first ID after start or after ResetSessionID is "00000001". GlobalVar
 * hands out the single instance.
 */
#include "settings/GlobalVar.h"

#include <cstdio>
#include <mutex>

#include "core/Strings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

std::string Hex8(uint32_t value) {
  char text[9];
  // "%08X" pads to eight upper-case hex digits, which any 32-bit value fits, leaving the ninth
  // byte for the terminator.
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

TDateTime TGlobalVar::ServerStartTime() const {
  std::shared_lock lock(FLock);
  return FServerStartTime;
}

void TGlobalVar::SetServerStartTime(const TDateTime& value) {
  std::unique_lock lock(FLock);
  FServerStartTime = value;
}

std::string TGlobalVar::DataFolder() const {
  std::shared_lock lock(FLock);
  return FDataFolder;
}

void TGlobalVar::SetDataFolder(const std::string& value) {
  std::unique_lock lock(FLock);
  FDataFolder = value;
}

void TGlobalVar::ResetTraffic() {
  FBytesIn = 0;
  FBytesOut = 0;
}

std::string TGlobalVar::NextAdminID() {
  std::unique_lock lock(FLock);
  // With the counter at 9 this yields "A-0000000A".
  return "A-" + Hex8(++FNextAdminID);
}

std::string TGlobalVar::NextBlackListKey() {
  std::unique_lock lock(FLock);
  return Hex8(++FNextBlacklistKey);
}

std::string TGlobalVar::NextSessionID() {
  std::unique_lock lock(FLock);
  return Hex8(++FNextSessionID);
}

void TGlobalVar::ResetSessionID() {
  std::unique_lock lock(FLock);
  // The next NextSessionID then returns "00000001" again.
  FNextSessionID = 0;
}

std::string TGlobalVar::UpTime() const {
  std::shared_lock lock(FLock);
  return FUpTime;
}

void TGlobalVar::SetUpTime(const std::string& value) {
  std::unique_lock lock(FLock);
  FUpTime = value;
}

std::string TGlobalVar::TableID() const {
  std::shared_lock lock(FLock);
  return FTableID;
}

void TGlobalVar::SetTableID(const std::string& value) {
  std::unique_lock lock(FLock);
  FTableID = value;
}

std::string TGlobalVar::TableFinalID() const {
  std::shared_lock lock(FLock);
  return FTableFinalID;
}

void TGlobalVar::SetTableFinalID(const std::string& value) {
  std::unique_lock lock(FLock);
  FTableFinalID = value;
}

std::string TGlobalVar::URLDec() const {
  std::shared_lock lock(FLock);
  return FURLDec;
}

std::string TGlobalVar::URLEnc() const {
  std::shared_lock lock(FLock);
  return FURLEnc;
}

std::string TGlobalVar::URLSalt() const {
  std::shared_lock lock(FLock);
  return FURLSalt;
}

std::string TGlobalVar::URLCRC() const {
  std::shared_lock lock(FLock);
  return FURLCRC;
}

void TGlobalVar::SetURLValues(const std::string& dec, const std::string& enc,
                              const std::string& salt, const std::string& crc) {
  // All four values are written in one exclusive section, so no getter runs partway through the
  // update.
  std::unique_lock lock(FLock);
  FURLDec = dec;
  FURLEnc = enc;
  FURLSalt = salt;
  FURLCRC = crc;
}

std::string TGlobalVar::FontFamily(int language) const {
  // Languages 1 to 5 read their own font setting, so language 3 reads vtFontFamily3. A blank or
  // whitespace-only setting, or any other language number, falls back to vtFontFamily. No FLock is
  // needed because only Settings is read.
  static constexpr TVarType kFonts[] = {vtFontFamily1, vtFontFamily2, vtFontFamily3, vtFontFamily4,
                                        vtFontFamily5};
  if (language >= 1 && language <= 5) {
    std::string font = Settings().sValue(kFonts[language - 1]);
    if (!Trim(font).empty()) return font;
  }
  return Settings().sValue(vtFontFamily);
}

TGlobalVar& GlobalVar() {
  // A function-local static is built once, on the first call, with thread-safe initialisation
  // guaranteed by C++.
  static TGlobalVar instance;
  return instance;
}

}  // namespace q7
