#include "settings/RunState.h"

#include <cstdio>
#include <mutex>

#include "core/Strings.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

std::string Hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

}  // namespace

TDateTime TRunState::ServerStartTime() const {
  std::shared_lock lock(FLock);
  return FServerStartTime;
}

void TRunState::SetServerStartTime(const TDateTime& value) {
  std::unique_lock lock(FLock);
  FServerStartTime = value;
}

std::string TRunState::DataFolder() const {
  std::shared_lock lock(FLock);
  return FDataFolder;
}

void TRunState::SetDataFolder(const std::string& value) {
  std::unique_lock lock(FLock);
  FDataFolder = value;
}

void TRunState::ResetTraffic() {
  FBytesIn = 0;
  FBytesOut = 0;
}

std::string TRunState::NextAdminID() {
  std::unique_lock lock(FLock);
  return "A-" + Hex8(++FNextAdminID);
}

std::string TRunState::NextBlackListKey() {
  std::unique_lock lock(FLock);
  return Hex8(++FNextBlacklistKey);
}

std::string TRunState::NextSessionID() {
  std::unique_lock lock(FLock);
  return Hex8(++FNextSessionID);
}

void TRunState::ResetSessionID() {
  std::unique_lock lock(FLock);
  FNextSessionID = 0;
}

std::string TRunState::UpTime() const {
  std::shared_lock lock(FLock);
  return FUpTime;
}

void TRunState::SetUpTime(const std::string& value) {
  std::unique_lock lock(FLock);
  FUpTime = value;
}

std::string TRunState::TableID() const {
  std::shared_lock lock(FLock);
  return FTableID;
}

void TRunState::SetTableID(const std::string& value) {
  std::unique_lock lock(FLock);
  FTableID = value;
}

std::string TRunState::TableFinalID() const {
  std::shared_lock lock(FLock);
  return FTableFinalID;
}

void TRunState::SetTableFinalID(const std::string& value) {
  std::unique_lock lock(FLock);
  FTableFinalID = value;
}

std::string TRunState::URLDec() const {
  std::shared_lock lock(FLock);
  return FURLDec;
}

std::string TRunState::URLEnc() const {
  std::shared_lock lock(FLock);
  return FURLEnc;
}

std::string TRunState::URLSalt() const {
  std::shared_lock lock(FLock);
  return FURLSalt;
}

std::string TRunState::URLCRC() const {
  std::shared_lock lock(FLock);
  return FURLCRC;
}

void TRunState::SetURLValues(const std::string& dec, const std::string& enc,
                              const std::string& salt, const std::string& crc) {
  std::unique_lock lock(FLock);
  FURLDec = dec;
  FURLEnc = enc;
  FURLSalt = salt;
  FURLCRC = crc;
}

std::string TRunState::FontFamily(int language) const {
  static constexpr TVarType kFonts[] = {vtFontFamily1, vtFontFamily2, vtFontFamily3, vtFontFamily4,
                                        vtFontFamily5};
  if (language >= 1 && language <= 5) {
    std::string font = Settings().sValue(kFonts[language - 1]);
    if (!Trim(font).empty()) return font;
  }
  return Settings().sValue(vtFontFamily);
}

TRunState& RunState() {
  static TRunState instance;
  return instance;
}

}  // namespace q7
