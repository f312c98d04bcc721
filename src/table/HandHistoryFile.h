#pragma once
// The hand-history file of one table: "HH" + date + " " + the encoded table
// name + ".txt" in the data folder's "HandHistory" folder, one file per table
// and day. UTF-8 with a byte-order mark when created; lines end with CR LF;
// hands are separated by one empty line. The file stays open between hands
// and is closed when the date changes and when the table closes.
//
// Owned by the table's THandPlay; table thread only.
#include <fstream>
#include <span>
#include <string>

namespace q7 {

class THandHistoryFile {
 public:
  // `folder`: the "HandHistory" folder; `table`: the table's name.
  THandHistoryFile(std::string folder, std::string table);

  // Appends the lines of one hand and the empty line after it to the file
  // of `date` (yyyy-mm-dd), closing the file of an earlier date first.
  // Returns the error text, empty on success.
  [[nodiscard]] std::string Append(const std::string& date, std::span<const std::string> lines);
  void Close();
  // The file of `date`.
  std::string Path(const std::string& date) const;

 private:
  std::string FFolder;
  std::string FTable;
  std::string FDate;
  std::ofstream FFile;
};

}  // namespace q7
