#pragma once
// Files the console's exports write and its imports read on the server.
// Names are relative to the data folder's Export folder; a name that leaves
// it is refused, so the console cannot touch files elsewhere on the machine.
#include <string>
#include <string_view>
#include <vector>

namespace q7 {

struct TAdminCall;

// The file of the `File` parameter to write; "" after a refusal message
// (a bad name, an existing file without Overwrite=Yes, a ".db" file).
std::string ExportFilePath(TAdminCall& call);
// The file of the `File` parameter to read; "" after a refusal message.
std::string ImportFilePath(TAdminCall& call);

// The first line of an export: {"FileType":type,"Version":"7.30"} (and
// "Encrypted":"Yes" when `encrypted`).
std::string FileTypeLine(std::string_view type, bool encrypted = false);
// Whether an import's first line names that file type.
bool IsFileType(const std::string& line, std::string_view type);

// Writes the whole text (created or truncated); false on any failure.
bool WriteTextFile(const std::string& path, const std::string& text);
// The file's lines (CR LF or LF ended, a final empty line dropped); false
// when it cannot be read or is larger than an import may be (64 MB).
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace q7
