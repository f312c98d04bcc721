/*
 * Builds the three file tables the game server hands to browsers. Most files come from embedded
 * resources; operator-chosen pictures come from files in the data folder. The CRCs of fixed name
 * lists are summed into checksums, which Load publishes to the run state. Load then swaps the new
 * tables in under an exclusive lock. The name lists are built from the same constant arrays that
 * loading walks, so each checksum covers exactly the files that were loaded under those names.
 * Getters copy the shared pointers under a shared lock, so a reader's table outlives a later Free.
 */
#include "player/ClientMedia.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "core/Hashes.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "player/DataFilePath.h"
#include "settings/RunState.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Pairs the name a table serves a file under with the embedded resource it is read from. For
// sounds the two differ: "beep.ogg" is read from "BeepOgg".
struct TNamedResource {
  const char* Name;      // the table's name
  const char* Resource;  // the embedded resource
  const char* Mime;
};

constexpr TNamedResource kClientFiles[] = {
    {"ClientHtm", "ClientHtm", "text/html"},
    {"JQueryMinJs", "JQueryMinJs", "application/javascript"},
    {"PokerMinCss", "PokerMinCss", "text/css"},
    {"PokerMinJs", "PokerMinJs", "application/javascript"},
    {"Manifest", "Manifest", "application/manifest+json"},
};

// Each of these is loaded as image/png under its own name. This array's order is also the start of
// ChecksumImageNames.
constexpr const char* kInterfaceImages[] = {
    "Block",   "ChatStats", "Checked", "Chop",      "Close",      "CloseHover", "Grad16H",
    "Grad32H", "Grad16",    "Grad20",  "Grad25",    "Grad30",     "Grad35",     "Grad40",
    "Max",     "MaxHover",  "Min",     "MinHover",  "QLLogo",     "Rabbit",     "RadioChecked",
    "Resize",  "RunTwice",  "Seat",    "SeatEmpty", "TableIcons", "TotalPlate", "Unchecked"};

// Each sound appears twice, once as OGG and once as MP3, under distinct names.
constexpr TNamedResource kSounds[] = {
    {"beep.ogg", "BeepOgg", "audio/ogg"},    {"bet.ogg", "BetOgg", "audio/ogg"},
    {"card.ogg", "CardOgg", "audio/ogg"},    {"check.ogg", "CheckOgg", "audio/ogg"},
    {"login.ogg", "LoginOgg", "audio/ogg"},  {"pot.ogg", "PotOgg", "audio/ogg"},
    {"beep.mp3", "BeepMp3", "audio/mpeg"},   {"bet.mp3", "BetMp3", "audio/mpeg"},
    {"card.mp3", "CardMp3", "audio/mpeg"},   {"check.mp3", "CheckMp3", "audio/mpeg"},
    {"login.mp3", "LoginMp3", "audio/mpeg"}, {"pot.mp3", "PotMp3", "audio/mpeg"},
};

// Logs and returns null when the resource is missing. TFileTable::Add ignores null, so a missing
// resource leaves its name absent from the table, and CrcSum then skips it.
TMemFilePtr Resource(std::string_view resource, std::string name, std::string mime, TSeconds date) {
  TMemFilePtr file = TMemFile::FromResource(resource, std::move(name), std::move(mime), date);
  if (!file) AddError("Resource not found: " + std::string(resource));
  return file;
}

// The custom picture of `key` when the setting names a usable file, else the
// built-in one. `custom` tells which it was.
TMemFilePtr Picture(const TMediaOptions& options, const std::string& setting, const char* key,
                    const char* name, const char* mime, TSeconds date, bool& custom) {
  // Reset first so that every return path leaves `custom` accurate.
  custom = false;
  // A blank or whitespace-only setting means the built-in picture.
  if (!Trim(setting).empty()) {
    std::string path;
    TErrorText error = ResolveDataFile(options.DataFolder, setting, path);
    TMemFilePtr file;
    if (error.empty()) error = TMemFile::FromFile(path, name, "", file);
    if (error.empty()) {
      custom = true;
      return file;
    }
    // Either failure is logged under the setting's key: the path could not be resolved, or the
    // file could not be read. Control then falls through to the built-in resource of the same
    // name, so the table still gets an entry called `name`.
    AddError(std::string("Custom graphic error (") + key + "): " + error);
  }
  return Resource(name, name, mime, date);
}

