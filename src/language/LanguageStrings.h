#pragma once
// The language strings: every text of the built-in catalogue as a TLangVar,
// in display order (each group led by its caption entry), with the custom
// columns kept in Language.db. The list is built once and never changes;
// only the texts inside the entries do. Texts shown to players are read with
// Value(language) and built once per language index (LangTexts), never once
// per recipient.
//
// The start routine creates one instance, opens it on the data folder and
// installs it (SetLanguageStrings); until then, and in tools and tests, the
// free look-ups read a built-in instance that holds the defaults only.
//
// Lock order: an entry's lock, then Language.db's lock (LanguageDB.h).
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ErrorText.h"
#include "core/Result.h"
#include "language/LangVar.h"
#include "language/LanguageCatalog.h"
#include "language/LanguageDB.h"
#include "platform/ScopedInstall.h"

namespace q7 {

class TLanguageStrings {
 public:
  // Every text of the compiled-in catalogue with its default text.
  TLanguageStrings();
  explicit TLanguageStrings(const TLangCatalog& catalog);
  TLanguageStrings(const TLanguageStrings&) = delete;
  TLanguageStrings& operator=(const TLanguageStrings&) = delete;

  // Opens Language.db in the data folder and reads the custom columns of
  // every text (a text without a row gets one). Returns TLanguageDB's
  // result. Start-up thread, once.
  TResult Open(const std::string& dataFolder);
  TLanguageDB& DB() { return FDB; }

  // The display list. Any thread.
  size_t Count() const { return FEntries.size(); }
  TLangVar& At(size_t index) const { return *FEntries[index]; }
  // The keyed entry, the key compared without regard to ASCII case; nullptr
  // for an unknown key and for "" (caption entries). Any thread.
  TLangVar* Find(std::string_view key) const;

  // The text a player of that language sees (Value(language, false)); empty
  // for an unknown key. Any thread.
  std::string Text(std::string_view key, int language) const;
  // The same for every language index 0..5 at once.
  TLangTexts Texts(std::string_view key) const;

 private:
  std::vector<std::unique_ptr<TLangVar>> FEntries;
  std::unordered_map<std::string, TLangVar*> FByKey;  // lower-case key
  TLanguageDB FDB;
};

// Installs the strings that the look-ups below read (nullptr: back to the
// built-in defaults). Start-up and shutdown; the caller keeps the object
// alive while installed, and no look-up may run while it is swapped.
void SetLanguageStrings(TLanguageStrings* strings);
// Installs strings for one scope (tests).
using TScopedLanguageStrings = TScopedInstall<TLanguageStrings, SetLanguageStrings>;
// The installed strings, or the built-in defaults-only instance. Any thread.
TLanguageStrings& LanguageStrings();

// Look-ups over LanguageStrings(). Any thread.
std::string LangText(std::string_view key, int language);
TLangTexts LangTexts(std::string_view key);

// Replaces "%1%" .. "%N%" by values[0] .. values[N-1] in one pass, so a value
// that itself holds "%2%" is not replaced again. Placeholders without a value
// stay as they are. Pure.
std::string FillPlaceholders(std::string_view text, std::span<const std::string_view> values);
inline std::string FillPlaceholders(std::string_view text,
                                    std::initializer_list<std::string_view> values) {
  return FillPlaceholders(text, std::span<const std::string_view>(values.begin(), values.size()));
}
// The text of `key` in `language` with its placeholders filled. Any thread.
std::string LangFormat(std::string_view key, int language,
                       std::initializer_list<std::string_view> values);
// The same for every language index at once (values that are themselves
// language texts must be filled per language by the caller).
TLangTexts LangFormats(std::string_view key, std::initializer_list<std::string_view> values);

}  // namespace q7
