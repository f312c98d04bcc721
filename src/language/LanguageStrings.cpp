/*
 * Builds the table of language texts from the catalogue: one owned TLangVar per entry, plus an
 * index of the entries by lower-case key. Open then fills the entries' custom columns from the
 * database. The free look-ups go through LanguageStrings(), which reads an atomically installed
 * pointer and falls back to a lazily built defaults-only instance. FillPlaceholders substitutes
 * numbered values into the text that was looked up.
 */
#include "language/LanguageStrings.h"

#include <atomic>

#include "core/Strings.h"

namespace q7 {

namespace {

std::atomic<TLanguageStrings*> gInstalled{nullptr};

// A function-local static, so the defaults instance is built on first use, and C++ makes its
// initialisation thread-safe.
TLanguageStrings& BuiltIn() {
  static TLanguageStrings strings;
  return strings;
}

}  // namespace

TLanguageStrings::TLanguageStrings() : TLanguageStrings(LanguageCatalog()) {}

TLanguageStrings::TLanguageStrings(const TLangCatalog& catalog) {
  FEntries.reserve(catalog.Entries.size());
  FByKey.reserve(static_cast<size_t>(catalog.Texts));
  for (const TLangCatalogEntry& entry : catalog.Entries) {
    auto& var = FEntries.emplace_back(
        std::make_unique<TLangVar>(entry.Key, entry.Text, entry.Caption, entry.Help, entry.Client));
    // Caption entries have empty keys and stay out of the index; when two entries share a key,
    // emplace keeps the first.
    if (!entry.Key.empty()) FByKey.emplace(LowerCase(entry.Key), var.get());
  }
}

TResult TLanguageStrings::Open(const std::string& dataFolder) {
  TResult loaded = FDB.LoadSettings(dataFolder);
  // On a load failure no entry is read and the failure is returned unchanged.
  if (loaded.Kind() != rkSuccess) return loaded;
  std::vector<TLangVar*> entries;
  entries.reserve(FEntries.size());
  for (const auto& entry : FEntries) entries.push_back(entry.get());
  FDB.ReadSettingsList(entries);
  return {};
}

TLangVar* TLanguageStrings::Find(std::string_view key) const {
  if (key.empty()) return nullptr;
  const auto found = FByKey.find(LowerCase(key));
  return found == FByKey.end() ? nullptr : found->second;
}

std::string TLanguageStrings::Text(std::string_view key, int language) const {
  const TLangVar* entry = Find(key);
  return entry ? entry->Value(language) : std::string();
}

TLangTexts TLanguageStrings::Texts(std::string_view key) const {
  const TLangVar* entry = Find(key);
  return entry ? entry->Values() : TLangTexts();
}

void SetLanguageStrings(TLanguageStrings* strings) {
  gInstalled.store(strings);
}

TLanguageStrings& LanguageStrings() {
  TLanguageStrings* installed = gInstalled.load();
  return installed ? *installed : BuiltIn();
}

std::string LangText(std::string_view key, int language) {
  return LanguageStrings().Text(key, language);
}

TLangTexts LangTexts(std::string_view key) {
  return LanguageStrings().Texts(key);
}

std::string FillPlaceholders(std::string_view text, std::span<const std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    // Scans from one '%' to the next and copies the text between marks as is. For "%1% of %3%"
    // with values {"a", "b"}, %1% becomes "a". %3% has no value, so only its '%' is copied and the
    // scan resumes after it, giving "a of %3%".
    const size_t mark = text.find('%', pos);
    if (mark == std::string_view::npos) break;
    out.append(text, pos, mark - pos);
    // "%N%" with N from 1 to 9.
    const bool placeholder = mark + 2 < text.size() && text[mark + 1] >= '1' &&
                             text[mark + 1] <= '9' && text[mark + 2] == '%';
    const size_t index = placeholder ? static_cast<size_t>(text[mark + 1] - '1') : 0;
    if (placeholder && index < values.size()) {
      out.append(values[index]);
      pos = mark + 3;
    } else {
      out += '%';
      pos = mark + 1;
    }
  }
  out.append(text.substr(std::min(pos, text.size())));
  return out;
}

std::string LangFormat(std::string_view key, int language,
                       std::initializer_list<std::string_view> values) {
  return FillPlaceholders(LangText(key, language), values);
}

TLangTexts LangFormats(std::string_view key, std::initializer_list<std::string_view> values) {
  TLangTexts texts = LangTexts(key);
  for (std::string& text : texts) text = FillPlaceholders(text, values);
  return texts;
}

}  // namespace q7
