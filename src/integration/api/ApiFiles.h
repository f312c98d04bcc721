#pragma once
// Reading the dated files of the data folder for the API: the line window
// (Start, Count) over a file's lines, the listing of a folder's dated files,
// and a cached text's answer. Shared by the Logs family and
// TournamentsResults.
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

class TApiCall;

// The files of `folder` whose names start with `prefix` (letter case
// ignored) and end in ".txt", sorted by name. Throws on a listing failure.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix);
// The file's lines (CR LF or LF ended); false when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
// The answer of a line window, written directly: Start, Count, the lines
// (quoted in JSON unless `linesAreJson`).
std::string LineWindowAnswer(const TApiCall& call, const std::vector<std::string>& lines,
                             bool linesAreJson);
// "Result=Ok" CR LF + the text, or {"Result":"Ok","Data":[the lines]}.
std::string CachedTextAnswer(bool json, const std::string& text);
// Files named prefix + date + " " + FileNameEncode(name) + ".txt" in the data
// folder's `folder`: with Date and Name the window over one file, else the
// listing (Files, Date, Name). `noun` words the messages ("hand history").
std::string DatedFiles(TApiCall& call, const std::string& folder, std::string_view prefix,
                       const std::string& noun);

}  // namespace q7
