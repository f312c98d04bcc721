#pragma once
// The chips a game holds for its players, kept where a crash cannot lose
// them: one "player=amount" line per player (the stack at a ring table).
//
// Two copies, and which one counts. The money a line stands for moves
// between the player's account and the house in one Accounts.db batch; the
// same batch writes the list's text into the House row "Held " + RowName
// (HeldEntry), so after a kill -9 the file holds either both the money move
// and the new list or neither. That row is what recovery trusts. The file
// under "CrashProtect" ("Ring-P-" + encoded name + ".dat") is written right
// after, for the operator and for recovery of a list with no row; it may be
// one change behind the row after a kill, never ahead of it.
//
// A plain value owned by its game's thread.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Amount.h"

namespace q7 {

class TCrashList {
 public:
  using TEntry = std::vector<std::string>;  // an accounts writer entry

  // `kind` "Ring", "TReg" or "TRun"; `dataFolder` ends with a separator.
  TCrashList(std::string_view kind, bool primaryCurrency, std::string_view gameName,
             std::string_view dataFolder);

  // "Ring-P-" + FileNameEncode(name): the file's name without ".dat" and the
  // House row's name after "Held ".
  const std::string& RowName() const { return FRowName; }
  const std::string& FilePath() const { return FFilePath; }
  static std::string Folder(std::string_view dataFolder);

  // Sets a player's line; an amount of 0 or less removes it.
  void Set(std::string_view player, Amount chips);
  // The line's amount (a value that is not one amount, as a tournament's
  // "buy-in+fee|ticket", reads as 0).
  Amount Get(std::string_view player) const;
  // Sets a player's line to a value text (a tournament's "100+10|Gold");
  // an empty text removes it.
  void SetText(std::string_view player, std::string value);
  std::string GetText(std::string_view player) const;
  bool Empty() const { return FLines.empty(); }
  void Clear() { FLines.clear(); }
  // Every line as an amount, in order.
  std::vector<std::pair<std::string, Amount>> Lines() const;
  // The file's text: "player=value" lines ended by CR LF.
  std::string Text() const;

  // The accounts writer entry that stores this list in its House row.
  TEntry HeldEntry() const;
  // Writes the file (through a temporary file and a rename, so a kill never
  // leaves half a file), or deletes it when the list is empty. A failure is
  // logged as "Error (" + message + ") saving crash list: " + path.
  void SaveFile() const;
  void DeleteFile() const;

 private:
  std::string FRowName;
  std::string FFilePath;
  std::vector<std::pair<std::string, std::string>> FLines;  // in order of arrival
};

}  // namespace q7
