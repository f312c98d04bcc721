#pragma once
// A small reader for the flat XML files that the language export writes and
// the import reads back. Each element that holds text (no child elements)
// becomes one line: the names of its open ancestors, each in angle brackets,
// then its own name in angle brackets, "=" and its text through XMLUnescape:
//   <Quillon_Language_Settings><Version>=7.30
// Only the first 10 ancestor levels are named; deeper elements still get a
// line. "<?...?>" declarations, "<!--...-->" comments and other "<!...>"
// markup are skipped; attributes are ignored; a self-closing element gives a
// line with empty text. Never recurses; any thread.
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

inline constexpr size_t kXmlPathLevels = 10;

// The lines of an XML text (a leading UTF-8 byte-order mark is skipped).
std::vector<std::string> XMLTextToLines(std::string_view text);
// The lines of an XML file; false when the file cannot be read.
bool XMLToLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace q7
