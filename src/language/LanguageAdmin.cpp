/*
 * Carries out the admin console's language commands against the shared language strings. Each
 * changing command checks the column range first, then the caller's rights through
 * TLanguageAccess. Copy, delete and import also refuse when the game server runs and the target
 * column is in use. Only after every check passes are entries changed with SetValue. The changed
 * list then goes to Publish, which writes custom columns through to the strings' database and
 * broadcasts keys and values as two parallel JSON arrays. Init builds the grid packet without
 * changing anything.
 */
#include "language/LanguageAdmin.h"

#include <filesystem>

#include "core/Json.h"
#include "core/LanguageUse.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Version.h"
#include "language/LanguageXml.h"

namespace q7 {

namespace {

std::string Column(int language) {
  return std::to_string(language);
}

// Rights are named per column: language 3 gives "lang3", and column 0 gives "lang0".
std::string RightsKey(int language) {
  return "lang" + Column(language);
}

// Range check for commands where the default column 0 is a valid target: edit, copy and export.
bool IsColumn(int language) {
  return language >= 0 && language < kLangColumns;
}

// Excludes column 0, which delete, import and the database write in Publish never take as a
// target.
bool IsCustomColumn(int language) {
  return language >= 1 && language < kLangColumns;
}

std::string NoWriteAccess(int language) {
  return "You do not have write access to Language " + Column(language) + " column";
}

}  // namespace

TLanguageAdmin::TLanguageAdmin(TLanguageStrings& strings, TLanguageAdminWiring wiring)
    : FStrings(strings), FWiring(std::move(wiring)) {}

// Without a wired setting reader every column counts as unused.
bool TLanguageAdmin::InUse(int language) const {
  return FWiring.Setting && LanguageInUse(language, FWiring.Setting);
}

// An unwired ServerRunning counts as offline, so copy, delete and import are then never refused
// for an active column.
bool TLanguageAdmin::Running() const {
  return FWiring.ServerRunning && FWiring.ServerRunning();
}

std::string TLanguageAdmin::ResolvePath(const std::string& file) const {
  const std::filesystem::path path(file);
  // Absolute names pass through unchanged, and so do relative ones when no Export folder is set;
  // those are then resolved against the process's working directory.
  if (path.is_absolute() || FWiring.ExportFolder.empty()) return file;
  // The folder and the relative name are joined with the platform's separator.
  return (std::filesystem::path(FWiring.ExportFolder) / path).string();
}

std::vector<TLangVar*> TLanguageAdmin::Select(const std::vector<std::string>& keys) const {
  std::vector<TLangVar*> entries;
  // Only a lone "*" means every text; a "*" given together with other keys is looked up like any
  // other key.
  if (keys.size() == 1 && keys.front() == "*") {
    // Caption entries are left out, so a wildcard copy or delete touches only keyed texts.
    for (size_t i = 0; i < FStrings.Count(); ++i)
      if (!FStrings.At(i).IsCaption()) entries.push_back(&FStrings.At(i));
    return entries;
  }
  for (const std::string& key : keys)
    if (TLangVar* entry = FStrings.Find(key)) entries.push_back(entry);
  return entries;
}

void TLanguageAdmin::Publish(const std::vector<TLangVar*>& changed, int language) {
  // An empty list stores and broadcasts nothing, e.g. an import that found no differing text.
  if (changed.empty()) return;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  keys.reserve(changed.size());
  values.reserve(changed.size());
  for (const TLangVar* entry : changed) {
    keys.push_back(entry->GetKey());
    values.push_back(entry->Value(language, true));
  }
  // The default column lives in memory only.
  if (IsCustomColumn(language)) {
    // A single entry uses the one-row write; several go through one transaction in
    // SaveSettingsList.
    if (changed.size() == 1) {
      FStrings.DB().SaveSettings(*changed.front());
    } else {
      const std::vector<const TLangVar*> entries(changed.begin(), changed.end());
      (void)FStrings.DB().SaveSettingsList(entries);  // logged; the texts stay in memory
    }
  }
  // The broadcast is sent for column 0 as well, and also after a database write that failed and
  // was only logged.
  if (FWiring.Broadcast)
    FWiring.Broadcast(JSONArray(keys, true), JSONArray(values, true), language);
}

TPacket TLanguageAdmin::Init(const TLanguageAccess& access) const {
  const size_t count = FStrings.Count();
  std::vector<std::string> keys, descs, helps;
  keys.reserve(count);
  descs.reserve(count);
  helps.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const TLangVar& entry = FStrings.At(i);
    keys.push_back(entry.GetKey());
    descs.push_back(entry.GetDesc());
    helps.push_back(entry.GetHelp());
  }
  std::vector<std::string> enable;
  // Enable holds one YesNo text per column, in column order from 0.
  for (int language = 0; language < kLangColumns; ++language)
    enable.push_back(YesNo(InUse(language)));

  TPacket packet;
  packet.AddQuoted("Command", "LanguageInit");
  packet.Add("Count", count);
  packet.Add("Enable", JSONArray(enable, true));
  packet.Add("Key", JSONArray(keys, true));
  packet.Add("Desc", JSONArray(descs, true));
  packet.Add("Help", JSONArray(helps, true));
  // One buffer serves every column: each pass overwrites all count slots before the column is
  // serialised.
  std::vector<std::string> values(count);
  for (int language = 0; language < kLangColumns; ++language) {
    // Column 0 is always readable. For any other column without the read right, every keyed text
    // shows "?", while caption entries still show their text.
    const bool hidden = language > 0 && !access.CanRead(RightsKey(language));
    for (size_t i = 0; i < count; ++i) {
      const TLangVar& entry = FStrings.At(i);
      values[i] = hidden && !entry.IsCaption() ? "?" : entry.Value(language, true);
    }
    packet.Add("Value" + Column(language), JSONArray(values, true));
  }
  return packet;
}

