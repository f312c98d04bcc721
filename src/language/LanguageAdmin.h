#pragma once
// The admin console's language commands: the grid packet, edit, copy,
// delete, export to and import from XML. The console session dispatches its
// packets here with its own rights (TLanguageAccess); what the commands need
// from the rest of the server (the language settings, whether the game server
// runs, the Export folder, the broadcast of changed texts) is wired once at
// start-up (TLanguageAdminWiring).
//
// Every command returns the message for the administrator (AdminMessage);
// empty means there is nothing to show. Edits are allowed while the server is
// online; copies, deletions and imports over a column in use are not.
//
// Column 0 (the default texts) can be changed by an administrator holding
// the right "lang0", which only the Administrator does (he holds every
// right); the default column is never stored, so such a change lasts until
// the server restarts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Packet.h"
#include "core/TextReaders.h"
#include "language/LanguageStrings.h"

namespace q7 {

// The rights of the administrator calling: "lang1" .. "lang5" for the custom
// columns, "langExportButton", "langImportButton". Write implies read.
class TLanguageAccess {
 public:
  virtual ~TLanguageAccess() = default;
  virtual bool CanRead(std::string_view rightsKey) const = 0;
  virtual bool CanWrite(std::string_view rightsKey) const = 0;
};

// Sends the changed texts of one column to every console that may read it:
// keys and values are JSON arrays of quoted texts, in the same order.
using TLanguageUpdateHook =
    std::function<void(const std::string& keys, const std::string& values, int language)>;

struct TLanguageAdminWiring {
  TSettingReader Setting;               // Language1 .. Language5: columns in use
  std::function<bool()> ServerRunning;  // the game server is up
  std::string ExportFolder;             // where relative file names point
  TLanguageUpdateHook Broadcast;        // may be empty
};

class TLanguageAdmin {
 public:
  TLanguageAdmin(TLanguageStrings& strings, TLanguageAdminWiring wiring);

  // All commands: any thread (an admin session's).

  // The "LanguageInit" packet: Command, Count, Enable, Key, Desc, Help,
  // Value0 .. Value5 (custom columns the caller may not read show "?").
  TPacket Init(const TLanguageAccess& access) const;
  // One text of column `language`; an unknown key or column does nothing.
  std::string Edit(const TLanguageAccess& access, std::string_view key, std::string_view value,
                   int language);
  // Copies column `source` over `destination` for `keys` (["*"]: every text).
  std::string Copy(const TLanguageAccess& access, int source, int destination,
                   const std::vector<std::string>& keys);
  // Empties column `language` (1..5) for `keys` (["*"]: every text).
  std::string Delete(const TLanguageAccess& access, int language,
                     const std::vector<std::string>& keys);
  // Writes column `language` to `file` (relative: inside the Export folder);
  // an existing file is replaced only with `overwrite` (the console's
  // Overwrite = "Yes") and never when it is a database file.
  std::string Export(const TLanguageAccess& access, const std::string& file, bool overwrite,
                     int language);
  // Reads `file` into column `language` (1..5; 0 does nothing). Texts the
  // file does not hold keep theirs; a file that is unreadable, incomplete,
  // not UTF-8 or too large changes nothing.
  std::string Import(const TLanguageAccess& access, const std::string& file, int language);

  // Relative names resolved inside the Export folder.
  std::string ResolvePath(const std::string& file) const;

 private:
  bool InUse(int language) const;
  bool Running() const;
  // The keyed entries named by `keys` (["*"]: all), unknown keys skipped.
  std::vector<TLangVar*> Select(const std::vector<std::string>& keys) const;
  // Stores the entries of a custom column and broadcasts their new texts.
  void Publish(const std::vector<TLangVar*>& changed, int language);

  TLanguageStrings& FStrings;
  const TLanguageAdminWiring FWiring;
};

}  // namespace q7
