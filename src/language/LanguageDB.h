#pragma once
// Language.db, the file of the five custom language columns: one row per
// text in "Language (Property, Lang1 .. Lang5)". The default column is never
// stored; it always comes from the built-in catalogue. The rows are read once
// when the file opens; from then on the texts in memory are the truth and
// every change is written through by the thread that makes it. Rows whose key
// the catalogue does not know stay in the file untouched.
//
// Lock order: an entry's lock (TLangVar), then the file's lock. Values are
// copied out of an entry before the file's lock is taken, and errors are
// logged after it is released.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ErrorText.h"
#include "core/Result.h"
#include "language/LangVar.h"
#include "storage/DatabaseFile.h"

namespace q7 {

class TLanguageDB {
 public:
  TLanguageDB();
  TLanguageDB(const TLanguageDB&) = delete;
  TLanguageDB& operator=(const TLanguageDB&) = delete;

  // Opens or creates Language.db in `folder` and reads every stored row
  // (success also when already loaded). Otherwise the file stays closed and
  // nothing will be written: an error for a file that cannot be created or
  // opened at all (the start must stop), a warning for one whose content is
  // not ours ("Unexpected Language.db version found: 6.00", "Unknown
  // Language.db format found": the texts keep their defaults for the run).
  // Start-up thread, before the texts are shared.
  TResult LoadSettings(const std::string& folder);

  // Sets the custom columns of a keyed entry from its stored row (ignoring
  // the key's case). An entry without a row gets five empty columns and is
  // written at once, so every known key has a row. Start-up thread.
  void ReadSettings(TLangVar& entry);
  // The same for many entries; the rows that were missing are written in one
  // transaction. Start-up thread.
  void ReadSettingsList(std::span<TLangVar* const> entries);

  // Writes the entry's five custom columns (Value(i, exact)). Nothing happens
  // for a caption entry or while the file is not open; a failure is logged.
  // Any thread.
  void SaveSettings(const TLangVar& entry);
  // Writes every entry in one transaction. Empty on success, else the error
  // text, which is also logged. Any thread.
  TErrorText SaveSettingsList(std::span<const TLangVar* const> entries);

  // Keeps writers off the file while it is downloaded. Both calls on one thread.
  void LockDatabase(bool lock) { FFile.LockDatabase(lock); }
  // "Langauge.db not open" (with this exact spelling) when
  // not ready, else the texts of TDatabaseFile::Vacuum. Any thread.
  [[nodiscard]] TErrorText Vacuum();
  void Close();

  bool IsReady() const { return FFile.IsReady(); }
  const std::string& Path() const { return FFile.Path(); }

 private:
  using TColumns = std::array<std::string, kLangColumns - 1>;
  struct TRow {
    std::string Key;
    TColumns Columns;
  };
  TErrorText ReadRows();
  TErrorText Write(std::span<const TRow> rows);

  TDatabaseFile FFile;
  // The rows as read at open time, by lower-case key (the first row of a key
  // wins); never changed afterwards.
  std::unordered_map<std::string, TColumns> FRows;
};

// Language.db: the Language table.
const TDatabaseSchema& LanguageSchema();

}  // namespace q7