// Every file in the table gets the same `date`.
std::shared_ptr<const TFileTable> LoadClientFiles(TSeconds date) {
  auto table = std::make_shared<TFileTable>();
  for (const TNamedResource& entry : kClientFiles) {
    table->Add(Resource(entry.Resource, entry.Name, entry.Mime, date));
  }
  return table;
}

std::shared_ptr<const TFileTable> LoadSounds(TSeconds date) {
  auto table = std::make_shared<TFileTable>();
  for (const TNamedResource& entry : kSounds) {
    table->Add(Resource(entry.Resource, entry.Name, entry.Mime, date));
  }
  return table;
}

std::shared_ptr<const TFileTable> LoadImages(const TMediaOptions& options, TSeconds date,
                                             TMediaIdentity& identity) {
  auto table = std::make_shared<TFileTable>();
  // Interface pictures and the logo are always built-in; only the pictures below can be replaced.
  for (const char* name : kInterfaceImages) table->Add(Resource(name, name, "image/png", date));
  table->Add(Resource("Logo", "Logo", "image/png", date));
  // Only the avatar picture's `custom` result is read later; this flag is scratch for the other
  // pictures.
  bool custom = false;
  table->Add(
      Picture(options, options.MobileIcon, "MobileIcon", "MobileIcon", "image/png", date, custom));
  table->Add(Picture(options, options.LoaderGraphic, "LoaderGraphic", "Loader", "image/gif", date,
                     custom));
  // For i = 0 to 3 this yields key "CardGraphic1" with name "Cards1", up to "CardGraphic4" with
  // "Cards4", taken from options.CardGraphic[0..3].
  for (int i = 0; i < 4; ++i) {
    std::string key = "CardGraphic" + std::to_string(i + 1);
    std::string name = "Cards" + std::to_string(i + 1);
    table->Add(Picture(options, options.CardGraphic[i], key.c_str(), name.c_str(), "image/png",
                       date, custom));
  }
  table->Add(
      Picture(options, options.ChipGraphic, "ChipGraphic", "Chips", "image/png", date, custom));
  bool customAvatars = false;
  table->Add(Picture(options, options.AvatarGraphic, "AvatarGraphic", "Avatars", "image/png", date,
                     customAvatars));
  // A custom avatar picture holds as many avatars as the operator says.
  identity.AvatarCount =
      customAvatars
          ? static_cast<int32_t>(std::clamp<int64_t>(StrToIntDef(options.AvatarCount, 1), 1, 64))
          : 64;
  // The default table picture is named after its CRC, so a browser never
  // keeps an old one in its cache.
  TMemFilePtr tablePicture = TMemFile::FromResource("QLTable", "", "image/png", date);
  if (tablePicture) {
    // The first eight characters of HexCode of the CRC follow "Table".
    identity.TableID = "Table" + HexCode(tablePicture->Crc()).substr(0, 8);
    table->Add(TMemFile::FromResource("QLTable", identity.TableID, "image/png", date));
  } else {
    AddError("Resource not found: QLTable");
  }
  // The table picture is not among ChecksumImageNames, so it does not enter this sum; its CRC is
  // already in its name.
  identity.ImageCheckSum = CrcSum(*table, ChecksumImageNames());
  return table;
}

}  // namespace

// A snapshot of the settings as text. AvatarCount stays a string here and is parsed and clamped in
// LoadImages.
TMediaOptions MediaOptionsFromSettings() {
  TMediaOptions options;
  options.DataFolder = RunState().DataFolder();
  options.CardGraphic = {Settings().sValue(vtCardGraphic1), Settings().sValue(vtCardGraphic2),
                         Settings().sValue(vtCardGraphic3), Settings().sValue(vtCardGraphic4)};
  options.ChipGraphic = Settings().sValue(vtChipGraphic);
  options.AvatarGraphic = Settings().sValue(vtAvatarGraphic);
  options.AvatarCount = Settings().sValue(vtAvatarCount);
  options.LoaderGraphic = Settings().sValue(vtLoaderGraphic);
  options.MobileIcon = Settings().sValue(vtMobileIcon);
  return options;
}

