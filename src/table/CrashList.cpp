/*
 * Keeps an ordered list of player-to-value text lines and renders it as CR LF text, both for the
 * House row entry and for the file under the data folder. Set and Get layer amounts over SetText
 * and GetText. SaveFile writes the whole list every time and removes the file once the list is
 * empty.
 */
#include "table/CrashList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "accounts/HouseAccounts.h"
#include "core/AmountText.h"
#include "core/Log.h"
#include "core/TextEscape.h"

namespace q7 {

namespace fs = std::filesystem;

TCrashList::TCrashList(std::string_view kind, bool primaryCurrency, std::string_view gameName,
                       std::string_view dataFolder)
    : FRowName(std::string(kind) + (primaryCurrency ? "-P-" : "-S-") + FileNameEncode(gameName)),
      FFilePath(Folder(dataFolder) + FRowName + ".dat") {}

std::string TCrashList::Folder(std::string_view dataFolder) {
  return std::string(dataFolder) + "CrashProtect/";
}

void TCrashList::Set(std::string_view player, Amount chips) {
  SetText(player, chips > Amount() ? AmountToStr(chips) : std::string());
}

void TCrashList::SetText(std::string_view player, std::string value) {
  // Searches by exact name and updates or erases the first match, so a name appears at most once.
  for (auto it = FLines.begin(); it != FLines.end(); ++it) {
    if (it->first != player) continue;
    if (!value.empty())
      it->second = std::move(value);
    else
      FLines.erase(it);
    return;
  }
  if (!value.empty()) FLines.emplace_back(std::string(player), std::move(value));
}

std::string TCrashList::GetText(std::string_view player) const {
  for (const auto& [name, value] : FLines)
    if (name == player) return value;
  return {};
}

Amount TCrashList::Get(std::string_view player) const {
  // A missing line and text that is not one amount both read as 0.
  return StrToAmount(GetText(player), Amount());
}

std::vector<std::pair<std::string, Amount>> TCrashList::Lines() const {
  std::vector<std::pair<std::string, Amount>> lines;
  for (const auto& [name, value] : FLines) lines.emplace_back(name, StrToAmount(value, Amount()));
  return lines;
}

std::string TCrashList::Text() const {
  std::string text;
  for (const auto& [name, value] : FLines) text += name + "=" + value + "\r\n";
  return text;
}

TCrashList::TEntry TCrashList::HeldEntry() const {
  return THouseAccounts::HeldEntry(FRowName, Text());
}

void TCrashList::SaveFile() const {
  if (FLines.empty()) {
    DeleteFile();
    return;
  }
  std::error_code ec;
  // Errors here are not checked; a folder that could not be made shows up when the temporary file
  // fails to open.
  fs::create_directories(fs::path(FFilePath).parent_path(), ec);
  const std::string temp = FFilePath + ".tmp";
  std::string error;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string text = Text();
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush())
      error = "cannot write the file";
  }
  if (error.empty()) {
    // The rename replaces the old file only after the new text is fully written and flushed.
    fs::rename(temp, FFilePath, ec);
    if (ec) error = ec.message();
  }
  if (!error.empty()) {
    // On failure the temporary file is removed and any earlier file is left as it was.
    fs::remove(temp, ec);
    AddError("Error (" + error + ") saving crash list: " + FFilePath);
  }
}

void TCrashList::DeleteFile() const {
  std::error_code ec;
  fs::remove(FFilePath, ec);
  if (ec) AddError("Error (" + ec.message() + ") saving crash list: " + FFilePath);
}

}  // namespace q7
