#pragma once
// The files the server hands to browsers while the game server runs, in
// three tables: the client files ("Source?Name="), the images ("Image?Name=")
// and the sounds ("Sound?Name="). StartServer fills them before the server
// goes online and StopServer frees them; while they are empty the player
// endpoint answers 503 anyway, so no request looks at them.
//
// Everything comes from the embedded resources, except the pictures that
// the operator replaces in the settings (card decks, chips, avatars, loader,
// phone icon): those are read from the data folder (DataFilePath.h), and one
// that cannot be used is reported in the error log and replaced by the
// built-in picture.
//
// Loading also publishes what the table packets and the player page need:
// the image and sound checksums, the default table picture's name and the
// avatar count (global run state), and the client-files checksum (here).
//
// Threads: Load and Free on the caller's thread (StartServer/StopServer,
// never at the same time); the getters on any thread. FLock guards the three
// table pointers and the checksum only (a leaf: nothing is called while it is
// held); a reader keeps the table it got alive for as long as it needs it.
#include <array>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "player/FileTable.h"

namespace q7 {

// What loading takes from the settings: the data folder and the custom
// picture settings as they stand.
struct TMediaOptions {
  std::string DataFolder;
  std::array<std::string, 4> CardGraphic;
  std::string ChipGraphic;
  std::string AvatarGraphic;
  std::string AvatarCount;
  std::string LoaderGraphic;
  std::string MobileIcon;
};

// The options from the installed system settings and the global data folder.
// Any thread.
TMediaOptions MediaOptionsFromSettings();

// Names of the built-in pictures whose CRCs make the image checksum, in
// their order (the 28 interface pictures, then Logo .. Avatars).
const std::vector<std::string>& ChecksumImageNames();
// Names of the five client files and of the twelve sounds.
const std::vector<std::string>& ClientFileNames();
const std::vector<std::string>& SoundNames();

// Image, sound and client-file checksums and the table picture's name.
struct TMediaIdentity {
  uint32_t ClientCheckSum = 0;
  uint32_t ImageCheckSum = 0;
  uint32_t AudioCheckSum = 0;
  std::string TableID;  // "Table" + the table picture's CRC in 8 hex digits
  int32_t AvatarCount = 64;
};

class TClientMedia {
 public:
  // Fills the three tables (LoadClientFiles, LoadImages, LoadSounds) and
  // publishes the identities to the global run state. Problems are logged;
  // the built-in files always load.
  void Load(const TMediaOptions& options);
  // Frees the three tables. Answers still being written keep their files.
  void Free();

  // The current tables; null while not loaded. Any thread.
  std::shared_ptr<const TFileTable> ClientFiles() const;
  std::shared_ptr<const TFileTable> Images() const;
  std::shared_ptr<const TFileTable> Sounds() const;
  TMediaIdentity Identity() const;
  bool Loaded() const;

 private:
  mutable std::shared_mutex FLock;
  std::shared_ptr<const TFileTable> FClientFiles;  // guarded by FLock
  std::shared_ptr<const TFileTable> FImages;       // guarded by FLock
  std::shared_ptr<const TFileTable> FSounds;       // guarded by FLock
  TMediaIdentity FIdentity;                        // guarded by FLock
};

}  // namespace q7