std::string TLanguageAdmin::Edit(const TLanguageAccess& access, std::string_view key,
                                 std::string_view value, int language) {
  TLangVar* entry = FStrings.Find(key);
  // An unknown key or an out-of-range column returns empty before any rights check, so the console
  // shows nothing.
  if (!entry || !IsColumn(language)) return {};
  if (!access.CanWrite(RightsKey(language))) return NoWriteAccess(language);
  entry->SetValue(language, value);
  Publish({entry}, language);
  return {};
}

std::string TLanguageAdmin::Copy(const TLanguageAccess& access, int source, int destination,
                                 const std::vector<std::string>& keys) {
  // A destination outside the columns would copy into nothing.
  if (!IsColumn(source) || !IsColumn(destination))
    return "Only items in the Default or Language columns can be copied";
  if (source == destination) return "Destination column must be different than source column";
  // Reading column 0 needs no right; only a custom source column needs read access.
  if (source > 0 && !access.CanRead(RightsKey(source)))
    return "You do not have access rights to Language " + Column(source) + " column";
  if (!access.CanWrite(RightsKey(destination))) return NoWriteAccess(destination);
  // Edit has no such check; copy is refused only when the server runs and the destination column
  // is in use.
  if (Running() && InUse(destination))
    return "You must take the server offline before copying over active language settings";
  const std::vector<TLangVar*> entries = Select(keys);
  // Every selected entry is overwritten and published, including those whose text already matches
  // the source.
  for (TLangVar* entry : entries) entry->SetValue(destination, entry->Value(source, true));
  Publish(entries, destination);
  return {};
}

std::string TLanguageAdmin::Delete(const TLanguageAccess& access, int language,
                                   const std::vector<std::string>& keys) {
  if (!IsCustomColumn(language)) return "Only items in the Language columns can be deleted";
  if (!access.CanWrite(RightsKey(language))) return NoWriteAccess(language);
  if (Running() && InUse(language))
    return "You must take the server offline before deleting active language settings";
  const std::vector<TLangVar*> entries = Select(keys);
  // An empty text is the deleted state, and it is stored as such in the column's database field.
  for (TLangVar* entry : entries) entry->SetValue(language, "");
  Publish(entries, language);
  const bool all = keys.size() == 1 && keys.front() == "*";
  return "Items deleted: " + std::to_string(all ? FStrings.Count() : keys.size());
}

std::string TLanguageAdmin::Export(const TLanguageAccess& access, const std::string& file,
                                   bool overwrite, int language) {
  // The export right is checked before the column, so a caller without it gets this message even
  // for a bad column.
  if (!access.CanWrite("langExportButton"))
    return "You do not have write access to Export function";
  if (!IsColumn(language)) return {};
  const std::string path = ResolvePath(file);
  std::error_code error;
  // If exists fails, it reports false with the error set, so the file is treated as absent and the
  // write is attempted.
  if (std::filesystem::exists(path, error)) {
    if (!overwrite) return "You did not give permission to overwrite existing file";
    // The extension is compared in lower case, so "Lang.DB" is refused as well.
    if (LowerCase(std::filesystem::path(path).extension().string()) == ".db")
      return "Cannot overwrite database (.db) files";
  }
  const std::string column = language == 0 ? "Default" : "Language " + Column(language);
  // The read right is checked after the file checks, so an existing file without overwrite
  // permission is reported first.
  if (language > 0 && !access.CanRead(RightsKey(language)))
    return "You do not have access rights to " + column + " column";
  if (!WriteLanguageXmlFile(path, LanguageXmlText(FStrings, language)))
    return "Error saving " + column + " settings to file: " + path;
  return column + " settings saved to " + path;
}

std::string TLanguageAdmin::Import(const TLanguageAccess& access, const std::string& file,
                                   int language) {
  if (!access.CanWrite("langImportButton"))
    return "You do not have write access to Import function";
  // Column 0 and out-of-range columns return empty without a message.
  if (!IsCustomColumn(language)) return {};
  if (!access.CanWrite(RightsKey(language))) return NoWriteAccess(language);
  if (Running() && InUse(language))
    return "Cannot import into active language column while server is online";
  TLanguageXml xml;
  Q7_TRY(ReadLanguageXmlFile(ResolvePath(file), xml));
  std::vector<TLangVar*> changed;
  for (size_t i = 0; i < FStrings.Count(); ++i) {
    TLangVar& entry = FStrings.At(i);
    if (entry.IsCaption()) continue;
    // The lookup uses the lower-cased key, so a file entry matches whatever case the catalogue
    // gives the key.
    const auto found = xml.Values.find(LowerCase(entry.GetKey()));
    // Texts already equal to the file's are skipped, so only real changes are stored and
    // broadcast.
    if (found == xml.Values.end() || found->second == entry.Value(language, true)) continue;
    entry.SetValue(language, found->second);
    changed.push_back(&entry);
  }
  Publish(changed, language);
  std::string message = "Language " + Column(language) + " settings imported";
  // A version mismatch still imports; the warning is appended to the message after a CR.
  if (xml.Version != kVersionText)
    message += "\rWarning: version " + xml.Version + " file was imported";
  return message;
}

}  // namespace q7
