/*
 * Turns the language table into export XML text and back. LanguageXmlText writes one element per
 * keyed entry for a column, and WriteLanguageXmlFile stores it through a temporary file and a
 * rename. ReadLanguageXmlFile loads an import file under a size cap and hands the bytes to
 * ParseLanguageXml. The parser works on the path=value lines from XMLTextToLines and keeps only
 * the direct children of the root, with lower-cased names.
 */
#include "language/LanguageXml.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/Strings.h"
#include "core/TextEscape.h"
#include "core/Utf8.h"
#include "core/Version.h"
#include "core/XmlLines.h"

namespace q7 {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kNotValid =
    "Selected file is not a valid Quillon language settings file";

using TFile = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::string RootPath() {
  return "<" + std::string(kLanguageXmlRoot) + ">";
}

// True when the text, after trailing blanks, ends with the root's end tag:
// a file cut short anywhere loses it.
bool EndsWithRootClose(std::string_view text) {
  // TrimRight runs first, so trailing line ends after the end tag do not hide it.
  const std::string close = "</" + std::string(kLanguageXmlRoot) + ">";
  const std::string_view body = TrimRight(text);
  return body.size() >= close.size() && SameText(body.substr(body.size() - close.size()), close);
}

}  // namespace

std::string LanguageXmlText(const TLanguageStrings& strings, int column) {
  std::string text(kBom);
  text += "<?xml version=\"1.0\"?>\r\n<";
  text.append(kLanguageXmlRoot).append(">\r\n  <Version>").append(kVersionText);
  text += "</Version>\r\n";
  for (size_t i = 0; i < strings.Count(); ++i) {
    const TLangVar& entry = strings.At(i);
    if (entry.IsCaption()) continue;
    const std::string& key = entry.GetKey();
    text.append("  <").append(key).append(">");
    // Value(column, true) takes the column's exact text; escaping lets markup and line breaks
    // inside it survive the round trip.
    text += XMLEscape(entry.Value(column, true));
    text.append("</").append(key).append(">\r\n");
  }
  text.append("</").append(kLanguageXmlRoot).append(">\r\n");
  return text;
}

bool WriteLanguageXmlFile(const std::string& path, std::string_view text) {
  const std::string temporary = path + ".tmp";
  {
    TFile file(std::fopen(temporary.c_str(), "wb"), std::fclose);
    if (!file) return false;
    // A short write or a failed flush removes the temporary file, and the target is never touched.
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    const bool flushed = std::fflush(file.get()) == 0;
    if (!written || !flushed) {
      file.reset();
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  // When the rename fails, the old target stays and the temporary file is deleted.
  if (error) std::remove(temporary.c_str());
  return !error;
}

TErrorText ParseLanguageXml(std::string_view text, TLanguageXml& xml) {
  xml = {};
  // Size and encoding are checked before any parsing, so an oversized or non-UTF-8 file is refused
  // without being split into lines.
  if (text.size() > kLanguageXmlMaxBytes) return "the file is larger than 16 MB";
  if (!IsValidUtf8(text)) return "the file is not UTF-8 text";
  const std::string root = LowerCase(RootPath());
  TLanguageXml read;
  for (const std::string& line : XMLTextToLines(text)) {
    const size_t equals = line.find('=');
    std::string path = LowerCase(std::string_view(line).substr(0, equals));
    // Lines outside the root are skipped. For "<quillon_language_settings><accountnew>=Create" the
    // remaining path is "<accountnew>" and the name is "accountnew".
    if (!path.starts_with(root)) continue;
    path.erase(0, root.size());
    // Only direct children of the root: "<Key>".
    if (path.size() < 3 || path.front() != '<' || path.find('<', 1) != std::string::npos) continue;
    std::string name = path.substr(1, path.size() - 2);
    // emplace leaves an existing name alone, so the first element of a name wins.
    read.Values.emplace(std::move(name), line.substr(equals + 1));
  }
  if (auto version = read.Values.find("version"); version != read.Values.end()) {
    read.Version = version->second;
    read.Values.erase(version);
  }
  if (read.Version.empty()) return std::string(kNotValid);
  // The end-tag check comes last: a file cut short is refused even when its earlier elements
  // parsed.
  if (!EndsWithRootClose(text))
    return "the file ends before </" + std::string(kLanguageXmlRoot) + ">";
  xml = std::move(read);
  return {};
}

TErrorText ReadLanguageXmlFile(const std::string& path, TLanguageXml& xml) {
  xml = {};
  const std::string loading = "Error loading: " + path;
  TFile file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return loading;
  // One byte past the limit is enough to tell a file that is too large.
  std::string text;
  char buffer[65536];
  size_t got;
  // Reading stops once the text passes the limit, so at most one buffer beyond it is held, and the
  // parse then reports the size.
  while (text.size() <= kLanguageXmlMaxBytes &&
         (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    text.append(buffer, got);
  if (std::ferror(file.get())) return loading;  // a folder opens but cannot be read
  TErrorText error = ParseLanguageXml(text, xml);
  // Success and the not-valid message are returned bare; every other reason is wrapped with the
  // path.
  if (error.empty() || error == kNotValid) return error;
  return loading + " (" + error + ")";
}

}  // namespace q7
