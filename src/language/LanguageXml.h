#pragma once
// The language export file: one column of texts as flat XML, UTF-8 with a
// byte-order mark and CR LF line ends:
//   <?xml version="1.0"?>
//   <Quillon_Language_Settings>
//     <Version>7.30</Version>
//     <AccountNew>Create New Account</AccountNew>
//     ...
//   </Quillon_Language_Settings>
// Values are XML-escaped, so any text (line breaks, "<br>", leading blanks)
// comes back byte for byte. Import files are untrusted: size, encoding and
// completeness are checked before anything is taken from them.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ErrorText.h"
#include "language/LanguageStrings.h"

namespace q7 {

inline constexpr std::string_view kLanguageXmlRoot = "Quillon_Language_Settings";
// Far above any real column (every text of the catalogue is about 50 KB).
inline constexpr size_t kLanguageXmlMaxBytes = 16 * 1024 * 1024;

// The export text of column 0..5 (Value(column, exact) of every keyed entry
// in display order). Any thread.
std::string LanguageXmlText(const TLanguageStrings& strings, int column);

// Writes `text` to `path` through a temporary file in the same folder that
// replaces the target only when complete, so a failed export never leaves a
// half-written file behind. False on any failure. Any thread.
bool WriteLanguageXmlFile(const std::string& path, std::string_view text);

// What an import file holds.
struct TLanguageXml {
  std::string Version;
  // Lower-case element name -> text, for the children of the root element
  // (the first of a name wins).
  std::unordered_map<std::string, std::string> Values;
};

// Reads an import file. Empty on success; otherwise the message for the
// administrator, and `xml` is left empty:
//   "Error loading: " + path                            (cannot be read)
//   "Error loading: " + path + " (" + reason + ")"      (too large, not UTF-8,
//                                                        incomplete)
//   "Selected file is not a valid Quillon language settings file"
// Any thread.
[[nodiscard]] TErrorText ReadLanguageXmlFile(const std::string& path, TLanguageXml& xml);
// The checks and reading of ReadLanguageXmlFile on text already in memory;
// the failure is the reason alone ("not a valid ..." as above). Pure.
[[nodiscard]] TErrorText ParseLanguageXml(std::string_view text, TLanguageXml& xml);

}  // namespace q7
