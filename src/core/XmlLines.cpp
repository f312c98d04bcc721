/*
 * Turns XML text into one "path=text" line per text-only element in a single forward scan. Run
 * finds each '<', and Markup sorts it into skipped markup, an open tag, a close tag or a
 * self-closing tag. OpenElement and CloseElement keep a stack of open names plus a pending flag
 * for an element that has had no child yet. When a still-pending element closes, its raw text
 * between the tags is unescaped and emitted under its ancestors' names. XMLToLines reads a whole
 * file into memory and feeds it to the same scanner.
 */
#include "core/XmlLines.h"

#include <cstdio>
#include <memory>

#include "core/Strings.h"
#include "core/TextEscape.h"

namespace q7 {

namespace {

// The element name of a tag's inside ("Key attr=\"1\"" -> "Key").
std::string_view TagName(std::string_view inside) {
  inside = Trim(inside);
  // With no whitespace, find_first_of returns npos and substr keeps the whole name.
  return inside.substr(0, inside.find_first_of(" \t\r\n"));
}

class TXmlScanner {
 public:
  explicit TXmlScanner(std::string_view text) : FText(text) {}

  std::vector<std::string> Run() {
    size_t pos = 0;
    while (pos < FText.size()) {
      const size_t open = FText.find('<', pos);
      // Text after the last tag is ignored.
      if (open == std::string_view::npos) break;
      const size_t next = Markup(open);
      if (next == std::string_view::npos) break;
      pos = next;
    }
    // FLines is moved out, so a scanner gives its lines once.
    return std::move(FLines);
  }

 private:
  // Handles the markup that starts at `open`; returns the position after it,
  // or npos when the text ends inside it.
  size_t Markup(size_t open) {
    const std::string_view rest = FText.substr(open);
    if (rest.starts_with("<!--")) return Skip(open, "-->");
    if (rest.starts_with("<?")) return Skip(open, "?>");
    const size_t close = FText.find('>', open);
    if (close == std::string_view::npos) return close;
    std::string_view inside = FText.substr(open + 1, close - open - 1);
    // Other "<!" markup such as a DOCTYPE ends at the first '>' and is dropped.
    if (rest.starts_with("<!")) return close + 1;
    if (!inside.empty() && inside[0] == '/') {
      CloseElement(open);
    } else if (!inside.empty() && inside.back() == '/') {
      // The slash is cut before taking the name, so "<Key/>" yields "Key". Pending is cleared
      // because the enclosing element now has a child and gives no line of its own.
      inside.remove_suffix(1);
      AddLine(TagName(inside), {});
      FPending = false;
    } else {
      OpenElement(TagName(inside), close + 1);
    }
    return close + 1;
  }

  size_t Skip(size_t open, std::string_view end) {
    const size_t found = FText.find(end, open + 2);
    return found == std::string_view::npos ? found : found + end.size();
  }

  void OpenElement(std::string_view name, size_t textStart) {
    // Levels past kXmlPathLevels still count in FDepth but store no name, so their lines list only
    // the first ten ancestors.
    if (FDepth < kXmlPathLevels) FPath[FDepth] = std::string(name);
    ++FDepth;
    FPending = true;
    FPendingName = name;
    FTextStart = textStart;
  }

  void CloseElement(size_t textEnd) {
    // A closing tag with nothing open is ignored.
    if (FDepth == 0) return;
    --FDepth;
    // For "<A><B>x</B></A>", </B> finds B pending and emits "<A><B>=x". Then </A> finds pending
    // already cleared, so A gives no line.
    if (!FPending) return;
    FPending = false;
    AddLine(FPendingName, FText.substr(FTextStart, textEnd - FTextStart));
  }

  // A line for an element whose ancestors are the FDepth open levels.
  void AddLine(std::string_view name, std::string_view text) {
    std::string line;
    // FPath holds only ancestors here: a self-closing element was never pushed, and a closed one
    // was popped before AddLine.
    for (size_t i = 0; i < FDepth && i < kXmlPathLevels; ++i) line += "<" + FPath[i] + ">";
    line += '<';
    line.append(name);
    line += ">=";
    line += XMLUnescape(text);
    FLines.push_back(std::move(line));
  }

  std::string_view FText;
  std::vector<std::string> FLines;
  std::string FPath[kXmlPathLevels];
  size_t FDepth = 0;
  bool FPending = false;  // the innermost open element has no child yet
  std::string_view FPendingName;
  size_t FTextStart = 0;
};

}  // namespace

std::vector<std::string> XMLTextToLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return TXmlScanner(text).Run();
}

bool XMLToLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                          std::fclose);
  if (!file) return false;
  std::string content;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, got);
  // A directory opens but fails to read.
  if (std::ferror(file.get())) return false;
  lines = XMLTextToLines(content);
  return true;
}

}  // namespace q7
