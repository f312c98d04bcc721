/*
 * Reads the data folder's dated text files for the API. DatedFiles either lists a folder's files
 * or, given Date and Name, opens one file. It reads the file with ReadLines and answers through
 * LineWindowAnswer. LineWindowAnswer and CachedTextAnswer build the whole answer text themselves
 * instead of going through TApiAnswer and Ok, so callers must call WriteLog before using them.
 */
#include "integration/api/ApiFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextEscape.h"
#include "integration/api/ApiCall.h"

namespace q7 {

namespace fs = std::filesystem;

std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  // The directory iterator yields entries in no set order, so the names are sorted afterwards.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The length check keeps the prefix substring in range and leaves room for ".txt". The prefix
    // match ignores letter case, but the ".txt" ending is matched exactly.
    if (entry.is_regular_file() && name.size() >= prefix.size() + 4 &&
        SameText(name.substr(0, prefix.size()), prefix) && name.ends_with(".txt"))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  // The file is opened in binary mode so CR LF lines arrive with their CR, which is then removed.
  // Both CR LF and LF files give the same lines.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Reaching end of file sets the fail bit, not the bad bit, so a full read counts as success.
  // Lines read before an error stay in `lines`.
  return !in.bad();
}

std::string LineWindowAnswer(const TApiCall& call, const std::vector<std::string>& lines,
                             bool linesAreJson) {
  const int64_t total = static_cast<int64_t>(lines.size());
  int64_t start = call.Params().Integer("Start", 0);
  int64_t count = call.Params().Integer("Count", 0);
  if (count < 1) count = total;
  // A negative Start takes the last `count` lines, clamped to zero. With no Count this makes start
  // 0, so the whole file is returned.
  if (start < 0) start = std::max<int64_t>(0, total - count);
  const int64_t end = std::min(total, start + count);
  // A Start past the end returns no lines. For example, 50 lines with Start=60 answer Start=60 and
  // Count=0.
  const int64_t returned = std::max<int64_t>(0, end - start);
  std::string text;
  if (call.Json()) {
    text = "{\"Result\":\"Ok\",\"Start\":" + std::to_string(start) +
           ",\"Count\":" + std::to_string(returned) + ",\"Data\":[";
    for (int64_t i = start; i < end; ++i) {
      if (i > start) text += ",";
      // Lines that are already JSON, such as callback log lines, are inserted unquoted.
      text += linesAreJson ? lines[i] : JSONQuote(lines[i]);
    }
    return text + "]}";
  }
  text = "Result=Ok\r\nStart=" + std::to_string(start) + "\r\nCount=" + std::to_string(returned) +
         "\r\n";
  for (int64_t i = start; i < end; ++i) text += lines[i] + "\r\n";
  return text;
}


std::string CachedTextAnswer(bool json, const std::string& text) {
  // In text mode the cached text passes through unchanged after the Result line.
  if (!json) return "Result=Ok\r\n" + text;
  std::string answer = "{\"Result\":\"Ok\",\"Data\":[";
  bool first = true;
  // The text is split on LF and each CR is stripped, so every line becomes one quoted array
  // element.
  for (std::string line : SplitText(text, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!first) answer += ",";
    first = false;
    answer += JSONQuote(line);
  }
  return answer + "]}";
}

std::string DatedFiles(TApiCall& call, const std::string& folder, std::string_view prefix,
                       const std::string& noun) {
  const std::string path = call.Services().DataFolder + folder;
  const std::string date = call.Param("Date"), name = call.Param("Name");
  if (!date.empty() && !name.empty()) {
    const std::string file =
        path + "/" + std::string(prefix) + date + " " + FileNameEncode(name) + ".txt";
    // A Date containing a slash or backslash is refused as not found, so the request cannot reach
    // outside the folder. The Name is encoded by FileNameEncode before it becomes part of the
    // path.
    if (date.find_first_of("/\\") != std::string::npos || !fs::is_regular_file(file)) {
      std::string message = noun + " file not found";
      // The message is capitalised from the noun: "hand history" becomes "Hand history file not
      // found".
      message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
      return call.Error(message);
    }
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return call.Error("Could not load " + noun + " file");
    // The line window writes its answer directly without Ok, so the log line has to be written
    // here.
    call.WriteLog();
    return LineWindowAnswer(call, lines, false);
  }
  std::vector<std::string> files;
  try {
    // A missing folder is not an error; it gives a listing with Files=0.
    if (fs::is_directory(path)) files = ListFiles(path, prefix);
  } catch (const std::exception&) {
    return call.Error("Could not load " + noun + " list");
  }
  std::vector<std::string> dates, names;
  for (const std::string& f : files) {
    // prefix + 10-character date + " " + name + ".txt"
    const size_t nameStart = prefix.size() + 11;
    dates.push_back(f.substr(prefix.size(), 10));
    // For example, with prefix "HH" and the file "HH2026-12-13 Oak.txt" (20 characters), nameStart
    // is 13, so the date is "2026-12-13" and the name is the 3 characters "Oak". A file too short
    // to hold a name gets "".
    names.push_back(f.size() > nameStart + 4
                        ? PercentDecode(f.substr(nameStart, f.size() - nameStart - 4))
                        : "");
  }
  TApiAnswer& a = call.Answer();
  a.Number("Files", static_cast<int64_t>(files.size()));
  if (a.Json()) {
    a.Raw("Date", JSONArray(dates, true));
    a.Raw("Name", JSONArray(names, true));
  } else {
    for (size_t i = 0; i < files.size(); ++i) {
      a.Raw("Date" + std::to_string(i + 1), dates[i]);
      a.Raw("Name" + std::to_string(i + 1), names[i]);
    }
  }
  return call.Ok();
}

}  // namespace q7
