/*
 * Parses the tab-separated language catalogue into a TLangCatalog and caches the compiled-in copy.
 * ParseLanguageCatalog checks the header line, splits each further non-empty line into six fields
 * and hands it to TCatalogReader. The reader dispatches on the row's kind, remembers the help
 * letters and lower-cased keys seen so far, and appends group and text entries in file order. The
 * first error stops the loop, gets its line number prefixed and leaves the catalogue reset.
 */
#include "language/LanguageCatalog.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "core/Strings.h"
#include "embed/Resources.h"

namespace q7 {

namespace {

constexpr std::string_view kHeader = "Kind\tKey\tClient\tHelp\tText\tCaption";
constexpr size_t kColumns = 6;

// Only ASCII letters and digits pass, so any byte of a multi-byte UTF-8 character fails the check.
bool IsKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

class TCatalogReader {
 public:
  explicit TCatalogReader(TLangCatalog& catalog) : FCatalog(catalog) {}

  TErrorText Row(const std::vector<std::string>& field) {
    const std::string& kind = field[0];
    if (kind == "Help") return HelpRow(field);
    if (kind == "Group") return GroupRow(field);
    if (kind == "Text") return TextRow(field);
    return "unknown kind \"" + kind + "\"";
  }

 private:
  TErrorText HelpRow(const std::vector<std::string>& field) {
    const std::string& letter = field[1];
    if (letter.empty()) return "help row without a letter";
    // emplace keeps the first text, so a repeated letter is reported instead of replacing the
    // earlier one.
    if (!FHelp.emplace(letter, field[4]).second) return "help letter " + letter + " given twice";
    return {};
  }

  TErrorText GroupRow(const std::vector<std::string>& field) {
    if (field[5].empty()) return "group without a name";
    // A caption entry keeps the group name in Caption and its description in Help, with an empty
    // key and text.
    FCatalog.Entries.push_back({"", "", field[5], field[4], false});
    ++FCatalog.Groups;
    return {};
  }

  TErrorText TextRow(const std::vector<std::string>& field) {
    const std::string& key = field[1];
    // Groups counts from zero, so a text row needs some group row above it.
    if (FCatalog.Groups == 0) return "text " + key + " before the first group";
    if (!IsKey(key)) return "key \"" + key + "\" is not letters and digits";
    // Keys that differ only in case, such as "Foo" and "foo", count as duplicates.
    if (!FKeys.insert(LowerCase(key)).second) return "key " + key + " given twice";
    if (field[2] != "Yes" && field[2] != "No") return "client flag of " + key + " is not Yes or No";
    std::string help;
    // An empty letter field means no help text; a non-empty letter must have been defined by an
    // earlier Help row.
    if (!field[3].empty()) {
      auto found = FHelp.find(field[3]);
      if (found == FHelp.end()) return "unknown help letter " + field[3] + " of " + key;
      help = found->second;
    }
    const bool client = field[2] == "Yes";
    FCatalog.Entries.push_back({key, field[4], field[5], std::move(help), client});
    ++FCatalog.Texts;
    if (client) ++FCatalog.ClientTexts;
    return {};
  }

  TLangCatalog& FCatalog;
  std::map<std::string, std::string> FHelp;
  std::set<std::string> FKeys;
};

}  // namespace

TErrorText ParseLanguageCatalog(std::string_view text, TLangCatalog& catalog) {
  catalog = {};
  TCatalogReader reader(catalog);
  const std::vector<std::string> lines = SplitText(text, "\n");
  TErrorText error;
  for (size_t i = 0; i < lines.size() && error.empty(); ++i) {
    std::string_view line = lines[i];
    // Accepts CRLF files by dropping the CR left before each LF split.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (i == 0) {
      if (line != kHeader) error = "header is not " + std::string(kHeader);
    } else if (!line.empty()) {
      std::vector<std::string> field = SplitText(line, "\t");
      if (field.size() > kColumns) {
        error = "more than " + std::to_string(kColumns) + " fields";
      } else {
        // Short lines are padded with empty fields so Row can index all six; "Help\tA\t\t\tText"
        // has five fields and gains an empty Caption.
        field.resize(kColumns);
        error = reader.Row(field);
      }
    }
    if (!error.empty()) error = "Language catalogue line " + std::to_string(i + 1) + ": " + error;
  }
  if (error.empty() && catalog.Texts == 0) error = "Language catalogue holds no texts";
  // Any entries already appended are discarded, so a failure never leaves a partial catalogue.
  if (!error.empty()) catalog = {};
  return error;
}

std::string_view EmbeddedLanguageCatalog() {
  const std::span<const std::uint8_t> bytes = FindResource("LanguageTexts");
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

const TLangCatalog& LanguageCatalog() {
  // The function-local static parses the catalogue once, and the language makes its initialisation
  // thread-safe.
  static const TLangCatalog catalog = [] {
    TLangCatalog parsed;
    const TErrorText error = ParseLanguageCatalog(EmbeddedLanguageCatalog(), parsed);
    // The file is part of the program and checked by its tests: a fault here
    // is a broken build, not bad input.
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    return parsed;
  }();
  return catalog;
}

}  // namespace q7