const std::vector<std::string>& ChecksumImageNames() {
  // Built once on first call; C++ guarantees that initialising this static is thread-safe. The
  // nine extra names are the ones LoadImages adds after the interface pictures, except the table
  // picture.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list(std::begin(kInterfaceImages), std::end(kInterfaceImages));
    for (const char* name : {"Logo", "MobileIcon", "Loader", "Cards1", "Cards2", "Cards3", "Cards4",
                             "Chips", "Avatars"}) {
      list.emplace_back(name);
    }
    return list;
  }();
  return names;
}

const std::vector<std::string>& ClientFileNames() {
  // Names in kClientFiles order, matching what LoadClientFiles adds.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const TNamedResource& entry : kClientFiles) list.emplace_back(entry.Name);
    return list;
  }();
  return names;
}

const std::vector<std::string>& SoundNames() {
  // All twelve served names, OGG first and then MP3.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const TNamedResource& entry : kSounds) list.emplace_back(entry.Name);
    return list;
  }();
  return names;
}

void TClientMedia::Load(const TMediaOptions& options) {
  // Every file gets the program file's time as its date.
  TSeconds date = ProgramFileTime();
  TMediaIdentity identity;
  // All loading and checksumming happens before the lock is taken, so readers wait only for the
  // pointer moves at the end.
  auto clientFiles = LoadClientFiles(date);
  identity.ClientCheckSum = CrcSum(*clientFiles, ClientFileNames());
  auto images = LoadImages(options, date, identity);
  auto sounds = LoadSounds(date);
  identity.AudioCheckSum = CrcSum(*sounds, SoundNames());

  // The run-state values are published before the tables are swapped in below.
  RunState().SetImageCheckSum(identity.ImageCheckSum);
  RunState().SetAudioCheckSum(identity.AudioCheckSum);
  RunState().SetTableID(identity.TableID);
  // The table ID and its final ID are both set to the same CRC-derived name.
  RunState().SetTableFinalID(identity.TableID);
  RunState().SetAvatarCount(identity.AvatarCount);

  std::unique_lock lock(FLock);
  FClientFiles = std::move(clientFiles);
  FImages = std::move(images);
  FSounds = std::move(sounds);
  FIdentity = std::move(identity);
}

// Moves the pointers out under the lock into locals. The locals release the tables after the lock
// is gone, so destructors never run while readers wait. A reader that already copied a pointer
// keeps that table alive.
void TClientMedia::Free() {
  std::shared_ptr<const TFileTable> clientFiles, images, sounds;
  {
    std::unique_lock lock(FLock);
    clientFiles = std::move(FClientFiles);
    images = std::move(FImages);
    sounds = std::move(FSounds);
    // Back to defaults: all three checksums 0, an empty table ID and AvatarCount 64.
    FIdentity = TMediaIdentity();
  }
  // The tables go here, outside the lock.
}

std::shared_ptr<const TFileTable> TClientMedia::ClientFiles() const {
  std::shared_lock lock(FLock);
  return FClientFiles;
}

std::shared_ptr<const TFileTable> TClientMedia::Images() const {
  std::shared_lock lock(FLock);
  return FImages;
}

std::shared_ptr<const TFileTable> TClientMedia::Sounds() const {
  std::shared_lock lock(FLock);
  return FSounds;
}

TMediaIdentity TClientMedia::Identity() const {
  std::shared_lock lock(FLock);
  return FIdentity;
}

// Tests the client files only. Load sets all three tables together, and Free clears all three
// together.
bool TClientMedia::Loaded() const {
  std::shared_lock lock(FLock);
  return FClientFiles != nullptr;
}

}  // namespace q7
